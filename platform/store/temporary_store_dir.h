#pragma once

#include <string>

namespace orv {

// A fresh, empty store folder under the system's temporary folder ($TMPDIR, else /tmp),
// removed with everything in it when this goes: the store of a headless run that was given
// no --store, so that a scripted play never reads or writes the player's own progress.
class TemporaryStoreDir {
  public:
    // PlatformError when the folder cannot be made.
    TemporaryStoreDir();
    ~TemporaryStoreDir();
    TemporaryStoreDir(const TemporaryStoreDir&) = delete;
    TemporaryStoreDir& operator=(const TemporaryStoreDir&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace orv
