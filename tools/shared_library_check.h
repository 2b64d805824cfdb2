#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orv::tools {

// Whether `bytes` are a whole shared library the game on this machine can load: an ELF shared
// object of this machine's class, byte order and architecture, whose program headers and
// loadable segments lie inside the file, with a dynamic section whose symbol table defines
// `entryPoint`. Returns "" when they are, else what is wrong ("cut short: ...").
std::string checkSharedLibrary(std::span<const uint8_t> bytes, std::string_view entryPoint);

}  // namespace orv::tools
