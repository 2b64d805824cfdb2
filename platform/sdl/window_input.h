#pragma once

#include <cstdint>

union SDL_Event;
struct SDL_Window;

namespace orv {

class DesktopApp;
class Runtime;
class WindowAds;

// Turns the window's events into the runtime's input: mouse and the first finger as one
// pointer (in stage coordinates, through the exact fit), Escape and the Back key as the Back
// key, minimise and focus as background and foreground. A shown advertisement takes the
// pointer and the Back key first.
class WindowInput {
  public:
    WindowInput(Runtime& rt, SDL_Window* window, WindowAds& ads, DesktopApp& app)
        : rt_(rt), window_(window), ads_(ads), app_(app) {}

    // Returns false when the window was closed.
    bool handle(const SDL_Event& ev);
    bool active() const { return active_; }
    bool minimised() const { return minimised_; }

  private:
    enum class Phase { Down, Move, Up };
    void pointer(Phase phase, double stageX, double stageY);
    void mouse(Phase phase, int windowX, int windowY);
    void finger(Phase phase, int64_t id, float fx, float fy);
    void key(int sym, bool repeat);
    void setActive(bool active);

    Runtime& rt_;
    SDL_Window* window_;
    WindowAds& ads_;
    DesktopApp& app_;
    bool active_ = true;
    bool minimised_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
};

}  // namespace orv
