#pragma once

#include <string>

namespace orv {

// An exclusive lock on a folder, shared by every process that locks the same folder, held
// while the object lives and let go when the process ends in any way. Games sharing a store
// folder take it around each save, so that one's save never lands between another's read
// and write.
class FolderLock {
  public:
    // Tries for up to `waitMs` milliseconds (0: once); the folder must exist.
    FolderLock(const std::string& folder, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why it is not held.
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace orv
