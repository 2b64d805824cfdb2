/*
 * Opens each named store once and hands out the same object afterwards, so callers using one name
 * share its unsaved values. A new name is checked before it becomes part of a path. The store
 * enters the map only once its FileStore is constructed, so a constructor that throws leaves the
 * name unregistered and a later open tries again.
 */
#include "platform/store/file_store_service.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/errors.h"

namespace orv {

namespace {

bool isPlainStoreName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string defaultStoreDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return withSlash(xdg) + "orvanel/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/orvanel/";
    throw PlatformError("store: neither XDG_DATA_HOME nor HOME is set; pass --store DIR");
}

FileStoreService::FileStoreService(std::string dir) : dir_(std::move(dir)) {}

Store& FileStoreService::open(const std::string& name) {
    auto it = stores_.find(name);
    if (it != stores_.end()) return *it->second;
    if (!isPlainStoreName(name)) {
        throw PlatformError("store: refused store name \"" + name +
                            "\": only letters, digits, '_' and '-' are allowed");
    }
    std::string path = (std::filesystem::path(dir_) / (name + ".json")).string();
    auto store = std::make_unique<FileStore>(path);
    // Taken before the move empties `store`; the map owns the object through a pointer, so the
    // reference stays valid as more stores are added.
    Store& ref = *store;
    stores_.emplace(name, std::move(store));
    return ref;
}

}  // namespace orv
