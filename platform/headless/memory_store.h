/*
 * Keeps numbers by key in named maps that last as long as the service object.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

namespace orv {

// Stores kept in memory only, for tests that do not need the disk.
class MemoryStore : public Store {
  public:
    bool has(const std::string& key) const override { return values_.count(key) > 0; }
    std::optional<double> getNumber(const std::string& key) const override;
    void setNumber(const std::string& key, double value) override { values_[key] = value; }
    // There is nothing to write out, so this only counts the call and reports success.
    bool flush() override {
        ++flushes_;
        return true;
    }
    int flushes() const { return flushes_; }

  private:
    std::map<std::string, double> values_;
    int flushes_ = 0;
};

class MemoryStoreService : public StoreService {
  public:
    Store& open(const std::string& name) override;

  private:
    // Held by pointer, so a reference returned by open stays valid as more stores are added.
    std::map<std::string, std::unique_ptr<MemoryStore>> stores_;
};

}  // namespace orv
