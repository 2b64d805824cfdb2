/*
 * Reads a whole file into memory under a size cap, reporting trouble as a FileRead fault instead
 * of throwing it. Type and size are checked on the open descriptor, so they describe the very file
 * that is read, even if the path is replaced meanwhile. The cap is tested again during reading.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orv {

namespace {

FileRead failure(FileRead::Fault fault, std::string reason) {
    FileRead r;
    r.fault = fault;
    r.reason = std::move(reason);
    return r;
}

std::string tooLarge(size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

FileRead readRegularFile(const std::string& path, size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Saved at once, since later calls may overwrite errno.
        int err = errno;
        return failure(err == ENOENT ? FileRead::Missing : FileRead::Unreadable,
                       std::strerror(err));
    }
    // Closes the descriptor on every return below, including the early failures.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st;
    if (::fstat(fd, &st) != 0) return failure(FileRead::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return failure(FileRead::NotRegular, "not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return failure(FileRead::TooLarge, tooLarge(maxBytes));

    FileRead r;
    // The size was checked against the cap just above, so this reserves at most maxBytes.
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (errno == EINTR) continue;
            return failure(FileRead::Unreadable, std::strerror(errno));
        }
        // The file may grow while it is read.
        if (r.bytes.size() + static_cast<size_t>(n) > maxBytes)
            return failure(FileRead::TooLarge, tooLarge(maxBytes));
        // With a cap of 100000, a first read of 65536 is kept; 40000 more would make 105536, and
        // the failure returned then carries no partial bytes.
        r.bytes.append(buf, static_cast<size_t>(n));
    }
    return r;
}

}  // namespace orv
