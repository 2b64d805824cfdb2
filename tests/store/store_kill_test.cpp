// A store flushed in a loop by another process, killed at random moments: after every kill the
// file on disk must be a whole store, never a mix of two flushes or a cut-short file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 50;  // keys k0..k49, as the child writes them

// Starts the flushing child on `dir`; returns its pid once it has opened the store, or -1.
pid_t startChild(const std::string& dir) {
    int out[2];
    if (pipe(out) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(STORE_FLUSH_CHILD, STORE_FLUSH_CHILD, dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    pollfd ready{out[0], POLLIN, 0};
    char c = 0;
    bool opened = pid > 0 && poll(&ready, 1, 10000) == 1 && read(out[0], &c, 1) == 1;
    close(out[0]);
    if (!opened && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// The value every key holds in a whole store, or a failure describing what is wrong.
testing::AssertionResult wholeStoreValue(const std::string& text, long long& value) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return testing::AssertionFailure() << "not a JSON object: [" << text << "]";
    }
    if (doc.size() != kKeys) return testing::AssertionFailure() << doc.size() << " keys: " << text;
    for (int k = 0; k < kKeys; ++k) {
        auto it = doc.find("k" + std::to_string(k));
        if (it == doc.end() || !it->is_number_integer()) {
            return testing::AssertionFailure() << "k" << k << " missing or not whole: " << text;
        }
        long long v = it->get<long long>();
        if (k == 0) value = v;
        if (v != value) return testing::AssertionFailure() << "mixed values: " << text;
    }
    return testing::AssertionSuccess();
}

}  // namespace

TEST(StoreKill, FileIsAlwaysAWholeStore) {
    TempDir tmp;
    const std::string target = tmp.file("progress.json");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);

    long long last = 0;
    int kills = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 0; round < 200 && std::chrono::steady_clock::now() < deadline; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = startChild(tmp.path());
        ASSERT_GT(pid, 0) << "the flushing child did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself (a flush failed?), status " << status;
        ++kills;

        if (!fs::exists(target)) {
            // Only before anything was ever written.
            ASSERT_EQ(last, 0) << "the store vanished after holding " << last;
            continue;
        }
        long long value = 0;
        ASSERT_TRUE(wholeStoreValue(readFile(target), value));
        // Each child continues from what is on disk, so the value never goes back.
        ASSERT_GE(value, last);
        last = value;
    }
    for (const auto& entry : fs::directory_iterator(tmp.path())) {
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    EXPECT_GE(kills, 50);
    EXPECT_GT(last, kills / 2) << "too few flushes landed for the test to mean much";
    RecordProperty("flushes", static_cast<int>(last));
}
