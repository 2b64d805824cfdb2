/*
 * Writes settings files to a temporary folder, loads them with orv::loadSettings and checks either
 * the fields of the result or the exact place and reason in the SettingsError. Most cases start
 * from goodSettings(), a complete and valid document, and spoil one thing in it, as a JSON value
 * or as raw text. Wrong values are reported by their key and broken text by its line as well. The
 * last test covers paths that can't be read as a settings file at all.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/errors.h"
#include "platform/settings/settings_loader.h"

using nlohmann::json;

namespace {

// A settings file in a folder of its own, removed at the end.
class SettingsFile : public testing::Test {
  protected:
    // mkdtemp overwrites the six X's in place, so the name has to be a writable array and not a
    // string literal. Each test gets a fresh folder, so files from one test can't reach another.
    void SetUp() override {
        char name[] = "/tmp/orv-settings-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        path_ = dir_ + "/settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a load reads it. Each call replaces the previous file.
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    // The SettingsError message loading the file gives, or "" when it loads.
    std::string loadError() { return loadError(path_); }
    // Takes any path, for files not made by write(). Only SettingsError is turned into text;
    // another exception goes on to the test and fails it.
    static std::string loadError(const std::string& path) {
        try {
            orv::loadSettings(path);
        } catch (const orv::SettingsError& e) {
            return e.what();
        }
        return "";
    }

    std::string dir_, path_;
};

json goodSettings() {
    json walkthrough = json::object();
    for (int level = 1; level <= 15; ++level) {
        walkthrough[std::to_string(level)] = "https://example.com/w/" + std::to_string(level);
    }
    return json{
        {"ads",
         {{"appId", "app-1"},
          {"banner", "ban-2"},
          {"interstitial", "int-3"},
          {"video", "vid-4"},
          {"readyDelayMs", 1500}}},
        {"levelServer", "http://127.0.0.1:9000/levels"},
        {"modulePublicKey", "0123456789abcdefABCDEF0123456789abcdef0123456789abcdef0123456789"},
        {"http", {{"timeoutMs", 1234}, {"maxBytes", 500000000}}},
        {"links",
         {{"rate", "https://example.com/rate"},
          {"moreGames", "HTTP://example.com/more?x=1"},
          {"social", "http://example.org/social#top"},
          {"walkthrough", walkthrough}}},
    };
}

}  // namespace

// Also covers comments before and after the object, and an upper-case scheme, which is kept as
// written.
TEST_F(SettingsFile, GoodFileLoadsEveryField) {
    write("// a comment at the top\n" + goodSettings().dump(2) + "\n/* and one at the end */\n");
    orv::Settings s = orv::loadSettings(path_);
    EXPECT_EQ(s.appId, "app-1");
    EXPECT_EQ(s.bannerId, "ban-2");
    EXPECT_EQ(s.interstitialId, "int-3");
    EXPECT_EQ(s.videoId, "vid-4");
    EXPECT_EQ(s.adReadyDelayMs, 1500);
    EXPECT_EQ(s.levelServer, "http://127.0.0.1:9000/levels/");  // the '/' is added
    EXPECT_EQ(s.modulePublicKey,
              "0123456789abcdefABCDEF0123456789abcdef0123456789abcdef0123456789");
    EXPECT_EQ(s.httpTimeoutMs, 1234);
    EXPECT_EQ(s.httpMaxBytes, 500000000);
    EXPECT_EQ(s.rateLink, "https://example.com/rate");
    EXPECT_EQ(s.moreGamesLink, "HTTP://example.com/more?x=1");
    EXPECT_EQ(s.socialLink, "http://example.org/social#top");
    ASSERT_EQ(s.walkthroughLinks.size(), 15u);
    for (int level = 1; level <= 15; ++level) {
        EXPECT_EQ(s.walkthroughLinks.at(level), "https://example.com/w/" + std::to_string(level));
    }
}

// The slash is added only where it is missing, so this address must not end in two.
TEST_F(SettingsFile, LevelServerWithSlashIsKeptAsItIs) {
    json j = goodSettings();
    j["levelServer"] = "https://levels.example.com/";
    write(j.dump());
    EXPECT_EQ(orv::loadSettings(path_).levelServer, "https://levels.example.com/");
}

// Checks the settings file named by the build's SHIPPED_SETTINGS, so a change to its server
// address has to be made here too.
TEST(ShippedSettings, Load) {
    orv::Settings s = orv::loadSettings(SHIPPED_SETTINGS);
    EXPECT_EQ(s.levelServer, "http://127.0.0.1:8765/");
    EXPECT_EQ(s.modulePublicKey.size(), 64u);
    EXPECT_EQ(s.walkthroughLinks.size(), 15u);
    EXPECT_GT(s.httpTimeoutMs, 0);
}

TEST_F(SettingsFile, BadValuesNameTheKey) {
    struct Case {
        // Changes a good document in one place; it may also replace the whole document, as the
        // array case does.
        std::function<void(json&)> spoil;
        // Compared as a beginning, so a row can stop early, as "expected a whole" does.
        std::string expected;  // what the message says after "<file>: "
    };
    // One digit short of a key. Adding "g" gives the right length with a character that isn't hex,
    // and adding "aa" gives 65, one too many, so length and alphabet are tested apart.
    const std::string key63(63, 'a');
    // Number rows sit at the edges of the types: 2147483648 is one more than a 32-bit int holds,
    // and 18446744073709551615 fits only an unsigned 64-bit one, so a loader that narrowed before
    // comparing could accept a wrapped value. For maxBytes the limit is lower, 1073741824.
    // Walkthrough keys are compared as text: "07" is refused although it reads as 7.
    const Case cases[] = {
        {[](json& j) { j = json::array(); }, "expected a JSON object at the top"},
        {[](json& j) { j.erase("ads"); }, "ads: missing"},
        {[](json& j) { j["ads"] = "none"; }, "ads: expected an object"},
        {[](json& j) { j["ads"].erase("video"); }, "ads.video: missing"},
        {[](json& j) { j["ads"]["banner"] = 7; }, "ads.banner: expected a string"},
        {[](json& j) { j["ads"]["readyDelayMs"] = "2000"; }, "ads.readyDelayMs: expected a whole"},
        {[](json& j) { j["ads"]["readyDelayMs"] = -1; }, "ads.readyDelayMs: must be at least 0"},
        {[](json& j) { j.erase("levelServer"); }, "levelServer: missing"},
        {[](json& j) { j["levelServer"] = "ftp://127.0.0.1/"; }, "levelServer: not an http(s)"},
        {[](json& j) { j["levelServer"] = "http://"; }, "levelServer: not an http(s)"},
        {[](json& j) { j["levelServer"] = "127.0.0.1:8765"; }, "levelServer: not an http(s)"},
        {[](json& j) { j["levelServer"] = ""; }, "levelServer: not an http(s)"},
        {[](json& j) { j.erase("modulePublicKey"); }, "modulePublicKey: missing"},
        {[&](json& j) { j["modulePublicKey"] = key63; }, "modulePublicKey: expected 64 hex"},
        {[&](json& j) { j["modulePublicKey"] = key63 + "g"; }, "modulePublicKey: expected 64 hex"},
        {[&](json& j) { j["modulePublicKey"] = key63 + "aa"; }, "modulePublicKey: expected 64 hex"},
        {[](json& j) { j["modulePublicKey"] = 0; }, "modulePublicKey: expected a string"},
        {[](json& j) { j.erase("http"); }, "http: missing"},
        {[](json& j) { j["http"]["timeoutMs"] = 0; }, "http.timeoutMs: must be at least 1"},
        {[](json& j) { j["http"]["timeoutMs"] = -5; }, "http.timeoutMs: must be at least 1"},
        {[](json& j) { j["http"]["timeoutMs"] = 2.5; }, "http.timeoutMs: expected a whole"},
        {[](json& j) { j["http"]["timeoutMs"] = 3000000000LL; }, "http.timeoutMs: must be at most"},
        {[](json& j) { j["http"]["maxBytes"] = 0; }, "http.maxBytes: must be at least 1"},
        {[](json& j) { j["http"]["maxBytes"] = 18446744073709551615ULL; },
         "http.maxBytes: must be at most"},
        {[](json& j) { j["http"]["maxBytes"] = 9223372036854775807LL; },
         "http.maxBytes: must be at most 1073741824"},
        {[](json& j) { j["http"]["timeoutMs"] = 2147483648LL; },
         "http.timeoutMs: must be at most 2147483647"},
        {[](json& j) { j["ads"]["readyDelayMs"] = -2147483649LL; },
         "ads.readyDelayMs: must be at least 0"},
        {[](json& j) { j["http"].erase("maxBytes"); }, "http.maxBytes: missing"},
        {[](json& j) { j.erase("links"); }, "links: missing"},
        {[](json& j) { j["links"].erase("moreGames"); }, "links.moreGames: missing"},
        {[](json& j) { j["links"]["rate"] = "javascript:alert(1)"; }, "links.rate: not an http(s)"},
        {[](json& j) { j["links"]["rate"] = "HTTPS://"; }, "links.rate: not an http(s)"},
        {[](json& j) { j["links"]["social"] = "https://exa mple.com"; },
         "links.social: not an http(s)"},
        {[](json& j) { j["links"]["social"] = true; }, "links.social: expected a string"},
        {[](json& j) { j["links"]["walkthrough"] = json::array(); },
         "links.walkthrough: expected an object"},
        {[](json& j) { j["links"]["walkthrough"]["7"] = "file:///etc/passwd"; },
         "links.walkthrough.7: not an http(s) address"},
        {[](json& j) { j["links"]["walkthrough"].erase("15"); }, "links.walkthrough.15: missing"},
        {[](json& j) { j["links"]["walkthrough"]["16"] = "https://example.com/16"; },
         "links.walkthrough.16: not a level"},
        {[](json& j) { j["links"]["walkthrough"]["0"] = "https://example.com/0"; },
         "links.walkthrough.0: not a level"},
        {[](json& j) { j["links"]["walkthrough"]["07"] = "https://example.com/7"; },
         "links.walkthrough.07: not a level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new copy for each row; otherwise the faults would add up and an earlier one would hide
        // the next.
        json j = goodSettings();
        c.spoil(j);
        write(j.dump(2));
        std::string err = loadError();
        // The message must begin with the path and the key, without a line number: these files are
        // well-formed JSON and only their values are wrong.
        EXPECT_EQ(err.rfind(path_ + ": " + c.expected, 0), 0u) << err;
    }
}

// The settings are read as content is: comments, and a comma after the last member.
TEST_F(SettingsFile, TrailingCommasAndCommentsAreFine) {
    std::string text = goodSettings().dump(2);
    // The last '}' closes the whole object, so the comma lands after the "links" member, followed
    // by a comment on a line of its own.
    text.insert(text.rfind('}'), ",\n// the end\n");
    write(text);
    EXPECT_EQ(loadError(), "");
}

TEST_F(SettingsFile, FileThatIsNotJsonNamesTheLineAndTheKey) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // a part of what the message says after "<file>"
    };
    const std::string good = goodSettings().dump(2);
    // Replaces the first match in the good text, which allows faults that a json value can't hold,
    // such as a bad escape. The text searched for must occur: otherwise find() gives npos and
    // replace() throws std::out_of_range.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const Case cases[] = {
        {"a bare word", "{\n  \"ads\": {\"appId\": \"a\",\n  oops\n}\n",
         ":3: expected a quoted key (in ads)"},
        {"a number past a double", with("500000000", "1e309"),
         ":10: number 1e309 is out of range (in http.maxBytes)"},
        {"a negative one", with("500000000", "-1e309"), ":10: number -1e309 is out of range"},
        {"not JSON's number", with("500000000", "0x1e"), ":10: bad number '0x1e'"},
        {"NaN", with("500000000", "-nan"), ":10: bad number '-nan'"},
        {"a bad escape", with("app-1", "app\\q"), ":3: unknown escape \\q (in ads.appId)"},
        {"a lone surrogate", with("app-1", "\\ud800"), ":3: \\u escape of a high surrogate"},
        {"not UTF-8", with("app-1", "app\xff"), ":3: not valid UTF-8"},
        {"cut short", good.substr(0, good.size() / 2), ": unexpected end of file (in links."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        std::string err = loadError();
        // Only the path and a colon are required at the start, as a line number follows in some
        // messages and a blank in others.
        EXPECT_EQ(err.rfind(path_ + ":", 0), 0u) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
}

TEST_F(SettingsFile, FileThatCannotBeParsedOrRead) {
    std::string missing = dir_ + "/absent.json";
    try {
        orv::loadSettings(missing);
        FAIL() << "expected a SettingsError";
    } catch (const orv::SettingsError& e) {
        // Stops before the reason, which the row leaves open.
        EXPECT_EQ(std::string(e.what()).rfind(missing + ": cannot read", 0), 0u) << e.what();
    }
    // Nothing but a regular file is read, and that only up to a cap: none of these may hang or
    // fill the memory.
    std::string fifo = dir_ + "/fifo.json";
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader
    // that opened it without checking its type would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string huge = dir_ + "/huge.json";
    // The comma expression first creates the empty file and then yields its name. It is grown to
    // 64 MiB, or 67108864 bytes, far past the cap of 1048576, without writing any data.
    std::filesystem::resize_file((std::ofstream(huge), huge), 64 << 20);
    struct Case {
        std::string path, expected;
    };
    const Case cases[] = {
        {dir_, dir_ + ": cannot read the settings: not a regular file"},
        {fifo, fifo + ": cannot read the settings: not a regular file"},
        {"/dev/zero", "/dev/zero: cannot read the settings: not a regular file"},
        {huge, huge + ": cannot read the settings: larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The whole message is compared here, so the reason has to be the right one as well: wrong
        // type for the first three, size for the last.
        EXPECT_EQ(loadError(c.path), c.expected);
    }
}
