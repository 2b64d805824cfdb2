/*
 * Drives a three-frame timeline of menu, level page and credits: the buttons and the Back key
 * change the frame, and each frame's script wires up the page it shows. A level is created on
 * entering the level page and released by the menu script. It reaches this object through
 * running() to report that it is finished.
 */
#include "demo_main.h"

#include <cmath>

#include "demo_level.h"
#include "platform/runtime.h"

namespace demo {

using orv::EventType;

namespace {
DemoMain* runningMain = nullptr;
}

DemoMain::DemoMain() {
    runningMain = this;
    fields.add("lev", lev);
    fields.add("draw", draw);
    fields.add("backs", backs);
    fields.add("paused", paused);
    // A getter, because level_ is null until the level page is first shown and is replaced on
    // later visits.
    fields.addObject("bgClip", [this] { return static_cast<orv::DisplayObject*>(level_.get()); });
    // Scales the draw to a whole number: 0.5 gives 50, and 0 gives 0.
    draw = static_cast<int>(std::floor(orv::random() * 100));
    orv::app().keepAwake();
    orv::app().setExactFitFullScreen();
    addFrameScript(1, [this] { menu(); });
    addFrameScript(2, [this] { levelPage(); });
    addFrameScript(3, [this] { credits(); });
}

DemoMain::~DemoMain() {
    // If a newer instance has taken over the pointer, destroying this one must not clear it.
    if (runningMain == this) runningMain = nullptr;
}

DemoMain* DemoMain::running() {
    return runningMain;
}

void DemoMain::onTap(const char* path, void (DemoMain::*fn)()) {
    need(path).buttonMode = true;
    need(path).addEventListener(
        EventType::Click, orv::Handler(this, path, [this, fn](orv::Event&) { (this->*fn)(); }));
}

void DemoMain::menu() {
    level_.reset();
    onTap("play_btn", &DemoMain::play);
    onTap("credits_btn", &DemoMain::showCredits);
    onTap("rate_btn", &DemoMain::rate);
    orv::Stage& st = orv::stage();
    st.addEventListener(EventType::KeyDown, orv::on<&DemoMain::key>(this));
    st.addEventListener(EventType::Deactivate, orv::on<&DemoMain::background>(this));
    st.addEventListener(EventType::Activate, orv::on<&DemoMain::foreground>(this));
}

void DemoMain::levelPage() {
    level_ = std::dynamic_pointer_cast<DemoLevel>(orv::library().create("DemoLevel"));
    need<orv::Clip>("cont_mc").addChild(level_);
    onTap("back_btn", &DemoMain::backToMenu);
    onTap("rate_btn", &DemoMain::rate);
}

void DemoMain::credits() {
    onTap("back_btn", &DemoMain::backToMenu);
    onTap("rate_btn", &DemoMain::rate);
    // The page may have been left before the two seconds are up, so a missing curtain is accepted.
    orv::setTimeout(this, 2000, [this] {
        if (auto* curtain = find("curtain")) curtain->visible = false;
    });
}

void DemoMain::play() {
    orv::ads().loadInterstitial("demo-interstitial");
    gotoAndStop("levelpage");
}

void DemoMain::showCredits() {
    gotoAndStop("credits");
}

void DemoMain::backToMenu() {
    gotoAndStop("menu");
}

void DemoMain::rate() {
    orv::links().open("https://example.org/demo/rate");
}

// Back leaves a page for the menu; on the menu it does what Back does (quit).
void DemoMain::key(orv::Event& e) {
    if (e.keyCode != orv::keys::Back || currentLabel() == "menu") return;
    // Without this, Back would also quit after the page change.
    e.preventDefault();
    ++backs;
    gotoAndStop("menu");
}

}  // namespace demo
