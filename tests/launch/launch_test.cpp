// The game's command line end to end: exit codes and messages for bad files, and the store a
// headless run uses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/store/temp_dir.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The code stays -1 when the game could not be started or was ended by a signal, so neither can
// pass for a real exit code, which is never negative.
struct GameRun {
    int code = -1;
    std::string err;
};

// Runs the game with `args`, the environment changed by `env`, stderr kept.
GameRun play(const TempDir& tmp, const std::vector<std::string>& args,
             const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> argv{GAME};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers lead into the strings of `argv`, so they are taken only once that vector is
    // complete: a later insertion could move the strings. The list must end in a null pointer, as
    // must the environment below.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        // An inherited variable that `env` also sets is left out, or the game would get the name
        // twice and might read the old value.
        if (!env.count(kv.substr(0, kv.find('=')))) envText.push_back(kv);
    }
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<char*> cenv;
    for (auto& e : envText) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    const std::string errPath = tmp.file(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Stderr goes to a file rather than a pipe, so the game cannot block on a full pipe while
    // waitpid waits for it to end.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    GameRun r;
    pid_t pid = 0;
    int rc = posix_spawn(&pid, GAME, &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0) << "cannot start " << GAME;
    // posix_spawn returns its error number, and `pid` names a child only when that is 0, so there
    // is nothing to wait for here.
    if (rc != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    // A game ended by a signal has no exit status; -1 makes a crash fail the comparison with the
    // expected code.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(errPath);
    // Removed so that the folder holds only what the test and the game put there.
    fs::remove(errPath);
    return r;
}

// The shipped settings with one text replaced.
std::string settingsWith(const std::string& from, const std::string& to) {
    std::string s = readFile(CONTENT "/settings.json");
    // Replaces the first occurrence only. `from` must occur in the shipped settings: otherwise
    // find gives npos and replace throws std::out_of_range, which fails the test instead of
    // running the game with unchanged settings.
    s.replace(s.find(from), from.size(), to);
    return s;
}

TEST(Launch, BadFilesExitWithTheirMessageOnly) {
    TempDir tmp;
    const std::string script = tmp.file("ok.txt");
    writeFile(script, "expect page loading\n");
    const std::string settings = tmp.file("settings.json");
    // A content folder with copies of shipped files but no stage.json, which the frame rate case
    // writes itself.
    fs::create_directories(tmp.file("content"));
    for (const char* f : {"shell.json", "sounds.json", "fonts.json"})
        fs::copy_file(std::string(CONTENT) + "/" + f, tmp.file("content/") + f);
    fs::create_directories(tmp.file("content/rooms"));
    for (const char* f : {"rooms/level1.json", "rooms/level2.json"})
        fs::copy_file(std::string(CONTENT) + "/" + f, tmp.file("content/") + f);
    fs::create_directories(tmp.file("folder"));
    // Opening a FIFO for reading normally blocks until a writer comes, so a game that opened it
    // without checking the file type would hang here.
    ASSERT_EQ(mkfifo(tmp.file("fifo").c_str(), 0600), 0);

    // `prepare` runs right before the case's own game run, which lets two cases write different
    // faults to the same settings path.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> args;
        int code;
        std::string err;  // the one line on stderr, perhaps after a prefix
    };
    const std::vector<std::string> headless{"--headless", "--store", tmp.file("store")};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = headless;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    const std::string stage = readFile(CONTENT "/stage.json");
    // Bad settings or content must exit with 3, a bad script with 2. The numbers 30 and 4 in the
    // expected messages are line numbers in files made from the shipped settings and stage, so
    // moving those lines there means changing them here too. 1e309 is well-formed JSON but lies
    // above the largest double, about 1.8e308.
    const Case cases[] = {
        {"settings with a number past a double",
         [&] { writeFile(settings, settingsWith("67108864", "1e309")); },
         with({"--script", script, "--settings", settings}), 3,
         "orvanel: " + settings + ":30: number 1e309 is out of range (in http.maxBytes)\n"},
        {"settings without a key",
         [&] { writeFile(settings, settingsWith("\"rate\":", "\"rating\":")); },
         with({"--script", script, "--settings", settings}), 3,
         "orvanel: " + settings + ": links.rate: missing\n"},
        {"settings that are a FIFO", [] {},
         with({"--script", script, "--settings", tmp.file("fifo")}), 3,
         "orvanel: " + tmp.file("fifo") + ": cannot read the settings: not a regular file\n"},
        {"content with a frame rate past the limit",
         [&] {
             std::string s = stage;
             // 9 is the length of the replaced text, from its opening quote through 30. The new
             // value is still a valid JSON number, so it is the range check that must refuse it.
             s.replace(s.find("\"fps\": 30"), 9, "\"fps\": 1e9");
             writeFile(tmp.file("content/stage.json"), s);
         },
         with({"--script", script, "--content", tmp.file("content"), "--settings",
               CONTENT "/settings.json"}),
         3,
         "orvanel: content error: " + tmp.file("content") +
             "/stage.json:4: \"fps\" must be from 1 to 120\n"},
        {"a script that is a folder", [] {}, with({"--script", tmp.file("folder")}), 2,
         tmp.file("folder") + ": cannot read the script: not a regular file\n"},
        {"a script that is a device", [] {}, with({"--script", "/dev/zero"}), 2,
         "/dev/zero: cannot read the script: not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        std::vector<std::string> args = c.args;
        // Cases that don't bring their own content folder run with the shipped content, so that
        // only the file under test is bad.
        if (std::find(args.begin(), args.end(), "--content") == args.end()) {
            args.push_back("--content");
            args.push_back(CONTENT);
        }
        GameRun r = play(tmp, args);
        EXPECT_EQ(r.code, c.code);
        // A substring match lets a prefix stand before the message; the newline count below then
        // rules out any further line.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;  // no usage text
    }
}

// A scripted play without --store neither reads nor writes the player's own progress: the
// walkthrough of a fresh game holds with a player store full of progress, which stays as it
// was, and the run's own store is gone afterwards.
TEST(Launch, HeadlessWithoutAStoreLeavesThePlayersProgressAlone) {
    TempDir tmp;
    // This lies under the folder given as XDG_DATA_HOME below, so it stands in for the player's
    // real store.
    const std::string players = tmp.file("data/orvanel/Vantry.json");
    fs::create_directories(tmp.file("data/orvanel"));
    const std::string progress = R"({"selectCnt": 16, "timeCount1": 500, "gameScore1": 10000})";
    writeFile(players, progress);
    fs::create_directories(tmp.file("tmp"));
    // No --store is passed. Both variables point into the test's folder, so what the run writes to
    // the player's data or the temporary folder shows up in the checks below.
    GameRun r = play(tmp,
                     {"--headless", "--script", WALKTHROUGHS "/level1.txt", "--random", "zero",
                      "--content", CONTENT, "--settings", CONTENT "/settings.json"},
                     {{"XDG_DATA_HOME", tmp.file("data")}, {"TMPDIR", tmp.file("tmp")}});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(players), progress);
    // Exactly one entry means that no second file, such as a backup, appeared beside the player's.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.file("data/orvanel")), {}), 1);
    // Holds only if the run cleaned up after itself; play keeps its stderr file one level higher,
    // so that file cannot disturb this check.
    EXPECT_TRUE(fs::is_empty(tmp.file("tmp")));
}

}  // namespace
