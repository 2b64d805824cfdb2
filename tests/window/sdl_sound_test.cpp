/*
 * Runs the SDL sound backend against the content's own sound list, without needing a sound card.
 * Each test picks the driver through environment variables before it builds the SdlSound, since
 * the constructor is where the device is opened, and judges the result by audible(),
 * playingCount() and the lines captured from stderr. The library and clock belong to the fixture,
 * so they outlive each sound object.
 */
#include "platform/sdl/sdl_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/content_loader.h"
#include "platform/library.h"

#ifndef ORVANEL_CONTENT_DIR
#error "the tests need ORVANEL_CONTENT_DIR"
#endif

namespace {

// The game's own sounds, played through SDL's silent audio driver or with no device at all.
class SdlSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string dir = ORVANEL_CONTENT_DIR;
        orv::loadSymbolFile(dir + "/sounds.json", "sounds.json", lib);
    }
    // The environment belongs to the whole process; without this a driver chosen by one test would
    // carry over into the next.
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("AUDIODEV");
    }
    orv::Library lib;
    orv::Scheduler clock;
};

TEST_F(SdlSoundTest, MusicOfTheContentLoadsLoopsAndStops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    orv::SdlSound sound(lib, ORVANEL_CONTENT_DIR, clock);
    ASSERT_TRUE(sound.audible()) << "SDL's dummy audio driver did not open";
    testing::internal::CaptureStderr();
    sound.play("bgSound", 1000000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(sound.playingCount(), 1);
    sound.stopAll();
    EXPECT_EQ(sound.playingCount(), 0);
}

TEST_F(SdlSoundTest, UnknownSoundIsToldOnceAndPlaysNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    orv::SdlSound sound(lib, ORVANEL_CONTENT_DIR, clock);
    testing::internal::CaptureStderr();
    sound.play("noSuchSound", 1);
    sound.play("noSuchSound", 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("'noSuchSound'"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(sound.playingCount(), 0);
}

// ALSA looking for a device that is not there prints its own errors on stderr; only the game's
// one line may come out.
TEST_F(SdlSoundTest, AMissingDeviceGivesOnlyTheGamesOneLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "orvanel-no-such-device", 1);
    testing::internal::CaptureStderr();
    {
        orv::SdlSound sound(lib, ORVANEL_CONTENT_DIR, clock);
        EXPECT_FALSE(sound.audible());
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // rfind limited to position 0 is a prefix test: the line has to begin with this text.
    EXPECT_EQ(err.rfind("orvanel: no sound (", 0), 0u) << err;
}

TEST_F(SdlSoundTest, WithoutAnAudioDeviceItSaysSoOnceAndCounts) {
    setenv("SDL_AUDIODRIVER", "orvanel-no-such-driver", 1);
    testing::internal::CaptureStderr();
    orv::SdlSound sound(lib, ORVANEL_CONTENT_DIR, clock);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound.audible());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    sound.play("bgSound", 2);  // 8 s each
    sound.play("bgSound", 1000000);
    EXPECT_EQ(sound.playingCount(), 2);
    // Two rounds of 8 s end at 16000 ms, so this step drops the first sound while the one with a
    // million rounds goes on. With no device, the scheduler's clock is what ends sounds.
    clock.advance(16000);
    EXPECT_EQ(sound.playingCount(), 1);
    sound.stopAll();
    EXPECT_EQ(sound.playingCount(), 0);
}

}  // namespace
