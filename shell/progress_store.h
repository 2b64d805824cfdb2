#pragma once

#include <optional>
#include <string>

#include "shell/scores.h"

namespace orv {
class Store;
class StoreService;
}

// The progress store "Vantry": how many level entries are open, and each level's score and
// time. The values live in the shell's fields; these functions move them to and from the store.
inline constexpr const char* kProgressStoreName = "Vantry";
inline constexpr int kMaxOpenLevels = 16;

struct ProgressFields {
    int& selectCnt;
    PerLevel& gameScore;
    PerLevel& timeCount;
};

// Stored values are checked, since the file may be damaged or edited by hand: an open-level
// count is a whole number 1 .. 16, a score or time a whole number 0 .. INT_MAX. Anything else
// reads as not stored.
std::optional<int> storedOpenLevels(const orv::Store& store);
std::optional<int> storedWholeNumber(const orv::Store& store, const std::string& key);

// Opens the progress store. A game sharing it with another keeps both games' progress: a score
// or time stays as first stored, and the open-level count, which only grows, keeps the larger.
orv::Store& openProgressStore(orv::StoreService& stores);

// Start-up: every stored key sets its field; an absent key leaves the field as it is.
void readProgress(const orv::Store& store, ProgressFields f);

// The progress save. The open-level count is raised to cover `lev` + 1 while below 16 and
// written; a score or time above 0 is written unless a value is already stored, which then
// wins and is copied back into the field (write-once). Ends with a flush.
void saveProgress(orv::Store& store, int lev, ProgressFields f);

// Reloads the scores and times of levels 1 .. 17 that are stored; nothing else.
void refreshProgress(const orv::Store& store, ProgressFields f);
