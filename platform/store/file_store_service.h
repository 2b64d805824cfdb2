#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services.h"
#include "platform/store/file_store.h"

namespace orv {

// The per-user data folder: $XDG_DATA_HOME/orvanel/ when XDG_DATA_HOME is set and not empty,
// otherwise $HOME/.local/share/orvanel/. Ends with '/'. PlatformError when neither is set.
std::string defaultStoreDir();

// Named stores as `<dir>/<name>.json`. The folder is made at the first flush if missing.
class FileStoreService : public StoreService {
  public:
    explicit FileStoreService(std::string dir);

    // The name must be a plain file name of letters, digits, '_' and '-'; anything else is a
    // PlatformError. The same name gives the same store for the whole run.
    Store& open(const std::string& name) override;

    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
    std::map<std::string, std::unique_ptr<FileStore>> stores_;
};

}  // namespace orv
