#pragma once

#include <string>

// Opens an outbound link from the settings in the browser. A link the build does not configure
// (empty) opens nothing.
void openOutboundLink(const std::string& url);
