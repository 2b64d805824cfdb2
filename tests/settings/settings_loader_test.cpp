#include <gtest/gtest.h>
#include <stdlib.h>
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
    void SetUp() override {
        char name[] = "/tmp/orv-settings-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        path_ = dir_ + "/settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    // The PlatformError message loading the file gives, or "" when it loads.
    std::string loadError() {
        try {
            orv::loadSettings(path_);
        } catch (const orv::PlatformError& e) {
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
        {"http", {{"timeoutMs", 1234}, {"maxBytes", 5000000000LL}}},
        {"links",
         {{"rate", "https://example.com/rate"},
          {"moreGames", "HTTP://example.com/more?x=1"},
          {"social", "http://example.org/social#top"},
          {"walkthrough", walkthrough}}},
    };
}

}  // namespace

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
    EXPECT_EQ(s.httpMaxBytes, 5000000000LL);
    EXPECT_EQ(s.rateLink, "https://example.com/rate");
    EXPECT_EQ(s.moreGamesLink, "HTTP://example.com/more?x=1");
    EXPECT_EQ(s.socialLink, "http://example.org/social#top");
    ASSERT_EQ(s.walkthroughLinks.size(), 15u);
    for (int level = 1; level <= 15; ++level) {
        EXPECT_EQ(s.walkthroughLinks.at(level), "https://example.com/w/" + std::to_string(level));
    }
}

TEST_F(SettingsFile, LevelServerWithSlashIsKeptAsItIs) {
    json j = goodSettings();
    j["levelServer"] = "https://levels.example.com/";
    write(j.dump());
    EXPECT_EQ(orv::loadSettings(path_).levelServer, "https://levels.example.com/");
}

TEST(ShippedSettings, Load) {
    orv::Settings s = orv::loadSettings(SHIPPED_SETTINGS);
    EXPECT_EQ(s.levelServer, "http://127.0.0.1:8765/");
    EXPECT_EQ(s.modulePublicKey.size(), 64u);
    EXPECT_EQ(s.walkthroughLinks.size(), 15u);
    EXPECT_GT(s.httpTimeoutMs, 0);
}

TEST_F(SettingsFile, BadValuesNameTheKey) {
    struct Case {
        std::function<void(json&)> spoil;
        std::string expected;  // what the message says after "<file>: "
    };
    const std::string key63(63, 'a');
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
        {[](json& j) { j["http"].erase("maxBytes"); }, "http.maxBytes: missing"},
        {[](json& j) { j.erase("links"); }, "links: missing"},
        {[](json& j) { j["links"].erase("moreGames"); }, "links.moreGames: missing"},
        {[](json& j) { j["links"]["rate"] = "javascript:alert(1)"; }, "links.rate: not an http(s)"},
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
        json j = goodSettings();
        c.spoil(j);
        write(j.dump(2));
        std::string err = loadError();
        EXPECT_EQ(err.rfind(path_ + ": " + c.expected, 0), 0u) << err;
    }
}

TEST_F(SettingsFile, FileThatCannotBeParsedOrRead) {
    write("{\n  \"ads\": {\"appId\": \"a\",\n  oops\n}\n");
    std::string err = loadError();
    EXPECT_EQ(err.rfind(path_ + ": malformed JSON", 0), 0u) << err;
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;  // the parser's position

    std::string missing = dir_ + "/absent.json";
    try {
        orv::loadSettings(missing);
        FAIL() << "expected a PlatformError";
    } catch (const orv::PlatformError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(missing + ": cannot read", 0), 0u) << e.what();
    }
    EXPECT_THROW(orv::loadSettings(dir_), orv::PlatformError);  // a folder is not a file
}
