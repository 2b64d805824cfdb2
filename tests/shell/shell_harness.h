#pragma once

#include <memory>
#include <string>

#include "platform/headless/memory_store.h"
#include "platform/headless/recording_services.h"
#include "platform/runtime.h"
#include "shell/mainclass.h"

// Application control for tests: a load progress that can change, and how often the display
// set-up ran.
class TestApp : public orv::AppService {
  public:
    void keepAwake() override { ++awakeCalls; }
    void setExactFitFullScreen() override { ++fullScreenCalls; }
    void quit() override { quitCalled = true; }
    bool quitRequested() const override { return quitCalled; }
    orv::LoadProgress loadProgress() const override { return progress; }

    orv::LoadProgress progress{1, 1};
    int awakeCalls = 0;
    int fullScreenCalls = 0;
    bool quitCalled = false;
};

// One run of the shell against the real runtime and the recording stand-ins, with the shell's
// content and the test levels. Fill `settings` and the store before `create()`.
class ShellHarness {
  public:
    ShellHarness();
    ~ShellHarness();

    // Creates the main timeline (off the stage) and then puts it on the stage.
    Mainclass& create();
    Mainclass& start();
    // From start-up to the title page: the loading page's 100 frames and 1000 ms.
    Mainclass& startToTitle();

    orv::Store& vantry() { return stores.open("Vantry"); }
    int flushes() { return static_cast<orv::MemoryStore&>(vantry()).flushes(); }
    void wait(int ms);
    void frames(int n);
    // Pointer down and up at the centre of the object's on-screen box, through hit testing.
    void tap(const std::string& path);
    void press(const std::string& path);
    // The Back key; true when its default action (leaving the application) would run.
    bool back();
    void background();
    void foreground();
    orv::DisplayObject& at(const std::string& path);
    orv::Clip& clipAt(const std::string& path);
    bool exists(const std::string& path);
    int soundsPlaying() const { return sound.playingCount(); }
    int soundsStarted() const { return sound.playsStarted(); }
    // Title page -> level-select page -> level `n`'s host page, with the level in place.
    void enterLevel(int n);
    // The test level's exit button, then the 500 ms hand-off to the level-complete page.
    void completeLevel();

    orv::Runtime rt;
    orv::Settings settings;
    orv::MemoryStoreService stores;
    orv::RecordingSound sound;
    orv::RecordingAds ads;
    orv::RecordingLinks links;
    TestApp app;
    std::shared_ptr<Mainclass> main;

  private:
    void tapAt(orv::DisplayObject& target, bool press, bool release);
    void stageEvent(orv::EventType type);
};
