#pragma once

#include <string_view>

namespace orv {

// Whether an address starts with "http://" or "https://", the scheme in any case.
bool hasWebScheme(std::string_view url);

// A web address as a setting must give it: a web scheme, then a host, and no blanks or
// control characters anywhere.
bool isWebAddress(std::string_view url);

}  // namespace orv
