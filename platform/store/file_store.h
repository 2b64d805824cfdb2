#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/json_lite.h"
#include "platform/services.h"

namespace orv {

// One named store kept as a JSON object in one file. The file is read at construction; each
// flush takes the store folder's lock, reads the file again, merges what other games sharing
// it wrote meanwhile, and replaces it whole and atomically.
class FileStore : public Store {
  public:
    // The most a store file may hold; a larger one counts as damaged.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // How long a flush waits for another game's save to finish.
    static constexpr int kLockWaitMs = 5000;

    // Reads `path` (a missing file is an empty store). A file that is not a JSON object (or not
    // JSON at all, or too large) is moved aside to a `.damaged-<unix time>` name, with one line
    // on stderr, and the store starts empty. A file that exists but cannot be read, or is not a
    // regular file, is a PlatformError: writing over it later would lose what it holds.
    explicit FileStore(std::string path);

    bool has(const std::string& key) const override;
    std::optional<double> getNumber(const std::string& key) const override;
    // Whole numbers are kept as JSON integers; a value that is not finite has no JSON form and is
    // kept as null, which reads as absent.
    void setNumber(const std::string& key, double value) override;
    // Never throws: a failure prints one line on stderr naming the file and the reason. After a
    // flush the store also holds what other games stored meanwhile.
    bool flush() override;
    void setMergeRule(const std::string& key, MergeRule rule) override { rules_[key] = rule; }

    const std::string& path() const { return path_; }

  private:
    using Values = std::map<std::string, JValue>;

    std::optional<Values> readFile();
    void moveAside(const std::string& reason);
    Values merge(const Values& disk) const;
    std::string save();

    std::string path_;
    std::string folder_;
    Values values_;                  // what this game sees
    Values base_;                    // what the file held when this game last read or wrote it
    std::set<std::string> changed_;  // keys set since then
    std::map<std::string, MergeRule> rules_;
};

}  // namespace orv
