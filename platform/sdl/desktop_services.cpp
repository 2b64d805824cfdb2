/*
 * Builds the desktop services around one SDL session and hands them out by pointer. The session is
 * constructed first and destroyed last, so sound can still close its device before SDL_Quit.
 */
#include "desktop_services.h"

#include <SDL.h>

#include "platform/content_loader.h"
#include "platform/runtime.h"

namespace orv {

DesktopServices::SdlSession::SdlSession() {
    // Needed before SDL_Init when SDL does not supply the program's main.
    SDL_SetMainReady();
    SDL_Init(0);
}

DesktopServices::SdlSession::~SdlSession() {
    SDL_Quit();
}

DesktopServices::DesktopServices(Runtime& rt, const StageInfo& info, const Settings& settings)
    : sound(rt.library(), info.dir, rt.scheduler()),
      ads(settings.adReadyDelayMs),
      app(LoadProgress{info.totalBytes, info.totalBytes}) {}

DesktopServices::~DesktopServices() = default;

// Only borrowed pointers are stored, so this object must outlive their use.
void DesktopServices::install(Services& s) {
    s.sound = &sound;
    s.ads = &ads;
    s.links = &links;
    s.app = &app;
}

}  // namespace orv
