#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/services.h"

namespace orv {

// One named store kept as a JSON object in one file. The file is read once, at construction;
// flush() replaces it whole and atomically.
class FileStore : public Store {
  public:
    // Reads `path` (a missing file is an empty store). A file that is not a JSON object is moved
    // aside to a `.damaged-<unix time>` name, with one line on stderr, and the store starts empty.
    // A file that exists but cannot be read is a PlatformError: writing over it later would lose
    // what it holds.
    explicit FileStore(std::string path);

    bool has(const std::string& key) const override;
    std::optional<double> getNumber(const std::string& key) const override;
    // Whole numbers are kept as JSON integers; a value that is not finite has no JSON form and is
    // kept as null, which reads as absent.
    void setNumber(const std::string& key, double value) override;
    // Never throws: a failure prints one line on stderr naming the file and the reason.
    bool flush() override;

    const std::string& path() const { return path_; }

  private:
    void load();
    void moveAside(const std::string& reason);

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace orv
