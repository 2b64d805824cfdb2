/*
 * Looks up numbers by key, with nullopt for a missing one, and creates a named store when first
 * opened.
 */
#include "memory_store.h"

namespace orv {

std::optional<double> MemoryStore::getNumber(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

Store& MemoryStoreService::open(const std::string& name) {
    auto& s = stores_[name];
    if (!s) s = std::make_unique<MemoryStore>();
    return *s;
}

}  // namespace orv
