#pragma once

#include <string>

namespace orv {

class Clip;
class DesktopServices;
class Runtime;
struct StageInfo;

struct WindowOptions {
    bool fullscreen = false;  // the desktop's full screen instead of a window of the stage's size
    std::string title = "orvanel";
    // The font of labels and placeholders (and of text fields when the content has none).
    std::string uiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// Plays the game in a resizable window of the stage's size, the stage stretched to it in both
// directions. Every loop advances the runtime's scheduler by the real time gone by (at most
// 250 ms a step), then draws the display tree and the advertising placeholders, then sleeps to
// the stage's frame rate. Ends when the window is closed, on the Back key not prevented by the
// game, or when the game quits. `main` is the main timeline (the root of the paths shown for
// the object under the pointer). Throws PlatformError when no window can be opened.
int runWindow(Runtime& rt, const Clip& main, const StageInfo& info, const WindowOptions& options,
              DesktopServices& services);

}  // namespace orv
