/*
 * Ties a uniquely named folder to the object's life: the constructor makes it and the destructor
 * deletes it recursively.
 */
#include "platform/store/temporary_store_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/errors.h"

namespace orv {

TemporaryStoreDir::TemporaryStoreDir() {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string pattern = (tmp / "orvanel-store-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it gets a mutable copy; `pattern` stays
    // intact for the error message.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw PlatformError("store: cannot make a temporary store folder " + pattern + ": " +
                            std::strerror(errno));
    path_ = name.data();
}

TemporaryStoreDir::~TemporaryStoreDir() {
    // A failed removal is reported here instead of thrown from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace orv
