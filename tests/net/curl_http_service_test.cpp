/*
 * Tests the HTTP download service against a local server process. get() starts a download and
 * returns an id, a worker does the transfer, and the callback runs only when the test calls
 * poll(), on the thread that calls it. The tests therefore pump poll() until a result arrives or a
 * time bound passes. A table covers the outcome of single downloads; the later tests cover
 * delivery, the pending count, cancelling, starting downloads from a callback, and destruction
 * while transfers are running.
 */
#include "platform/net/curl_http_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/errors.h"
#include "platform/scheduler.h"
#include "test_http_server.h"

namespace {

using orv::HttpResult;
using orv::net::CurlHttpService;
using orv::test::TestHttpServer;
using Clock = std::chrono::steady_clock;

constexpr long kTimeoutMs = 2000;
constexpr int64_t kMaxBytes = 4096;

// Calls poll() until `until` holds or `bound` of real time has passed.
template <typename Pred>
bool pumpUntil(CurlHttpService& http, Pred until, std::chrono::milliseconds bound) {
    const auto end = Clock::now() + bound;
    for (;;) {
        // Polls and checks before looking at the clock, so there is at least one poll even with a
        // bound of zero, and a result that arrives with the last poll still counts.
        http.poll();
        if (until()) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// One download from start to delivered result.
std::optional<HttpResult> fetch(CurlHttpService& http, const std::string& url) {
    std::optional<HttpResult> got;
    http.get(url, [&](HttpResult r) { got = std::move(r); });
    pumpUntil(
        http, [&] { return got.has_value(); }, std::chrono::seconds(10));
    // The outcome of pumpUntil is not needed: if nothing was delivered in 10 seconds, the optional
    // is still empty and the caller's ASSERT reports it.
    return got;
}

class Downloads : public ::testing::Test {
  protected:
    // gtest calls this once per suite, not per test, so the tests of a suite share one server
    // process. DownloadCases inherits it but is a suite of its own, and gets its own server.
    static void SetUpTestSuite() { server_ = std::make_unique<TestHttpServer>(); }
    static void TearDownTestSuite() { server_.reset(); }
    static std::string url(const std::string& path) { return server_->url(path); }
    static inline std::unique_ptr<TestHttpServer> server_;
};

// One download and its expected outcome. The limits are part of each case, so that NeverAnswers
// can time out after 300 ms and EndlessBody can have 30 s, too long for a timeout to be what ends
// it.
struct Case {
    const char* name;
    const char* path;
    long timeoutMs;
    int64_t maxBytes;
    bool ok;
    long status;
    const char* error;
    size_t bodySize;
};

// gtest prints a parameter through this operator; without it, a failing case would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

class DownloadCases : public Downloads, public ::testing::WithParamInterface<Case> {};

TEST_P(DownloadCases, GivesTheExpectedResult) {
    const Case& c = GetParam();
    CurlHttpService http(c.timeoutMs, c.maxBytes);
    auto r = fetch(http, url(c.path));
    ASSERT_TRUE(r) << "no result delivered for " << c.path;
    EXPECT_EQ(r->ok, c.ok) << r->error;
    // A failure keeps the status of the last response: 302 for a refused redirect, 200 for a body
    // over the cap, and 0 when no response came at all.
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->error, c.error);
    // Every failing case expects size 0, so a partly received body must not be handed over, even
    // where the status is 200.
    EXPECT_EQ(r->body.size(), c.bodySize);
    EXPECT_EQ(http.pending(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Routes, DownloadCases, ::testing::Values(
    Case{"Good",                 "/good",                     kTimeoutMs, kMaxBytes, true,  200, "",                         31},
    Case{"EmptyBodyIsAFailure",  "/empty",                    kTimeoutMs, kMaxBytes, false, 200, "empty body",               0},
    Case{"NotFound",             "/missing",                  kTimeoutMs, kMaxBytes, false, 404, "HTTP 404",                 0},
    Case{"NeverAnswers",         "/slow",                     300,        kMaxBytes, false, 0,   "timed out",                0},
    Case{"ExactlyTheCap",        "/big?n=4096",               kTimeoutMs, kMaxBytes, true,  200, "",                         4096},
    Case{"AnnouncedOverTheCap",  "/big?n=4097",               kTimeoutMs, kMaxBytes, false, 200, "larger than the size cap", 0},
    Case{"ArrivesOverTheCap",    "/unannounced?n=100000",     kTimeoutMs, kMaxBytes, false, 200, "larger than the size cap", 0},
    // The server would send for 20 s: only a cap enforced while receiving ends this in time.
    Case{"EndlessBody",          "/endless",                  30000,      kMaxBytes, false, 200, "larger than the size cap", 0},
    Case{"Truncated",            "/truncated",                kTimeoutMs, kMaxBytes, false, 200, "truncated",                0},
    Case{"FiveRedirects",        "/redirect?n=4",             kTimeoutMs, kMaxBytes, true,  200, "",                         31},
    Case{"SixRedirects",         "/redirect?n=5",             kTimeoutMs, kMaxBytes, false, 302, "too many redirects",       0},
    Case{"RedirectToFile",       "/redirect-to?url=file:///etc/passwd", kTimeoutMs, kMaxBytes, false, 302, "unsupported address", 0},
    Case{"RedirectToFtp",        "/redirect-to?url=ftp://127.0.0.1/x",  kTimeoutMs, kMaxBytes, false, 302, "unsupported address", 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DownloadFailures, RefusedConnection) {
    // Must live until the fetch is done, because it keeps the port taken and refusing.
    orv::test::ClosedPort closed;
    CurlHttpService http(kTimeoutMs, kMaxBytes);
    auto r = fetch(http, "http://127.0.0.1:" + std::to_string(closed.port()) + "/good");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_EQ(r->error, "connection refused");
}

TEST(DownloadFailures, OnlyHttpAddressesAreFetched) {
    CurlHttpService http(kTimeoutMs, kMaxBytes);
    // The schemes are matched whole: httpx begins with http but is refused, and so is a good
    // address with a space in front.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/level", "level12.mod", "",
                                " http://127.0.0.1/", "httpx://127.0.0.1/"}) {
        SCOPED_TRACE(address);
        std::optional<HttpResult> got;
        http.get(address, [&](HttpResult r) { got = std::move(r); });
        // Even a failure known at once waits for poll(), so a caller can store the id from get()
        // before its callback can run.
        EXPECT_FALSE(got) << "delivered inside get()";
        http.poll();
        ASSERT_TRUE(got) << "not delivered at the next poll";
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->error, "unsupported address");
    }
}

TEST(DownloadFailures, LimitsMustBePositive) {
    EXPECT_THROW(CurlHttpService(0, kMaxBytes), orv::PlatformError);
    EXPECT_THROW(CurlHttpService(kTimeoutMs, 0), orv::PlatformError);
}

TEST_F(Downloads, DeliversOnlyFromPollOnThePollingThread) {
    CurlHttpService http(kTimeoutMs, kMaxBytes);
    std::optional<std::thread::id> ranOn;
    http.get(url("/good"), [&](HttpResult r) {
        EXPECT_TRUE(r.ok);
        ranOn = std::this_thread::get_id();
    });
    // Long enough for the download to finish on the worker; still nothing without poll().
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(ranOn);
    // The download still counts as pending, since the count falls on delivery and not when the
    // transfer ends.
    EXPECT_EQ(http.pending(), 1);
    ASSERT_TRUE(pumpUntil(
        http, [&] { return ranOn.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(*ranOn, std::this_thread::get_id());
    EXPECT_EQ(http.pending(), 0);
}

TEST_F(Downloads, SchedulerDeliversThroughItsPollHook) {
    CurlHttpService http(kTimeoutMs, kMaxBytes);
    orv::Scheduler scheduler;
    scheduler.setPoll([&] { http.poll(); });
    std::optional<HttpResult> got;
    http.get(url("/good"), [&](HttpResult r) { got = std::move(r); });
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!got && Clock::now() < end) {
        // The test never calls http.poll() itself, so a result can arrive only through the hook.
        // 1000 / 30 is integer division and gives 33.
        scheduler.advance(1000 / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
}

TEST_F(Downloads, PendingCountsStartedAndUndelivered) {
    CurlHttpService http(kTimeoutMs, kMaxBytes);
    int delivered = 0;
    for (int i = 0; i < 3; ++i) http.get(url("/good"), [&](HttpResult) { ++delivered; });
    // An address that will be refused counts like the others until its failure is delivered. No
    // poll has run yet, so the count of 4 does not depend on how fast the server answers.
    http.get("ftp://127.0.0.1/x", [&](HttpResult) { ++delivered; });
    EXPECT_EQ(http.pending(), 4);
    ASSERT_TRUE(pumpUntil(
        http, [&] { return delivered == 4; }, std::chrono::seconds(10)));
    EXPECT_EQ(http.pending(), 0);
}

TEST_F(Downloads, CancelledDownloadIsNeverDelivered) {
    CurlHttpService http(kTimeoutMs, kMaxBytes);
    bool slowRan = false;
    bool goodRan = false;
    const int slow = http.get(url("/slow"), [&](HttpResult) { slowRan = true; });
    const int good = http.get(url("/good"), [&](HttpResult) { goodRan = true; });
    EXPECT_NE(slow, good);
    http.cancel(slow);
    // Cancelling lowers the count at once, without a poll.
    EXPECT_EQ(http.pending(), 1);
    ASSERT_TRUE(pumpUntil(
        http, [&] { return goodRan; }, std::chrono::seconds(10)));
    // Well past the timeout: the cancelled one would have failed and been delivered by now.
    pumpUntil(
        http, [] { return false; }, std::chrono::milliseconds(kTimeoutMs + 500));
    EXPECT_FALSE(slowRan);
    EXPECT_EQ(http.pending(), 0);
}

TEST_F(Downloads, CancelAfterFinishingBeforeDelivery) {
    CurlHttpService http(kTimeoutMs, kMaxBytes);
    bool ran = false;
    const int id = http.get(url("/good"), [&](HttpResult) { ran = true; });
    // Gives the worker time to finish, so that cancel meets a result that is ready but not yet
    // delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    http.cancel(id);
    http.cancel(id);       // twice: nothing more happens
    http.cancel(id + 99);  // unknown id: nothing happens
    http.poll();
    EXPECT_FALSE(ran);
    EXPECT_EQ(http.pending(), 0);
}

TEST_F(Downloads, DoneMayStartAndCancelDownloads) {
    CurlHttpService http(kTimeoutMs, kMaxBytes);
    bool secondRan = false;
    bool otherRan = false;
    // Declared before the first get() because that callback captures it by reference. It holds the
    // real id by the time it is read, since callbacks run from poll() and not inside get().
    int other = 0;
    http.get("ftp://first", [&](HttpResult) {
        http.get(url("/good"), [&](HttpResult r) { secondRan = r.ok; });
        http.cancel(other);
    });
    other = http.get("ftp://other", [&](HttpResult) { otherRan = true; });
    ASSERT_TRUE(pumpUntil(
        http, [&] { return secondRan; }, std::chrono::seconds(10)));
    // Both ftp failures are ready for the same poll, so a cancel made inside one callback must
    // also stop a delivery that is due later in that poll.
    EXPECT_FALSE(otherRan);
}

TEST_F(Downloads, DestroyingWithTransfersInFlightStopsAtOnce) {
    bool ran = false;
    const auto start = Clock::now();
    {
        // With a timeout of 30 s, the transfers cannot end by timing out within the 10 s allowed
        // below.
        CurlHttpService http(30000, kMaxBytes);
        for (int i = 0; i < 3; ++i) http.get(url("/slow"), [&](HttpResult) { ran = true; });
        http.get(url("/endless"), [&](HttpResult) { ran = true; });
        // Lets the worker get the transfers going, so that the destructor meets running ones and
        // not just queued ones.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(ran);
    // A join that waited for the transfers would take the server's 20 s stall.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
