/*
 * Polls for an exclusive flock on the folder's own descriptor until it is taken, fails or runs out
 * of time. The descriptor reaches fd_ only on success, so fd_ alone tells whether the lock is
 * held.
 */
#include "platform/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace orv {

FolderLock::FolderLock(const std::string& folder, int waitMs) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = "open folder " + folder + ": " + std::strerror(errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        // EWOULDBLOCK means the lock is held elsewhere and EINTR that a signal came; both go on to
        // the deadline check, which follows an attempt so that a wait of 0 still tries once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = "lock folder " + folder + ": " + std::strerror(errno);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = "lock folder " + folder + ": another game held it for " +
                     std::to_string(waitMs) + " ms";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace orv
