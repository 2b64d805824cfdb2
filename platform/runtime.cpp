/*
 * Ties the parts of one run together and gives game code access to them through free functions.
 * The constructor makes the runtime current and hooks frameTick() into the scheduler, so advancing
 * the scheduler's clock is what drives clips, EnterFrame listeners and tweens. createStage() must
 * come before stage() or input(), and the free functions throw when no runtime is current.
 */
#include "runtime.h"

#include "clip.h"
#include "errors.h"

namespace orv {

namespace {
Runtime* currentRuntime = nullptr;

// Lists a playing clip before the playing clips inside it. A stopped clip is left out, but its
// children are still searched.
void collectPlaying(const Container& c, std::vector<std::shared_ptr<Clip>>& out) {
    for (auto& ch : c.children()) {
        if (auto clip = std::dynamic_pointer_cast<Clip>(ch); clip && clip->isPlaying())
            out.push_back(clip);
        if (auto* sub = dynamic_cast<Container*>(ch.get())) collectPlaying(*sub, out);
    }
}

// Turns a service the front end left null into a PlatformError that names it, at the first use
// instead of at startup.
template <class T>
T& needService(T* s, const char* what) {
    if (!s) throw PlatformError(std::string("no ") + what + " service in this run");
    return *s;
}
}  // namespace

Runtime::Runtime() : tweens_(scheduler_) {
    // Remembering the previous runtime lets runs nest. They must be destroyed in the reverse order
    // of their creation, or currentRuntime would end up pointing at a destroyed one.
    previous_ = currentRuntime;
    currentRuntime = this;
    scheduler_.setFrameCallback([this] { frameTick(); });
}

Runtime::~Runtime() {
    // The display tree goes first, while the runtime its objects talk to still exists.
    if (stage_) {
        // Taking the last child each time avoids shifting the others, and the count is read afresh
        // because a removal may run code that changes it.
        while (stage_->numChildren() > 0)
            stage_->removeChild(stage_->getChildAt(stage_->numChildren() - 1));
    }
    stage_.reset();
    currentRuntime = previous_;
}

Runtime& Runtime::current() {
    if (!currentRuntime) throw PlatformError("no runtime is running");
    return *currentRuntime;
}

Runtime* Runtime::currentOrNull() {
    return currentRuntime;
}

Stage& Runtime::createStage(int width, int height, double fps) {
    stage_ = std::make_shared<Stage>(width, height, fps);
    // The scheduler keeps its own copy of the rate, so it has to be told here for ticks to match
    // the stage.
    scheduler_.setFrameRate(fps);
    input_ = std::make_unique<Input>(*stage_);
    return *stage_;
}

Stage& Runtime::stage() {
    if (!stage_) throw PlatformError("the stage has not been created");
    return *stage_;
}

Input& Runtime::input() {
    if (!input_) throw PlatformError("the stage has not been created");
    return *input_;
}

void Runtime::frameTick() {
    // Before createStage() a tick does nothing at all; tweens do not step either.
    if (!stage_) return;
    std::vector<std::shared_ptr<Clip>> playing;
    // The list is fixed before any clip advances: a clip added during this pass waits for the next
    // tick. One removed by an earlier clip stays alive through its shared pointer and is skipped
    // by the onStage() test.
    collectPlaying(*stage_, playing);
    for (auto& c : playing)
        if (c->onStage()) c->advanceOnTick();
    Event e(EventType::EnterFrame);
    e.target = stage_.get();
    stage_->runListeners(e);
    // Tweens step last, so EnterFrame listeners see the values from before this tick's step.
    tweens_.update();
}

// The timer lands in the runtime current at this call, and clearTimer() looks only in the current
// one, so an id has meaning only within its own run.
int setTimeout(const DisplayObject* owner, int ms, std::function<void()> fn) {
    return Runtime::current().scheduler().setTimeout(owner, ms, std::move(fn));
}

int setInterval(const DisplayObject* owner, int ms, std::function<void()> fn) {
    return Runtime::current().scheduler().setInterval(owner, ms, std::move(fn));
}

void clearTimer(int id) {
    Runtime::current().scheduler().clear(id);
}

void tweenTo(DisplayObject* obj, double seconds, TweenTo target, std::function<void()> done) {
    Runtime::current().tweens().to(obj, seconds, target, std::move(done));
}

Stage& stage() {
    return Runtime::current().stage();
}
Library& library() {
    return Runtime::current().library();
}

double random() {
    // Unlike the services below, a missing random source is no error: every draw is then 0.
    RandomSource* r = Runtime::current().services().random;
    static ZeroRandom fallback;
    return (r ? r : &fallback)->next();
}

SoundService& sound() {
    return needService(Runtime::current().services().sound, "sound");
}
StoreService& stores() {
    return needService(Runtime::current().services().store, "store");
}
AdsService& ads() {
    return needService(Runtime::current().services().ads, "advertising");
}
LinkService& links() {
    return needService(Runtime::current().services().links, "link");
}
AppService& app() {
    return needService(Runtime::current().services().app, "application");
}
HttpService& http() {
    return needService(Runtime::current().services().http, "http");
}
const Settings& settings() {
    return needService(Runtime::current().services().settings, "settings");
}

}  // namespace orv
