/*
 * Reads and writes whole files for the command line tools, reporting failures through a return
 * value and an error text. New key files are created only where nothing exists, while modules
 * replace an old file through a temporary one. Both writers share writeAll, flush with fsync
 * before they report success, and remove their unfinished file on failure. Reading a secret key
 * builds on readFile and wipes the intermediate buffers on the way.
 */
#include "tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/modules/module_keys.h"
#include "platform/regular_file.h"

namespace orv::tools {

namespace {

// Has to be called before another system call can change errno.
std::string reason() {
    return std::strerror(errno);
}

// write may accept only part of the data: if 60 of 100 bytes are taken, the next round sends the
// remaining 40. An interrupted call is repeated, and a result of 0 counts as failure so that the
// loop cannot spin.
bool writeAll(int fd, const void* data, size_t size) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
              std::string& error) {
    FileRead file = readRegularFile(path, maxBytes);
    if (!file.ok()) {
        error = "cannot read " + path + ": " + file.reason;
        return false;
    }
    out.assign(file.bytes.begin(), file.bytes.end());
    modules::wipe(file.bytes.data(), file.bytes.size());  // it may hold a secret key
    return true;
}

bool writeNewFile(const std::string& path, std::string_view text, mode_t mode, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        error = errno == EEXIST ? path + " already exists; not overwriting it"
                                : "cannot create " + path + ": " + reason();
        return false;
    }
    // The umask may have taken bits away from `mode`; set exactly what was asked for.
    const bool ok =
        fchmod(fd, mode) == 0 && writeAll(fd, text.data(), text.size()) && fsync(fd) == 0;
    // Composed before close, which could overwrite errno.
    if (!ok) error = "cannot write " + path + ": " + reason();
    if (close(fd) != 0 && ok) {
        error = "cannot write " + path + ": " + reason();
        unlink(path.c_str());
        return false;
    }
    if (!ok) unlink(path.c_str());
    return ok;
}

bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    // In the target's own directory, because rename cannot cross file systems. mkstemp replaces
    // the X characters in temp with the name it chose.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a file next to " + path + ": " + reason();
        return false;
    }
    // mkstemp creates the file for its owner alone, so the mode is widened here.
    bool ok = fchmod(fd, 0644) == 0 && writeAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
    error = "cannot write " + path + ": " + reason();
    unlink(temp.c_str());
    return false;
}

std::optional<modules::SecretKey> readSecretKeyFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, kMaxKeyFileBytes, bytes, error)) return std::nullopt;
    std::string text(bytes.begin(), bytes.end());
    modules::wipe(bytes.data(), bytes.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    auto key = modules::secretKeyFromHex(text);
    // Done before the result is tested, so a malformed key file has its text cleared too.
    wipe(text);
    if (!key) error = path + " is not a secret key file (128 hex characters expected)";
    return key;
}

// Overwrites first, since clear alone only resets the length and leaves the characters in memory.
void wipe(std::string& s) {
    modules::wipe(s.data(), s.size());
    s.clear();
}

}  // namespace orv::tools
