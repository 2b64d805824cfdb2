/*
 * Wires one runtime to in-memory services and drives the shell through it with simulated time,
 * pointer and key input. The constructor loads the content and creates the stage, create() makes
 * the main timeline and start() puts it on that stage. The page, path and level helpers use `main`
 * without a null check, so a test calls create() or start() first. Input helpers run the
 * scheduler's due work before returning, so a test can assert on the outcome at once.
 */
#include "tests/shell/shell_harness.h"

#include <stdexcept>

#include "platform/content_loader.h"
#include "tests/shell/test_level.h"

ShellHarness::ShellHarness()
    : sound(rt.scheduler(), rt.library()), ads(rt.scheduler(), settings.adReadyDelayMs) {
    registerShellTestClasses(rt.library());
    orv::StageInfo info = orv::loadContent(ORVANEL_SHELL_TEST_CONTENT, rt.library());
    orv::Services& s = rt.services();
    s.settings = &settings;
    s.store = &stores;
    s.sound = &sound;
    s.ads = &ads;
    s.links = &links;
    s.app = &app;
    rt.createStage(info.width, info.height, info.fps);
}

ShellHarness::~ShellHarness() {
    // The main timeline goes while the services it was given still exist.
    if (main) rt.stage().removeChild(main.get());
    main.reset();
}

Mainclass& ShellHarness::create() {
    main = std::dynamic_pointer_cast<Mainclass>(rt.library().create("Mainclass"));
    if (!main) throw std::runtime_error("the content's Mainclass is not bound to the shell");
    main->name = "main";
    return *main;
}

Mainclass& ShellHarness::start() {
    if (!main) create();
    rt.stage().addChild(main);
    rt.scheduler().runDue();
    return *main;
}

Mainclass& ShellHarness::startToTitle() {
    start();
    frames(100);
    wait(1000);
    return *main;
}

void ShellHarness::wait(int ms) {
    rt.scheduler().advance(ms);
}

void ShellHarness::frames(int n) {
    rt.scheduler().advanceFrames(n);
}

// The path "." stands for the main timeline itself; other paths are looked up from it. A wrong
// path throws with its text, so a test stops there instead of using a null pointer.
orv::DisplayObject& ShellHarness::at(const std::string& path) {
    orv::DisplayObject* d = path == "." ? main.get() : main->find(path);
    if (!d) throw std::runtime_error("nothing at '" + path + "'");
    return *d;
}

orv::Clip& ShellHarness::clipAt(const std::string& path) {
    auto* c = dynamic_cast<orv::Clip*>(&at(path));
    if (!c) throw std::runtime_error("'" + path + "' is not a clip");
    return *c;
}

bool ShellHarness::exists(const std::string& path) {
    return main->find(path) != nullptr;
}

void ShellHarness::tapAt(orv::DisplayObject& target, bool press, bool release) {
    orv::Stage& st = rt.stage();
    orv::Rect b = target.stageBounds();
    // The box is cut to the stage before its centre is taken, so a partly hidden control is hit
    // where it shows. With x = -100 and w = 300 the visible part runs from 0 to 200 and the tap
    // lands at 100, not at 50.
    double left = std::max(b.x, 0.0), top = std::max(b.y, 0.0);
    double right = std::min(b.x + b.w, static_cast<double>(st.stageWidth()));
    double bottom = std::min(b.y + b.h, static_cast<double>(st.stageHeight()));
    if (right <= left || bottom <= top)
        throw std::runtime_error("'" + target.path() + "' is not on the screen");
    orv::Point c{(left + right) / 2, (top + bottom) / 2};
    if (press) rt.input().pointerDown(c);
    // Work queued by the press runs before the release arrives, as it would between two separate
    // input events.
    rt.scheduler().runDue();
    if (release) rt.input().pointerUp(c);
    rt.scheduler().runDue();
}

void ShellHarness::tap(const std::string& path) {
    tapAt(at(path), true, true);
}

void ShellHarness::press(const std::string& path) {
    tapAt(at(path), true, false);
    rt.input().pointerUp({-1, -1});  // released off the control: no tap
    rt.scheduler().runDue();
}

bool ShellHarness::back() {
    bool leaves = rt.input().keyDown(orv::keys::Back);
    rt.scheduler().runDue();
    return leaves;
}

void ShellHarness::stageEvent(orv::EventType type) {
    orv::Event e(type);
    e.target = &rt.stage();
    rt.stage().runListeners(e);
    rt.scheduler().runDue();
}

void ShellHarness::background() {
    stageEvent(orv::EventType::Deactivate);
}

void ShellHarness::foreground() {
    stageEvent(orv::EventType::Activate);
}

void ShellHarness::enterLevel(int n) {
    // Any page but the level-select page is left through the title page first, so that the
    // level-select page is entered afresh.
    if (main->currentLabel() != "levelpage") {
        main->gotoPage("playPage");
        main->gotoPage("levelpage");
    }
    // The number is set before the page change, so the host page is entered with `n` already in
    // place.
    main->lev = n;
    main->gotoPage("addlevel");
    wait(10);
}

void ShellHarness::completeLevel() {
    // The path follows `lev`: level 3 gives "cont_mc/level3/exit_btn". The wait matches the
    // timeout set in TestLevel::tweeningFunc.
    tap("cont_mc/level" + std::to_string(main->lev) + "/exit_btn");
    wait(500);
}
