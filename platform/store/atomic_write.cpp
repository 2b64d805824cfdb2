/*
 * Writes the contents to a uniquely named temporary file beside the target and renames it over the
 * target only when the write, sync and close have all succeeded. Being in the same folder keeps
 * both names on one file system, which rename needs. Syncing the data first matters: otherwise a
 * power cut could leave the new name on bytes that never reached the disk.
 */
#include "platform/store/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace orv {

namespace {

std::string failure(const std::string& step, int err) {
    return step + ": " + std::strerror(err);
}

bool writeAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if it takes 4 of 10, the next call starts 4 bytes
        // on with 6 left. EINTR means a signal came before anything was written, so the same call
        // is repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("open folder " + folder, errno);
    std::string err;
    if (::fsync(fd) != 0) err = failure("fsync folder " + folder, errno);
    ::close(fd);
    return err;
}

}  // namespace

std::string atomicTempPrefix(const std::string& path) {
    return path + ".tmp-";
}

std::string writeFileAtomically(const std::string& path, const std::string& contents) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "create folder " + folder + ": " + ec.message();

    std::string pattern = atomicTempPrefix(path) + "XXXXXX";
    // mkostemp fills in the six X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) return failure("create temporary file in " + folder, errno);
    std::string temp(tempName.data());

    std::string err;
    if (!writeAll(fd, contents)) {
        err = failure("write " + temp, errno);
    } else if (::fsync(fd) != 0) {
        err = failure("fsync " + temp, errno);
    }
    // The descriptor is closed after a failed write too, but an earlier error is the one reported.
    if (::close(fd) != 0 && err.empty()) err = failure("close " + temp, errno);
    if (err.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        err = failure("rename " + temp, errno);
    }
    if (!err.empty()) {
        ::unlink(temp.c_str());
        return err;
    }
    // The new name is in place; syncing the folder makes the rename itself survive a power cut.
    return syncFolder(folder);
}

}  // namespace orv
