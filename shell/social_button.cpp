/*
 * When its first frame is shown, the button arms itself so that a click opens the settings' social
 * link.
 */
#include "shell/social_button.h"

#include "platform/runtime.h"
#include "shell/buttons.h"
#include "shell/outbound_links.h"

SocialButton::SocialButton() {
    addFrameScript(
        1, [this] { arm(*this, orv::EventType::Click, orv::on<&SocialButton::socialFun>(this)); });
}

void SocialButton::socialFun() {
    openOutboundLink(orv::settings().socialLink);
}
