// What must never become a level: modules that do not verify, and downloads that fail. The
// page keeps its loader, nothing of the module runs, the log gets one line, and the options
// panel still leads away.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/modules/module_format.h"
#include "platform/modules/module_writer.h"
#include "tests/remote/remote_shell.h"

namespace {

using orv::modules::kHeaderSize;

// Shares the check for modules and downloads whose failure text is known in full. It can be called
// repeatedly in one test because it ends by leaving the level page.
class RemoteRefusal : public RemoteShell {
  protected:
    // Hosts level 12 from the current address; the page must then show the failure.
    void expectRefused(const std::string& reason) {
        // Capturing starts before the visit and the comparison is exact, so a second log line or a
        // missing one fails as well.
        testing::internal::CaptureStderr();
        h.enterLevel(12);
        waitDownloads();
        // One more second gives a wrongly started level clock time to count; timeCount must still
        // be 0 afterwards.
        h.wait(1000);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "orvanel: level 12: " + reason + "\n");
        EXPECT_TRUE(h.at("loader_mc").visible);
        EXPECT_EQ(host().numChildren(), 0);
        EXPECT_EQ(m().tId[12], 0);
        EXPECT_EQ(m().timeCount[12], 0);
        EXPECT_FALSE(moduleCodeRan()) << "code of a refused module ran";
        leaveThroughOptions();
    }
};

// Works on its own copy, so one good module can feed many cases. An offset past the end throws
// instead of writing outside the file.
Bytes flipped(Bytes file, size_t at) {
    file.at(at) ^= 0x01;
    return file;
}

TEST_F(RemoteRefusal, ModulesThatDoNotVerifyNeverRun) {
    const Bytes good = module(12);
    const size_t n = good.size();
    // Byte 8 holds the version, which is 1 in a good module: flipping its lowest bit gives the 0
    // of one case, and writing 2 gives the other.
    Bytes otherVersion = good;
    otherVersion[8] = 2;
    Bytes tooLarge = good;
    // The cap set up by the fixture is the module's size plus 4096, so 8192 extra bytes exceed it
    // by 4096.
    tooLarge.resize(n + 8192);
    struct Case {
        const char* name;
        Bytes file;
        std::string reason;
    };
    // The reasons also pin the order of the checks. Magic and version are reported before the
    // signature, and the signature before the level: a flipped bit in the level field fails as a
    // bad signature, while the module for level 13, properly signed, gets as far as the level
    // comparison.
    const Case cases[] = {
        {"a bit flipped in the magic", flipped(good, 3), "not a level module"},
        {"a bit flipped in the version", flipped(good, 8), "unsupported module version 0"},
        {"a bit flipped in the signature", flipped(good, 40), "signature does not verify"},
        {"a bit flipped in the level", flipped(good, 74), "signature does not verify"},
        {"a bit flipped in the length", flipped(good, 80), "signature does not verify"},
        {"a bit flipped in the payload's first byte", flipped(good, kHeaderSize),
         "signature does not verify"},
        {"a bit flipped mid-payload", flipped(good, n / 2), "signature does not verify"},
        {"a bit flipped in the last byte", flipped(good, n - 1), "signature does not verify"},
        {"signed by another key",
         orv::modules::buildModule(library, 12, orv::modules::generateKeyPair().secretKey),
         "signature does not verify"},
        {"truncated", Bytes(good.begin(), good.end() - 100), "signature does not verify"},
        {"another format version", otherVersion, "unsupported module version 2"},
        {"a module for another level", module(13), "module is for level 13, not 12"},
        {"over the size cap", tooLarge, "larger than the size cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve(12, c.file);
        expectRefused(c.reason);
    }
}

TEST_F(RemoteRefusal, FailedDownloadsLeaveTheLoaderShown) {
    // Must live until the loop ends, as its port number is what the refused connection case dials.
    orv::test::ClosedPort closed;
    struct Case {
        const char* name;
        std::string address;
        std::string reason;
    };
    const Case cases[] = {
        {"no such file", addressUnder("missing/", 12), "HTTP 404"},
        {"a refused connection",
         "http://127.0.0.1:" + std::to_string(closed.port()) + "/games/orvanel/level12.orvlevel",
         "connection refused"},
        {"a server that never answers", addressUnder("stall/", 12), "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overrides the address directly and serves no file, so each failure comes from the
        // download itself, before there is a module to verify.
        m().URLArray[12] = c.address;
        expectRefused(c.reason);
    }
}

// Verified, but no level comes of it: the page shows the failure all the same.
TEST_F(RemoteRefusal, SignedModulesWithoutALevelLibraryHostNothing) {
    // An unreadable path gives an empty result here, not an exception; the assertion below turns
    // that into a failure before an empty payload could pass for a broken library.
    auto bytesOf = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    const Bytes noEntry = bytesOf(LIBRARY_WITHOUT_ENTRY);
    const Bytes throwing = bytesOf(LIBRARY_WHOSE_ENTRY_THROWS);
    ASSERT_FALSE(noEntry.empty() || throwing.empty());
    struct Case {
        const char* name;
        Bytes payload;
        const char* reason;
    };
    const Case cases[] = {
        {"a payload that is no library", Bytes(4096, 0x5a), "its library does not load: "},
        {"a library without the entry point", noEntry, "its library does not load: "},
        {"an entry point that throws an int", throwing,
         "its entry point failed: it threw something that is not an exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Signed with the key the shell is set to accept, so the refusal has to come from loading
        // the library or calling its entry point.
        serve(12, orv::modules::buildModule(c.payload, 12, key.secretKey));
        testing::internal::CaptureStderr();
        h.enterLevel(12);
        waitDownloads();
        const std::string log = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 matches only at the start of the log. This leaves
        // room for more text after the reason, and the newline count then holds the log to a
        // single line.
        EXPECT_EQ(log.rfind(std::string("orvanel: level 12: ") + c.reason, 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_TRUE(h.at("loader_mc").visible);
        EXPECT_EQ(host().numChildren(), 0);
        EXPECT_EQ(m().tId[12], 0);
        leaveThroughOptions();
    }
}

TEST_F(RemoteRefusal, ThePlaceholderKeyVerifiesNothing) {
    serve(12, module(12));
    // The module is properly signed and only the configured key changes. SetUp has already run, so
    // this relies on the key being read from the settings during the visit.
    h.settings.modulePublicKey = std::string(64, '0');
    expectRefused("signature does not verify");
}

}  // namespace
