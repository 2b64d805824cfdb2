#include "platform/store/file_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/errors.h"
#include "platform/json_writer.h"
#include "platform/regular_file.h"
#include "platform/store/atomic_write.h"
#include "platform/store/folder_lock.h"

namespace orv {

namespace {

// Leftover temporary files of a flush that was cut short (the process was killed); the target
// itself is whole, so they hold nothing worth keeping. Only called with the folder's lock held:
// every game that writes holds it until its temporary file is renamed or removed, so any found
// then belongs to a game that is gone.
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

JValue numberValue(double value) {
    JValue v;
    if (std::isfinite(value)) {
        v.kind = JValue::Number;
        v.num = value;
    }
    return v;
}

bool sameValue(const JValue& a, const JValue& b) {
    return a.kind == b.kind && writeJson(a) == writeJson(b);
}

std::string folderOf(const std::string& path) {
    std::filesystem::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : ".";
}

}  // namespace

FileStore::FileStore(std::string path) : path_(std::move(path)), folder_(folderOf(path_)) {
    // Clearing leftovers is worth no wait: when another game is saving, they may be its own.
    if (FolderLock lock(folder_, 0); lock.held()) removeStaleTemps(path_);
    values_ = readFile().value_or(Values{});
    base_ = values_;
}

// The file's values, or nothing when it is missing or damaged (a damaged file is moved aside).
std::optional<FileStore::Values> FileStore::readFile() {
    FileRead file = readRegularFile(path_, kMaxFileBytes);
    if (file.fault == FileRead::Missing) return std::nullopt;
    if (file.fault == FileRead::TooLarge) {
        moveAside(file.reason);
        return std::nullopt;
    }
    if (!file.ok()) throw PlatformError(path_ + ": cannot read the store: " + file.reason);

    JValue doc;
    try {
        doc = parseJson(file.bytes, path_, JsonDialect::Strict);
    } catch (const ContentError& e) {
        // "path:line: what" reads better here as "line N: what".
        std::string what = e.what();
        if (what.compare(0, path_.size() + 1, path_ + ":") == 0)
            what = "line " + what.substr(path_.size() + 1);
        moveAside("not valid JSON: " + what);
        return std::nullopt;
    }
    if (!doc.isObject()) {
        moveAside("not a JSON object");
        return std::nullopt;
    }
    Values values;
    for (auto& [key, value] : doc.obj) values.emplace(key, std::move(value));
    return values;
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
    return values_.count(key) > 0;
}

std::optional<double> FileStore::getNumber(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.isNumber()) return std::nullopt;
    return it->second.num;
}

void FileStore::setNumber(const std::string& key, double value) {
    values_[key] = numberValue(value);
    changed_.insert(key);
}

// What the file becomes: what it holds now, with this game's own changes. A key this game
// changed that the file still holds as this game last saw it takes the change; a key another
// game changed meanwhile as well follows its rule.
FileStore::Values FileStore::merge(const Values& disk) const {
    Values out = disk;
    for (const std::string& key : changed_) {
        const JValue& mine = values_.at(key);
        auto seen = base_.find(key);
        if (seen != base_.end() && sameValue(mine, seen->second)) continue;
        auto stored = disk.find(key);
        bool storedChanged = stored != disk.end() &&
                             (seen == base_.end() || !sameValue(stored->second, seen->second));
        if (!storedChanged) {
            out[key] = mine;
            continue;
        }
        auto rule = rules_.find(key);
        if (rule != rules_.end() && rule->second == MergeRule::KeepLarger && mine.isNumber() &&
            (!stored->second.isNumber() || mine.num > stored->second.num))
            out[key] = mine;
    }
    return out;
}

std::string FileStore::save() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return "create folder " + folder_ + ": " + ec.message();
    FolderLock lock(folder_, kLockWaitMs);
    if (!lock.held()) return lock.error();
    removeStaleTemps(path_);

    // A file gone or damaged since holds nothing to merge: what this game last saw of it is
    // written back with its own changes.
    Values next;
    try {
        next = merge(readFile().value_or(base_));
    } catch (const PlatformError& e) {
        return e.what();
    }
    JValue doc;
    doc.kind = JValue::Object;
    for (const auto& [key, value] : next) doc.obj.emplace_back(key, value);
    std::string err = writeFileAtomically(path_, writeJson(doc) + "\n");
    if (!err.empty()) return err;
    values_ = next;
    base_ = std::move(next);
    changed_.clear();
    return "";
}

bool FileStore::flush() {
    std::string err;
    try {
        err = save();
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (err.empty()) return true;
    std::cerr << "orvanel: could not write the store " << path_ << ": " << err << "\n";
    return false;
}

}  // namespace orv
