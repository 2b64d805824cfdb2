// Two games on one store folder, each its own process: neither loses the other's progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/store/file_store_service.h"
#include "tests/store/temp_dir.h"

namespace {

// A running progress_game_child, answering each command with a line.
class Game {
  public:
    explicit Game(const std::string& dir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            execl(PROGRESS_GAME_CHILD, PROGRESS_GAME_CHILD, dir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
        started_ = reply() == "ok";
    }
    ~Game() {
        if (to_) fclose(to_);
        if (from_) fclose(from_);
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    bool started() const { return started_; }

    // Sends one command and waits for its answer.
    std::string send(const std::string& command) {
        std::fputs((command + "\n").c_str(), to_);
        std::fflush(to_);
        return reply();
    }

  private:
    std::string reply() {
        char line[256];
        if (!from_ || !std::fgets(line, sizeof line, from_)) return "(no answer)";
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }

    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    bool started_ = false;
};

std::optional<double> stored(const std::string& dir, const std::string& key) {
    return orv::FileStoreService(dir).open("Vantry").getNumber(key);
}

TEST(ProgressSharing, TwoGamesOnOneStoreKeepEachOthersProgress) {
    TempDir tmp;
    Game b(tmp.path());  // B reads the store first ...
    Game a(tmp.path());
    ASSERT_TRUE(a.started() && b.started());
    // ... A completes level 1 (30 s) and saves ...
    ASSERT_EQ(a.send("clock 1 30"), "ok");
    ASSERT_EQ(a.send("save 1"), "ok");
    // ... then B, whose level-1 clock had counted 12 s unfinished, completes level 2 (40 s).
    ASSERT_EQ(b.send("clock 1 12"), "ok");
    ASSERT_EQ(b.send("clock 2 40"), "ok");
    ASSERT_EQ(b.send("save 2"), "ok");
    EXPECT_EQ(stored(tmp.path(), "timeCount1"), 30.0);  // stored first, so it stays
    EXPECT_EQ(stored(tmp.path(), "timeCount2"), 40.0);
    EXPECT_EQ(stored(tmp.path(), "selectCnt"), 15.0);
}

TEST(ProgressSharing, TheLargerOpenLevelCountStays) {
    TempDir tmp;
    Game a(tmp.path());
    Game b(tmp.path());
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(a.send("clock 15 50"), "ok");
    ASSERT_EQ(a.send("save 15"), "ok");  // opens the sixteenth entry
    ASSERT_EQ(b.send("clock 3 20"), "ok");
    ASSERT_EQ(b.send("save 3"), "ok");  // B would store 15
    EXPECT_EQ(stored(tmp.path(), "selectCnt"), 16.0);
    EXPECT_EQ(stored(tmp.path(), "timeCount15"), 50.0);
    EXPECT_EQ(stored(tmp.path(), "timeCount3"), 20.0);
}

}  // namespace
