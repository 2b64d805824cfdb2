#pragma once

#include <map>
#include <string>

// Levels 10 to 15 are downloaded from the level server as signed modules named "level10" ..
// "level15" under "games/orvanel/". No other level number has an address.
inline constexpr int kFirstRemoteLevel = 10;
inline constexpr int kLastRemoteLevel = 15;
inline constexpr const char* kLevelModulePath = "games/orvanel/";
inline constexpr const char* kLevelModuleExtension = ".orvlevel";

// The module addresses by level number, on the given server base address (ends with '/').
std::map<int, std::string> levelModuleAddresses(const std::string& server);
