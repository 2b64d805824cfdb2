/*
 * Translates SDL events into game input and tells the main loop when to stop. Mouse and finger
 * events take separate ways to stage coordinates and then meet in one pointer path, where a shown
 * advertisement is asked first and the runtime gets only what it leaves. Focus and minimise events
 * become activate and deactivate events on the stage, sent only on a real change.
 */
#include "window_input.h"

#include <SDL.h>

#include "desktop_app.h"
#include "exact_fit.h"
#include "platform/event.h"
#include "platform/runtime.h"
#include "window_ads.h"

namespace orv {

bool WindowInput::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are not used.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            mouse(ev.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up, ev.button.x,
                  ev.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse(Phase::Move, ev.motion.x, ev.motion.y);
            break;
        case SDL_FINGERDOWN:
            finger(Phase::Down, ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            finger(Phase::Move, ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y);
            break;
        case SDL_FINGERUP:
            finger(Phase::Up, ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y);
            break;
        case SDL_KEYDOWN:
            key(ev.key.keysym.sym, ev.key.repeat != 0);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Kept apart from the active state: a window that has only lost focus is
                    // inactive but goes on being drawn.
                    minimised_ = true;
                    setActive(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setActive(false);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    // A restore is often followed by a focus event; setActive ignores the second,
                    // so the game hears of one activation.
                    setActive(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    minimised_ = false;
                    setActive(true);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    return false;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

void WindowInput::mouse(Phase phase, int windowX, int windowY) {
    int w = 0, h = 0;
    // Mouse positions are in window units, so the fit is built from the window's size and not from
    // the renderer's output size, which can differ.
    SDL_GetWindowSize(window_, &w, &h);
    Stage& s = rt_.stage();
    ExactFit fit{double(s.stageWidth()), double(s.stageHeight()), double(w), double(h)};
    Point p = fit.toStage({double(windowX), double(windowY)});
    pointer(phase, p.x, p.y);
}

void WindowInput::finger(Phase phase, int64_t id, float fx, float fy) {
    // The first finger down is the pointer until it lifts; other fingers are not seen.
    if (phase == Phase::Down) {
        // If finger 7 is down and finger 9 lands, 9 is ignored, its moves and lift included. After
        // 7 lifts, 9 still counts for nothing until it is put down again.
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = id;
    } else if (!fingerDown_ || id != finger_) {
        return;
    }
    if (phase == Phase::Up) fingerDown_ = false;
    Stage& s = rt_.stage();
    // SDL gives finger positions as fractions of the window, so its size in pixels is not needed
    // and 1 by 1 will do.
    ExactFit fit{double(s.stageWidth()), double(s.stageHeight()), 1, 1};
    Point p = fit.fractionToStage(fx, fy);
    pointer(phase, p.x, p.y);
}

// Each ads call returns true when the overlay took the event, and the game then does not see it.
// The tap that closes an overlay therefore never presses something beneath it.
void WindowInput::pointer(Phase phase, double x, double y) {
    Input& in = rt_.input();
    switch (phase) {
        case Phase::Down:
            if (!ads_.pointerDown()) in.pointerDown({x, y});
            break;
        case Phase::Move:
            if (!ads_.pointerMove()) in.pointerMove({x, y});
            break;
        case Phase::Up:
            if (!ads_.pointerUp()) in.pointerUp({x, y});
            break;
    }
}

void WindowInput::key(int sym, bool repeat) {
    // A held key counts once; otherwise holding Escape could close an advertisement and then go on
    // to quit the game.
    if (repeat) return;
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        // Back is offered in turn: first to the overlay, which closes, then to the game, and only
        // if keyDown returns true does the application quit.
        if (ads_.backKey()) return;
        if (rt_.input().keyDown(keys::Back)) app_.quit();
        return;
    }
    if (!ads_.overlayShown()) rt_.input().keyDown(sym);
}

void WindowInput::setActive(bool active) {
    // Several window events can report the same state, so only a change reaches the listeners.
    if (active == active_) return;
    active_ = active;
    Stage& s = rt_.stage();
    Event e(active ? EventType::Activate : EventType::Deactivate);
    e.target = &s;
    s.runListeners(e);
}

}  // namespace orv
