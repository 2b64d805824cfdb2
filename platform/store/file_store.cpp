#include "platform/store/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/errors.h"
#include "platform/store/atomic_write.h"

namespace orv {

namespace {

// Leftover temporary files of a flush that was cut short (the process was killed); the target
// itself is whole, so they hold nothing worth keeping.
void removeStaleTemps(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::string prefix = fs::path(atomicTempPrefix(path)).filename().string();
    std::error_code ec;
    fs::directory_iterator it(target.has_parent_path() ? target.parent_path() : fs::path("."), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

// A name beside `path` that no file has yet (a few damaged files in the same second each keep
// their own).
std::string damagedName(const std::string& path) {
    std::string base =
        path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    struct stat st;
    for (int n = 1; n < 1000 && ::lstat(name.c_str(), &st) == 0; ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// The whole file, or nullopt when there is none. Any other failure is loud.
std::optional<std::string> readWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw PlatformError(path + ": cannot read the store: " + std::strerror(errno));
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw PlatformError(path + ": cannot read the store: " + std::strerror(err));
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace

FileStore::FileStore(std::string path) : path_(std::move(path)) {
    load();
}

void FileStore::load() {
    removeStaleTemps(path_);
    std::optional<std::string> text = readWholeFile(path_);
    if (!text) return;  // never flushed yet: empty

    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        moveAside(std::string("not valid JSON (") + e.what() + ")");
        return;
    }
    if (!parsed.is_object()) {
        moveAside("not a JSON object");
        return;
    }
    values_ = std::move(parsed);
}

void FileStore::moveAside(const std::string& reason) {
    std::string aside = damagedName(path_);
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        std::cerr << "orvanel: store " << path_ << " is damaged (" << reason << "); moved it to "
                  << aside << " and started empty\n";
    } else {
        std::cerr << "orvanel: store " << path_ << " is damaged (" << reason
                  << "); could not move it to " << aside << " (" << std::strerror(errno)
                  << "); started empty\n";
    }
}

bool FileStore::has(const std::string& key) const {
    return values_.contains(key);
}

std::optional<double> FileStore::getNumber(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

void FileStore::setNumber(const std::string& key, double value) {
    // 2^63: the first double past the int64 range.
    constexpr double kInt64Limit = 9223372036854775808.0;
    if (!std::isfinite(value)) {
        values_[key] = nullptr;
    } else if (std::trunc(value) == value && value >= -kInt64Limit && value < kInt64Limit) {
        values_[key] = static_cast<int64_t>(value);
    } else {
        values_[key] = value;
    }
}

bool FileStore::flush() {
    std::string err;
    try {
        std::string text =
            values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        err = writeFileAtomically(path_, text);
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (err.empty()) return true;
    std::cerr << "orvanel: could not write the store " << path_ << ": " << err << "\n";
    return false;
}

}  // namespace orv
