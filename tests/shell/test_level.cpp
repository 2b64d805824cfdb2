/*
 * Plays a level's part towards the shell through theShell(). The script on frame 1 hides the
 * overlay, starts the clock and connects the buttons; the exit button then reports the result and
 * schedules the page change. The public counters let tests see how often each stage ran.
 */
#include "tests/shell/test_level.h"

#include <charconv>

#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/symbol.h"
#include "shell/register.h"
#include "shell/shell_api.h"

TestLevel::TestLevel() {
    if (const orv::SymbolDef* s = symbol()) {
        const std::string& n = s->name;
        // The number starts after the five letters of "level", so "level12" gives 12. The offset
        // is cut to the name's length, and a name without digits there leaves `number` at 0.
        std::from_chars(n.data() + std::min<size_t>(5, n.size()), n.data() + n.size(), number);
    }
    fields.add("number", number);
    fields.add("starts", starts);
    fields.add("exited", exited);
    addFrameScript(1, [this] { startGame(); });
}

void TestLevel::startGame() {
    if (orv::DisplayObject* overlay = theShell().ophide()) overlay->visible = false;
    // Frame 1 can be entered again on the same object, and a repeat must not restart the clock.
    if (++starts == 1) theShell().startScoreClock(number);
    need("exit_btn").addEventListener(orv::EventType::Click, orv::on<&TestLevel::exitfun>(this));
    need("panel_btn").addEventListener(orv::EventType::Click, orv::on<&TestLevel::panelfun>(this));
}

void TestLevel::exitfun() {
    // The page changes only 500 ms later, so a second tap can still arrive and would otherwise
    // save and score twice.
    if (exited) return;
    exited = true;
    if (orv::DisplayObject* button = theShell().options()) button->visible = false;
    if (number != 9) theShell().incFunc();  // level 9's exit does not save
    theShell().scoreFunc(number);
    tweeningFunc();
}

void TestLevel::panelfun() {
    if (orv::DisplayObject* overlay = theShell().ophide()) overlay->visible = true;
}

void TestLevel::tweeningFunc() {
    orv::setTimeout(this, 500, [] { theShell().gotoPage("escapepage"); });
}

void registerShellTestClasses(orv::Library& lib) {
    registerShellClasses(lib);
    lib.registerClass<TestLevel>("TestLevel");
}
