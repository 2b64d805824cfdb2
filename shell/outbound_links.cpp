/*
 * Passes a link to the platform's link service, skipping empty ones.
 */
#include "shell/outbound_links.h"

#include "platform/runtime.h"

void openOutboundLink(const std::string& url) {
    if (url.empty()) return;
    orv::links().open(url);
}
