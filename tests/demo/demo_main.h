#pragma once

#include <memory>

#include "platform/clip.h"
#include "platform/fields.h"

namespace demo {

class DemoLevel;

// The demo's main timeline: menu, level page and credits, with the fields the driver reads.
class DemoMain : public orv::Clip, public orv::HasFields {
  public:
    DemoMain();
    ~DemoMain() override;
    static DemoMain* running();

    void levelDone() { lev = 2; }

    int lev = 1;
    int draw = 0;  // one draw of the run's random source, to show --seed and --random zero
    int backs = 0;
    bool paused = false;

  private:
    void menu();
    void levelPage();
    void credits();
    void onTap(const char* path, void (DemoMain::*fn)());
    void play();
    void showCredits();
    void backToMenu();
    void rate();
    void key(orv::Event& e);
    void background() { paused = true; }
    void foreground() { paused = false; }

    std::shared_ptr<DemoLevel> level_;  // the running level ("bgClip")
};

}  // namespace demo
