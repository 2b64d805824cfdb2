#pragma once

#include <functional>
#include <memory>
#include <string>

#include "input.h"
#include "library.h"
#include "random.h"
#include "scheduler.h"
#include "services.h"
#include "stage.h"
#include "tween.h"

namespace orv {

// The services a run uses; the front end (window or headless) fills them in.
struct Services {
    SoundService* sound = nullptr;
    StoreService* store = nullptr;
    AdsService* ads = nullptr;
    LinkService* links = nullptr;
    AppService* app = nullptr;
    HttpService* http = nullptr;
    const Settings* settings = nullptr;
    RandomSource* random = nullptr;
};

// Everything one run of the game shares: the stage, the clock, the library, input routing and
// the services. One is current at a time; the game's code reaches it through the free functions
// below.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();

    // Creates the stage (once the stage size and frame rate are known from the content).
    Stage& createStage(int width, int height, double fps);
    Stage& stage();
    bool hasStage() const { return static_cast<bool>(stage_); }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    Input& input();
    Library& library() { return library_; }
    Services& services() { return services_; }

    // One frame tick: playing clips advance, EnterFrame runs, tweens step.
    void frameTick();

  private:
    Scheduler scheduler_;
    Tweens tweens_;
    Library library_;
    Services services_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<Input> input_;
    Runtime* previous_ = nullptr;
};

// Timers. `owner` is the display object the timer belongs to (nullptr: the run's own).
int setTimeout(const DisplayObject* owner, int ms, std::function<void()> fn);
int setInterval(const DisplayObject* owner, int ms, std::function<void()> fn);
void clearTimer(int id);
inline void clearInterval(int id) {
    clearTimer(id);
}
inline void clearTimeout(int id) {
    clearTimer(id);
}
// Tweens of a display object's properties over `seconds`.
void tweenTo(DisplayObject* obj, double seconds, TweenTo target, std::function<void()> done = {});

Stage& stage();
Library& library();
double random();  // 0 <= u < 1, from the run's one random source

SoundService& sound();
StoreService& stores();
AdsService& ads();
LinkService& links();
AppService& app();
HttpService& http();
const Settings& settings();

}  // namespace orv
