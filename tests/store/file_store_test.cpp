/*
 * Checks the JSON file store from both sides: through its own calls and by reading the files it
 * leaves in a fresh temporary folder. Opening a store reads its file, setNumber changes the copy
 * in memory, and flush merges that with the file and writes it. A second service on the same
 * folder plays the next start of the game, or another game running at the same time. Where a
 * warning is expected, stderr is captured around the call and the text is checked too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/store/file_store_service.h"
#include "platform/store/folder_lock.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Directory iteration has no fixed order, so the names are sorted to allow comparison with an
// exact list.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The first service is gone before the second one opens the store, so the values can only come
// from the file. They are compared exactly: 1.0 / 3.0 must be written with enough digits to give
// back the same double.
TEST(FileStore, ValuesSurviveFlushAndReopen) {
    TempDir tmp;
    {
        orv::FileStoreService service(tmp.path());
        orv::Store& store = service.open("progress");
        // One service hands out the same store for the same name, so two callers cannot hold
        // diverging copies.
        EXPECT_EQ(&store, &service.open("progress"));
        store.setNumber("lev", 14);
        store.setNumber("neg", -3);
        store.setNumber("half", 0.5);
        store.setNumber("third", 1.0 / 3.0);
        store.setNumber("big", 1e300);
        store.setNumber("lev", 15);  // the later value wins
        EXPECT_TRUE(store.flush());
    }
    orv::FileStoreService service(tmp.path());
    orv::Store& store = service.open("progress");
    EXPECT_EQ(store.getNumber("lev"), 15.0);
    EXPECT_EQ(store.getNumber("neg"), -3.0);
    EXPECT_EQ(store.getNumber("half"), 0.5);
    EXPECT_EQ(store.getNumber("third"), 1.0 / 3.0);
    EXPECT_EQ(store.getNumber("big"), 1e300);
    EXPECT_FALSE(store.has("never"));
    EXPECT_EQ(store.getNumber("never"), std::nullopt);

    // Whole numbers are written as JSON integers, without a fraction.
    nlohmann::json onDisk = nlohmann::json::parse(readFile(tmp.file("progress.json")));
    EXPECT_TRUE(onDisk["lev"].is_number_integer());
    EXPECT_EQ(onDisk["lev"].dump(), "15");
    EXPECT_EQ(onDisk["neg"].dump(), "-3");
    EXPECT_TRUE(onDisk["half"].is_number_float());
    // The exact list also shows that neither a temporary file nor a lock file stays behind.
    EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"progress.json"});
}

// Both stores use the key "x" without touching each other, and each needs a flush of its own.
TEST(FileStore, StoresOfDifferentNamesAreSeparateFiles) {
    TempDir tmp;
    orv::FileStoreService service(tmp.path());
    service.open("a").setNumber("x", 1);
    service.open("b").setNumber("x", 2);
    EXPECT_TRUE(service.open("a").flush());
    EXPECT_TRUE(service.open("b").flush());
    EXPECT_EQ(filesIn(tmp.path()), (std::vector<std::string>{"a.json", "b.json"}));
    orv::FileStoreService again(tmp.path());
    EXPECT_EQ(again.open("a").getNumber("x"), 1.0);
    EXPECT_EQ(again.open("b").getNumber("x"), 2.0);
}

// Only JSON numbers count as numbers: the string "7" is not converted, and true is not read as 1.
// has() still reports such a key, so a caller can tell a wrong type from a missing value.
TEST(FileStore, ValueOfAnotherTypeReadsAsAbsentAndIsKept) {
    TempDir tmp;
    writeFile(tmp.file("progress.json"),
              R"({"text": "7", "flag": true, "none": null, "list": [1], "obj": {"a": 1},
                  "num": 2.5})");
    orv::FileStoreService service(tmp.path());
    orv::Store& store = service.open("progress");
    for (const char* key : {"text", "flag", "none", "list", "obj"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.has(key));
        EXPECT_EQ(store.getNumber(key), std::nullopt);
    }
    EXPECT_EQ(store.getNumber("num"), 2.5);

    // A flush writes the other values back untouched.
    store.setNumber("num", 3);
    ASSERT_TRUE(store.flush());
    // The file is parsed directly because getNumber() cannot show the entries that are not
    // numbers.
    nlohmann::json onDisk = nlohmann::json::parse(readFile(tmp.file("progress.json")));
    EXPECT_EQ(onDisk["text"], "7");
    EXPECT_EQ(onDisk["list"], nlohmann::json::array({1}));
    EXPECT_EQ(onDisk["num"], 3);
}

// JSON has no notation for infinity or NaN. Such a value is present for has() but not for
// getNumber(), even before a flush, and writing it must still leave a file that parses.
TEST(FileStore, NumberWithoutJsonFormReadsAsAbsent) {
    TempDir tmp;
    orv::FileStoreService service(tmp.path());
    orv::Store& store = service.open("progress");
    store.setNumber("inf", INFINITY);
    store.setNumber("nan", NAN);
    EXPECT_TRUE(store.has("inf"));
    EXPECT_EQ(store.getNumber("inf"), std::nullopt);
    EXPECT_EQ(store.getNumber("nan"), std::nullopt);
    ASSERT_TRUE(store.flush());
    EXPECT_NO_THROW(nlohmann::json::parse(readFile(tmp.file("progress.json"))));
}

// Damage must neither stop the start nor destroy the data: the file is renamed with its bytes
// unchanged, and the store begins empty under the old name.
TEST(FileStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The brackets balance, so the nesting depth is the only thing wrong with this text.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // Many of these texts hold a readable "lev" of 14, so its absence later shows that nothing is
    // salvaged from a damaged file. The last one has kMaxFileBytes characters of padding alone,
    // and the JSON around them takes it over the cap.
    const Case cases[] = {
        {"empty file", ""},
        {"not JSON", "lev=14"},
        {"cut short", R"({"lev": 14, "ph)"},
        {"an array", "[1, 2]"},
        {"a number", "14"},
        {"a string", R"("lev")"},
        {"comments are not JSON here", "// x\n{}"},
        {"nor are trailing commas", R"({"lev": 14,})"},
        {"a number past a double", R"({"lev": 14, "x": 1e309})"},
        {"a negative one", R"({"x": [-1e309]})"},
        {"nested 50,000 deep", R"({"lev": 14, "x": )" + deep + "}"},
        {"not UTF-8", "{\"lev\": 14, \"x\": \"\xff\"}"},
        {"a key twice", R"({"lev": 14, "lev": 15})"},
        {"larger than the cap",
         "{\"lev\": 14, \"pad\": \"" + std::string(orv::FileStore::kMaxFileBytes, 'x') + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        std::string target = tmp.file("progress.json");
        writeFile(target, c.text);

        // The capture covers the opening as well as the constructor, since the file is read when
        // the store is opened.
        testing::internal::CaptureStderr();
        orv::FileStoreService service(tmp.path());
        orv::Store& store = service.open("progress");
        std::string err = testing::internal::GetCapturedStderr();

        EXPECT_FALSE(store.has("lev"));
        EXPECT_FALSE(fs::exists(target));
        std::vector<std::string> files = filesIn(tmp.path());
        // Exactly one file remains, so the damaged one was moved and not copied, and no new store
        // has been written yet.
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].rfind("progress.json.damaged-", 0), 0u) << files[0];
        EXPECT_EQ(readFile(tmp.file(files[0])), c.text);
        EXPECT_NE(err.find(target), std::string::npos) << err;
        EXPECT_NE(err.find(tmp.file(files[0])), std::string::npos) << err;
        // One line has to name both the old and the new path, so that the player can find the file
        // again.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

        // After the move the store works as usual, and a new service can read what it saves.
        store.setNumber("lev", 1);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(orv::FileStoreService(tmp.path()).open("progress").getNumber("lev"), 1.0);
    }
}

TEST(FileStore, DamagedFileNamesTheLineAndTheFault) {
    TempDir tmp;
    writeFile(tmp.file("progress.json"), "{\n\"lev\": 14,\n\"x\": 1e309}");
    testing::internal::CaptureStderr();
    orv::FileStoreService(tmp.path()).open("progress");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("store " + tmp.file("progress.json") +
                       " is damaged (not valid JSON: line 3: number 1e309 is out of range (in x))"),
              std::string::npos)
        << err;
}

// A file damaged while the game runs: its flush keeps what it had read, with its own changes.
TEST(FileStore, FileDamagedSinceTheStartIsMovedAsideAtTheFlush) {
    // The store has read a = 1 before the file turns to garbage. The flush finds nothing to merge
    // with, moves the garbage aside and writes a = 1 from memory together with the new b = 2.
    TempDir tmp;
    writeFile(tmp.file("progress.json"), R"({"a": 1})");
    orv::FileStoreService service(tmp.path());
    orv::Store& store = service.open("progress");
    writeFile(tmp.file("progress.json"), "garbage");
    store.setNumber("b", 2);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is damaged"), std::string::npos);
    orv::FileStoreService again(tmp.path());
    EXPECT_EQ(again.open("progress").getNumber("a"), 1.0);
    EXPECT_EQ(again.open("progress").getNumber("b"), 2.0);
    EXPECT_EQ(filesIn(tmp.path()).size(), 2u);  // the store and the damaged file
}

// Each round damages the same store again. The names given to the moved files must differ, or a
// later one would overwrite an earlier one. A new service is needed each time, because an existing
// one would return its open store without reading the file.
TEST(FileStore, EachDamagedFileKeepsItsOwnName) {
    TempDir tmp;
    testing::internal::CaptureStderr();
    for (const char* text : {"first", "second", "third"}) {
        writeFile(tmp.file("progress.json"), text);
        orv::FileStoreService(tmp.path()).open("progress");
    }
    testing::internal::GetCapturedStderr();
    std::vector<std::string> contents;
    // The contents are compared after sorting, as the names need not follow the order in which the
    // files were damaged.
    for (const std::string& name : filesIn(tmp.path()))
        contents.push_back(readFile(tmp.file(name)));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

// Two folder levels are missing here, and the flush has to create both.
TEST(FileStore, MissingFolderIsCreatedAtTheFirstFlush) {
    TempDir tmp;
    std::string dir = tmp.file("data/orvanel");
    orv::FileStoreService service(dir);
    orv::Store& store = service.open("progress");
    EXPECT_FALSE(fs::exists(dir));  // opening alone writes nothing
    store.setNumber("lev", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_regular_file(dir + "/progress.json"));
    EXPECT_EQ(orv::FileStoreService(dir).open("progress").getNumber("lev"), 2.0);
}

// The temporary file holds a save that was cut short, so the complete file with 3 wins over its 4.
// Cleaning up goes by the store's own name: the file of "other" is left for that store.
TEST(FileStore, LeftoverTemporaryFilesAreClearedAtOpen) {
    TempDir tmp;
    writeFile(tmp.file("progress.json"), R"({"lev": 3})");
    writeFile(tmp.file("progress.json.tmp-a1b2c3"), R"({"lev": 4, "ph)");
    writeFile(tmp.file("other.json.tmp-a1b2c3"), "kept: another store's");
    orv::FileStoreService service(tmp.path());
    EXPECT_EQ(service.open("progress").getNumber("lev"), 3.0);
    EXPECT_EQ(filesIn(tmp.path()),
              (std::vector<std::string>{"other.json.tmp-a1b2c3", "progress.json"}));
}

// Another game's temporary file is its save in progress: a game starting meanwhile leaves it.
TEST(FileStore, TemporaryFilesOfASaveInProgressAreKept) {
    // Opening still succeeds while the lock is taken; it merely skips the clean-up. When the block
    // ends the lock is released, and the next opening clears the leftover file.
    TempDir tmp;
    writeFile(tmp.file("progress.json.tmp-a1b2c3"), R"({"lev": 4})");
    {
        orv::FolderLock saving(tmp.path(), 0);  // the other game, mid-save
        ASSERT_TRUE(saving.held());
        orv::FileStoreService service(tmp.path());
        service.open("progress");
        EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"progress.json.tmp-a1b2c3"});
    }
    orv::FileStoreService later(tmp.path());
    later.open("progress");
    EXPECT_TRUE(filesIn(tmp.path()).empty());
}

// The second lock waits 30 ms, gives up and puts that time in its error. Destroying the first one
// frees the folder, so a new lock succeeds without waiting. A missing folder is reported as an
// opening failure, which is distinct from a folder in use.
TEST(FolderLock, OneHolderAtATime) {
    TempDir tmp;
    auto first = std::make_unique<orv::FolderLock>(tmp.path(), 0);
    ASSERT_TRUE(first->held());
    orv::FolderLock second(tmp.path(), 30);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.error(), "lock folder " + tmp.path() + ": another game held it for 30 ms");
    first.reset();
    EXPECT_TRUE(orv::FolderLock(tmp.path(), 0).held());
    orv::FolderLock missing(tmp.file("none"), 0);
    EXPECT_FALSE(missing.held());
    EXPECT_EQ(missing.error().rfind("open folder " + tmp.file("none") + ": ", 0), 0u);
}

// Two games on one folder, as two stores in one process: each flush merges with the file.
TEST(FileStore, AFlushMergesWithWhatAnotherGameStoredMeanwhile) {
    struct Step {
        char game;  // 'a' or 'b'
        const char* key;
        double value;  // then a flush of that game
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::map<std::string, double> stored;  // the file afterwards
    };
    // A plain key goes to whoever stored it first: game b opened before t = 30 was written, so its
    // 99 gives way. Game a may still turn its x from 1 into 2, since the file holds what a itself
    // wrote. Under KeepLarger the order does not matter, and 16 beats 15 either way.
    const Case cases[] = {
        {"keys of each game", {{'a', "x", 1}, {'b', "y", 2}}, {{"x", 1}, {"y", 2}}},
        {"a key both stored stays as stored first", {{'a', "t", 30}, {'b', "t", 99}}, {{"t", 30}}},
        {"a game changes its own key again",
         {{'a', "x", 1}, {'a', "x", 2}, {'b', "y", 3}},
         {{"x", 2}, {"y", 3}}},
        {"the larger count stays", {{'a', "count", 16}, {'b', "count", 15}}, {{"count", 16}}},
        {"also when it comes second", {{'a', "count", 15}, {'b', "count", 16}}, {{"count", 16}}},
        {"a game takes up another's change",
         {{'a', "x", 1}, {'b', "x", 5}, {'b', "y", 1}, {'a', "z", 1}},
         {{"x", 1}, {"y", 1}, {"z", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        // Both stores are opened before the first step, so each starts from an empty folder and
        // learns of the other's values only by flushing.
        orv::FileStoreService a(tmp.path()), b(tmp.path());
        orv::Store* games[] = {&a.open("progress"), &b.open("progress")};
        for (orv::Store* g : games) g->setMergeRule("count", orv::MergeRule::KeepLarger);
        for (const Step& s : c.steps) {
            // The letter becomes an index: 'a' gives 0 and 'b' gives 1.
            orv::Store& g = *games[s.game - 'a'];
            g.setNumber(s.key, s.value);
            ASSERT_TRUE(g.flush());
        }
        nlohmann::json onDisk = nlohmann::json::parse(readFile(tmp.file("progress.json")));
        EXPECT_EQ(onDisk.size(), c.stored.size()) << onDisk.dump();
        // A missing key reads as -1, which matches none of the expected values. The size check
        // before it catches keys that should not be there.
        for (const auto& [key, value] : c.stored) EXPECT_EQ(onDisk.value(key, -1.0), value) << key;
        // After its flush, the last game sees what the file holds.
        orv::Store& last = *games[c.steps.back().game - 'a'];
        for (const auto& [key, value] : c.stored) EXPECT_EQ(last.getNumber(key), value) << key;
    }
}

// The obstacle is set up after the opening, because a folder in the file's place would already
// make open() throw. The flush must report the failure by its return value and one line on stderr,
// without an exception.
TEST(FileStore, FailedFlushReturnsFalseAndSaysWhy) {
    struct Case {
        const char* what;
        const char* subdir;  // the store folder under the temporary folder ("" for itself)
        std::function<void(const TempDir&)> sabotage;  // runs after open, before the flush
    };
    const Case cases[] = {
        {"folder is a file", "taken",
         [](const TempDir& t) { writeFile(t.file("taken"), "not a folder"); }},
        {"folder under a file", "taken/orvanel",
         [](const TempDir& t) { writeFile(t.file("taken"), "not a folder"); }},
        {"target is a folder", "",
         [](const TempDir& t) {
             // A folder with a file inside cannot be replaced by renaming a file onto it, so the
             // last step of the save fails after the data was prepared.
             fs::create_directories(t.file("progress.json/inside"));
             writeFile(t.file("progress.json/inside/x"), "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        // An empty `subdir` means the temporary folder itself.
        std::string dir = *c.subdir ? tmp.file(c.subdir) : tmp.path();
        orv::FileStoreService service(dir);
        orv::Store& store = service.open("progress");
        c.sabotage(tmp);
        store.setNumber("lev", 1);

        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.flush());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(dir + "/progress.json"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // No temporary file is left behind.
        for (const auto& entry : fs::recursive_directory_iterator(tmp.path())) {
            EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
        }
    }
}

// Something that is no regular file in the store's place is not read (a FIFO would hang the
// start, a device fill the memory) and not moved: it may not be ours to move.
TEST(FileStore, WhatIsNotARegularFileIsALoudError) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // The device is reached through a symbolic link, so the check has to look at what the link
    // points to and not at the link.
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const std::string target = tmp.file("progress.json");
        c.make(target);
        orv::FileStoreService service(tmp.path());
        // The exception is caught by hand so that its full text can be compared.
        try {
            service.open("progress");
            FAIL() << "expected a PlatformError";
        } catch (const orv::PlatformError& e) {
            EXPECT_EQ(std::string(e.what()),
                      target + ": cannot read the store: not a regular file");
        }
        // The object keeps its name, unlike a damaged regular file, which is renamed.
        EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"progress.json"});
    }
}

// The name becomes part of a path, so separators, dots, spaces, control characters and non-ASCII
// bytes are refused; a dot is refused even in "a.json". Letters, digits, underscores and hyphens
// pass.
TEST(FileStoreService, RefusesNamesThatAreNotPlainFileNames) {
    TempDir tmp;
    orv::FileStoreService service(tmp.path());
    for (const char* bad : {"", ".", "..", "../progress", "a/b", "/etc/passwd", "a.json", "a b",
                            "a\\b", "caf\xc3\xa9", "a\nb"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(service.open(bad), orv::PlatformError);
    }
    for (const char* good : {"progress", "save_1", "Level-10", "x"}) {
        SCOPED_TRACE(good);
        EXPECT_NO_THROW(service.open(good));
    }
    // Nothing was flushed, so even the accepted names leave the folder empty.
    EXPECT_TRUE(filesIn(tmp.path()).empty());
}
