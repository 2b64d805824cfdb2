/*
 * Checks which folder defaultStoreDir picks from the environment: a non-empty XDG_DATA_HOME wins,
 * otherwise .local/share under HOME is used, and with neither it throws. The fixture saves both
 * variables before each test and restores them afterwards, because they belong to the whole
 * process and would leak into later tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/store/file_store_service.h"

namespace {

// Sets XDG_DATA_HOME and HOME for one test and puts the old values back afterwards.
class StoreDirEnv : public testing::Test {
  protected:
    void SetUp() override {
        saved_xdg_ = get("XDG_DATA_HOME");
        saved_home_ = get("HOME");
    }
    void TearDown() override {
        put("XDG_DATA_HOME", saved_xdg_);
        put("HOME", saved_home_);
    }
    // Copies the text, since a later setenv may invalidate getenv's pointer. nullopt keeps "not
    // set" apart from "set but empty".
    static std::optional<std::string> get(const char* name) {
        const char* v = getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    std::optional<std::string> saved_xdg_, saved_home_;
};

}  // namespace

TEST_F(StoreDirEnv, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // A trailing slash must not be doubled: /x/data and /x/data/ both give /x/data/orvanel/. An
    // empty XDG_DATA_HOME counts as unset and falls through to HOME.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/orvanel/"},
        {"/x/data/", "/home/p", "/x/data/orvanel/"},
        {"/x/data", std::nullopt, "/x/data/orvanel/"},
        {"", "/home/p", "/home/p/.local/share/orvanel/"},
        {std::nullopt, "/home/p", "/home/p/.local/share/orvanel/"},
        {std::nullopt, "/home/p/", "/home/p/.local/share/orvanel/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(orv::defaultStoreDir(), c.expected);
    }
}

TEST_F(StoreDirEnv, NeitherSetIsALoudError) {
    put("XDG_DATA_HOME", "");
    put("HOME", std::nullopt);
    EXPECT_THROW(orv::defaultStoreDir(), orv::PlatformError);
}
