#pragma once

#include "desktop_app.h"
#include "desktop_links.h"
#include "sdl_sound.h"
#include "window_ads.h"

namespace orv {

class Runtime;
struct Services;
struct Settings;
struct StageInfo;

// The services of a run in the window: sound through the audio device, the advertising
// stand-in drawn in the window, links through the desktop's browser, application control.
// It holds SDL for the run: SDL is shut down when it goes.
class DesktopServices {
  public:
    DesktopServices(Runtime& rt, const StageInfo& info, const Settings& settings);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Puts sound, ads, links and app control into the run's services.
    void install(Services& s);

  private:
    struct SdlSession {
        SdlSession();
        ~SdlSession();
    } session_;  // first in, last out

  public:
    SdlSound sound;
    WindowAds ads;
    DesktopLinks links;
    DesktopApp app;
};

}  // namespace orv
