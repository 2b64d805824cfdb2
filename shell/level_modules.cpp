/*
 * Joins server base, path, level name and extension as they are, adding no slash between them.
 */
#include "shell/level_modules.h"

std::map<int, std::string> levelModuleAddresses(const std::string& server) {
    std::map<int, std::string> out;
    for (int n = kFirstRemoteLevel; n <= kLastRemoteLevel; ++n)
        out[n] = server + kLevelModulePath + "level" + std::to_string(n) + kLevelModuleExtension;
    return out;
}
