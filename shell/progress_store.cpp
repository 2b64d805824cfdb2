/*
 * Moves progress between the shell's fields and the key-value store. Reads go through wholeIn,
 * which turns a bad value into "not stored", so callers simply keep their field. Saving also reads
 * first, because a stored value can override the field, and the fields are references, so the
 * shell sees the change at once.
 */
#include "shell/progress_store.h"

#include <climits>
#include <cmath>

#include "platform/services.h"

namespace {

std::string scoreKey(int n) {
    return "gameScore" + std::to_string(n);
}
std::string timeKey(int n) {
    return "timeCount" + std::to_string(n);
}

std::optional<int> wholeIn(const orv::Store& store, const std::string& key, double lo, double hi) {
    std::optional<double> v = store.getNumber(key);
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined.
    if (!v || !std::isfinite(*v) || *v != std::floor(*v) || *v < lo || *v > hi) return std::nullopt;
    return static_cast<int>(*v);
}

// Write-once: a stored value wins over the field; the field is then written back.
void saveOnce(orv::Store& store, const std::string& key, int& field) {
    // A field at 0 or below is skipped entirely: nothing is written, and a stored value is not
    // copied back either.
    if (field <= 0) return;
    // With 250 stored and 300 in the field, the field becomes 250 and 250 is written again.
    if (auto stored = storedWholeNumber(store, key)) field = *stored;
    store.setNumber(key, field);
}

}  // namespace

orv::Store& openProgressStore(orv::StoreService& stores) {
    orv::Store& store = stores.open(kProgressStoreName);
    store.setMergeRule("selectCnt", orv::MergeRule::KeepLarger);
    return store;
}

std::optional<int> storedOpenLevels(const orv::Store& store) {
    return wholeIn(store, "selectCnt", 1, kMaxOpenLevels);
}

std::optional<int> storedWholeNumber(const orv::Store& store, const std::string& key) {
    return wholeIn(store, key, 0, INT_MAX);
}

void readProgress(const orv::Store& store, ProgressFields f) {
    if (auto v = storedOpenLevels(store)) f.selectCnt = *v;
    for (int n = 1; n <= kClockCount; ++n)
        if (auto v = storedWholeNumber(store, scoreKey(n)))
            f.gameScore[static_cast<size_t>(n)] = *v;
    for (int n = 1; n <= kClockCount; ++n)
        if (auto v = storedWholeNumber(store, timeKey(n))) f.timeCount[static_cast<size_t>(n)] = *v;
}

void saveProgress(orv::Store& store, int lev, ProgressFields f) {
    // The stored count replaces the field before it is raised: with 5 stored and lev 7, it becomes
    // 8. From 16 on, the count is neither read nor written.
    if (f.selectCnt < kMaxOpenLevels) {
        if (auto v = storedOpenLevels(store)) f.selectCnt = *v;
        if (f.selectCnt < lev + 1) f.selectCnt = lev + 1;
        store.setNumber("selectCnt", f.selectCnt);
    }
    for (int n = 1; n <= kClockCount; ++n)
        saveOnce(store, scoreKey(n), f.gameScore[static_cast<size_t>(n)]);
    for (int n = 1; n <= kClockCount; ++n)
        saveOnce(store, timeKey(n), f.timeCount[static_cast<size_t>(n)]);
    store.flush();  // a failed write is reported by the store itself
}

void refreshProgress(const orv::Store& store, ProgressFields f) {
    for (int n = 1; n <= 17; ++n)
        if (auto v = storedWholeNumber(store, scoreKey(n)))
            f.gameScore[static_cast<size_t>(n)] = *v;
    for (int n = 1; n <= 17; ++n)
        if (auto v = storedWholeNumber(store, timeKey(n))) f.timeCount[static_cast<size_t>(n)] = *v;
}
