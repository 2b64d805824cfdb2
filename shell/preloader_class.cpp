/*
 * Steps a loading counter on each stage frame until it reports completion, then waits one second
 * and sends the main timeline from frame 1 to frame 2.
 */
#include "shell/preloader_class.h"

#include "platform/runtime.h"
#include "shell/loading_counter.h"

PreloaderClass::PreloaderClass() {
    orv::stage().addEventListener(orv::EventType::EnterFrame,
                                  orv::on<&PreloaderClass::loadingFunc>(this));
}

void PreloaderClass::loadingFunc() {
    if (!loadingCounterStep(loadedval, txtPerct, loadingVar, orv::app().loadProgress())) return;
    // Removed at completion, so the timer below is set only once.
    orv::stage().removeEventListener(orv::EventType::EnterFrame,
                                     orv::on<&PreloaderClass::loadingFunc>(this));
    orv::setTimeout(this, 1000, [this] { loadCompleteFun(); });
}

void PreloaderClass::loadCompleteFun() {
    orv::Clip* main = mainTimeline();
    // If the timeline has already left frame 1, it must not be pulled back.
    if (main && main->currentFrame() == 1) main->gotoAndPlay(2);
}

// The main timeline is the clip right under the stage that holds this one.
orv::Clip* PreloaderClass::mainTimeline() const {
    const orv::DisplayObject* o = this;
    while (o->parent() && o->parent()->parent()) o = o->parent();
    if (!dynamic_cast<const orv::Stage*>(o->parent())) return nullptr;  // not on the stage
    return dynamic_cast<orv::Clip*>(const_cast<orv::DisplayObject*>(o));
}
