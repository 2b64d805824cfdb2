/*
 * Opens the SDL window and runs the game's main loop in it. Each round hands the waiting events to
 * the input object, advances the scheduler, looks for a quit request, draws the tree, the
 * advertisements and the hover strip, and sleeps for what is left of the frame. The SDL objects
 * are owned by locals whose order of declaration sets the order of their release, also when an
 * exception ends the loop.
 */
#include "window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <memory>

#include "ads_drawing.h"
#include "desktop_services.h"
#include "frame_clock.h"
#include "picture_cache.h"
#include "placeholder_look.h"
#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "text_cache.h"
#include "tree_renderer.h"
#include "window_input.h"

namespace orv {

namespace {

// A steady clock, so a change of the system time cannot make the game jump. Only differences
// between two readings mean anything.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void fail(const std::string& what) {
    throw PlatformError(what + ": " + SDL_GetError());
}

// Video, fonts and pictures for the time of the window.
struct VideoSession {
    VideoSession() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open a window");
        if (TTF_Init() != 0) {
            // A constructor that throws gets no destructor call, so the video subsystem started
            // above has to be shut down by hand.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            fail("cannot start the font renderer");
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ~VideoSession() {
        IMG_Quit();
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct CursorDeleter {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

// Looks at the ancestors too, so a plain shape inside a button still gets the hand.
bool wantsHand(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (o->buttonMode) return true;
    return false;
}

// The nearest object from the one under the pointer upwards that has a name and is below the
// main timeline, or nullptr.
const DisplayObject* namedUnderPointer(const DisplayObject* o, const DisplayObject* main) {
    // Stops at the main timeline and at an object without a parent, and returns neither. An
    // unnamed shape inside a named clip yields the clip; an unnamed one directly under the main
    // timeline yields nullptr.
    for (; o && o != main && o->parent(); o = o->parent())
        if (!o->name.empty()) return o;
    return nullptr;
}

std::string contentFont(const StageInfo& info) {
    return info.font.empty() ? "" : info.dir + "/" + info.font;
}

}  // namespace

int runWindow(Runtime& rt, const Clip& main, const StageInfo& info, const WindowOptions& options,
              DesktopServices& services) {
    // Declared first so that it is destroyed last, after the cursors, renderer and window that
    // need SDL running.
    VideoSession video;
    // SDL reads this hint when a texture is created, so it must be set before the caches make any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         info.width, info.height, flags));
    if (!window) fail("cannot open a window");
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    // Falls back to the software renderer where the one with vertical sync cannot be created.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) fail("cannot draw in the window");
    SDL_DisableScreenSaver();

    std::unique_ptr<SDL_Cursor, CursorDeleter> arrow(
        SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    std::unique_ptr<SDL_Cursor, CursorDeleter> hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    SDL_Cursor* shownCursor = nullptr;

    // The caches and the tree renderer use the raw renderer pointer, so they are declared after
    // its owner and go before it.
    TextCache text(renderer.get(), contentFont(info), options.uiFont, info.dir);
    PictureCache pictures(renderer.get(), info.dir);
    TreeRenderer drawing(renderer.get(), text, pictures);
    WindowInput input(rt, window.get(), services.ads, services.app);

    Stage& stage = rt.stage();
    const double framePeriod = 1000.0 / rt.scheduler().frameRate();
    FrameClock clock;
    clock.start(nowMs());

    for (;;) {
        double frameStart = nowMs();
        bool open = true;
        SDL_Event ev;
        while (open && SDL_PollEvent(&ev)) open = input.handle(ev);
        if (!open) break;

        // Runs while minimised as well: only the drawing below is skipped then.
        rt.scheduler().advance(clock.step(nowMs()));
        services.links.reap();
        // Tested after both the events and the scheduler, so a quit asked for by either ends the
        // loop before another frame is drawn.
        if (services.app.quitRequested()) break;

        if (!input.minimised()) {
            int ow = 0, oh = 0;
            // Read again for each frame, so a resized window gets a new fit at once.
            SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
            ExactFit fit{double(stage.stageWidth()), double(stage.stageHeight()), double(ow),
                         double(oh)};
            drawing.drawTree(stage, fit);
            // Comes after the tree because the advertisements lie over the game.
            drawAds(renderer.get(), services.ads, fit, text);

            const DisplayObject* hovered = rt.input().hovered();
            bool overAd = services.ads.overlayShown();
            if (!overAd) {
                // The strip moves out of the way of a pointer near the top of the window.
                bool pointerNearTop = fit.toWindow(rt.input().pointer()).y < 40;
                if (const DisplayObject* named = namedUnderPointer(hovered, &main))
                    drawing.drawStatus(hoverText(*named, &main), fit, pointerNearTop);
            }
            SDL_Cursor* want = overAd || wantsHand(hovered) ? hand.get() : arrow.get();
            // A cursor that could not be created is null and leaves the present one in place.
            if (want && want != shownCursor) {
                SDL_SetCursor(want);
                shownCursor = want;
            }
            SDL_RenderPresent(renderer.get());
        }

        // Counts the events, the game and any wait for vertical sync. With a period of 33.3 ms and
        // 20 ms spent, the delay is 13 ms, the fraction being cut off.
        double spent = nowMs() - frameStart;
        if (spent < framePeriod) SDL_Delay(static_cast<Uint32>(framePeriod - spent));
    }
    return 0;
}

}  // namespace orv
