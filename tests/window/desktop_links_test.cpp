/*
 * Tests how web addresses are handed to xdg-open and how the started processes are tracked until
 * they end. The DesktopLinks tests pass in a fake spawner that records argument lists and a fake
 * check for ended pids, so no browser opens. The SpawnProgram tests use the real functions on real
 * programs.
 */
#include "platform/sdl/desktop_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

namespace {

// Records each call, including those that fail. With error set the result has pid -1; otherwise
// pids count up from 100, which the reaping test relies on.
struct FakeSpawner {
    std::vector<std::vector<std::string>> calls;
    int error = 0;
    pid_t nextPid = 100;
    orv::DesktopLinks::Spawn fn() {
        // The function keeps a pointer to this object, so the spawner must outlive the
        // DesktopLinks that holds it; the tests declare it first for that reason.
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            if (error) return orv::SpawnResult{-1, error};
            return orv::SpawnResult{nextPid++, 0};
        };
    }
};

// Treats every child as still running, so running() equals the number of successful spawns.
orv::DesktopLinks::Reaped neverDone() {
    return [](pid_t) { return false; };
}

TEST(DesktopLinks, RefusesEverythingButWebAddresses) {
    const char* refused[] = {"ftp://files.example/x",    "file:///etc/passwd",
                             "javascript:alert(1)",      "",
                             " https://lead.space",      "xhttps://a",
                             "--help https://a.example", "mailto:a@b.example"};
    for (const char* url : refused) {
        FakeSpawner spawner;
        orv::DesktopLinks links(spawner.fn(), neverDone());
        testing::internal::CaptureStderr();
        links.open(url);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(spawner.calls.empty()) << url;
        EXPECT_NE(err.find("refused"), std::string::npos) << url;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << url;
    }
}

TEST(DesktopLinks, PassesTheAddressAsOneArgument) {
    FakeSpawner spawner;
    orv::DesktopLinks links(spawner.fn(), neverDone());
    links.open("http://a.example/");
    // Spaces, the semicolon and $(id) would mean something to a shell. Arriving unchanged in one
    // element shows that the address is neither split nor rewritten.
    links.open("https://b.example/q?x=1&y=2;rm -rf ~ $(id)");
    ASSERT_EQ(spawner.calls.size(), 2u);
    EXPECT_EQ(spawner.calls[0], (std::vector<std::string>{"xdg-open", "http://a.example/"}));
    EXPECT_EQ(spawner.calls[1],
              (std::vector<std::string>{"xdg-open", "https://b.example/q?x=1&y=2;rm -rf ~ $(id)"}));
    EXPECT_EQ(links.running(), 2);
}

TEST(DesktopLinks, TheSchemeCountsInAnyCase) {
    FakeSpawner spawner;
    orv::DesktopLinks links(spawner.fn(), neverDone());
    links.open("HTTPS://a.example/");
    links.open("Http://b.example/");
    ASSERT_EQ(spawner.calls.size(), 2u);
    // Case is ignored only for the check; the address is passed on as it was written.
    EXPECT_EQ(spawner.calls[0], (std::vector<std::string>{"xdg-open", "HTTPS://a.example/"}));
}

TEST(DesktopLinks, MissingOpenerIsOneLine) {
    FakeSpawner spawner;
    spawner.error = ENOENT;
    orv::DesktopLinks links(spawner.fn(), neverDone());
    testing::internal::CaptureStderr();
    links.open("https://a.example/");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("xdg-open is not installed"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    // A failed spawn leaves no child, so nothing may be kept for reaping.
    EXPECT_EQ(links.running(), 0);
}

TEST(DesktopLinks, FinishedChildrenAreReaped) {
    FakeSpawner spawner;
    std::set<pid_t> done;
    orv::DesktopLinks links(spawner.fn(), [&](pid_t p) { return done.count(p) > 0; });
    links.open("https://a.example/");  // pid 100
    links.open("https://b.example/");  // pid 101
    // The later child ends first, so reaping must go by pid and not by starting order.
    done.insert(101);
    links.reap();
    EXPECT_EQ(links.running(), 1);
    done.insert(100);
    links.reap();
    EXPECT_EQ(links.running(), 0);
}

TEST(SpawnProgram, StartsFromThePathAndIsReaped) {
    orv::SpawnResult r = orv::spawnProgram({"true"});
    ASSERT_EQ(r.error, 0);
    ASSERT_GT(r.pid, 0);
    bool reaped = false;
    // The child needs a moment to end, so this polls up to 500 times, 10 ms apart: about 5 seconds
    // before the test fails.
    for (int i = 0; i < 500 && !reaped; ++i) {
        reaped = orv::DesktopLinks::reapIfDone(r.pid);
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(reaped);
}

TEST(SpawnProgram, MissingProgramIsReportedNotStarted) {
    // The error has to come back from the call itself, not as the exit code of a child that
    // started and then failed.
    orv::SpawnResult r = orv::spawnProgram({"orvanel-no-such-program"});
    EXPECT_EQ(r.error, ENOENT);
    EXPECT_EQ(r.pid, -1);
}

}  // namespace
