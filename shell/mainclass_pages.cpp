// The page scripts of frames 3 to 8 and the moves between pages.
#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/runtime.h"
#include "platform/text_field.h"
#include "shell/buttons.h"
#include "shell/level_strip.h"
#include "shell/mainclass.h"
#include "shell/progress_store.h"
#include "shell/tween_targets.h"

using orv::EventType;
using orv::on;

namespace {

// The number after a fixed prefix of an instance name ("levl12" -> 12).
std::optional<int> numberAfter(const std::string& name, std::string_view prefix) {
    // A name that is only the prefix is refused too, so the parse below has at least one character
    // to read.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    int n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    // The whole rest must be digits that fit an int: "levl12" gives 12, "levl12a" stops early and
    // gives nothing.
    if (ec != std::errc() || end != last) return std::nullopt;
    return n;
}

}  // namespace

// Title page.
void Mainclass::frame3() {
    stop();
    arm(need("play_btn"), EventType::MouseDown, on<&Mainclass::playfun>(this));
    if (!pauseSoundVar)
        startMusic();
    else
        stopAllSounds();
    armActivation(true);
    arm(need("Rate_mc"), EventType::Click, on<&Mainclass::ratefun2>(this));
    arm(need("sound1"), EventType::Click, on<&Mainclass::muteFunc1>(this));
}

// Level-select page.
void Mainclass::frame4() {
    stop();
    arm(need("more_btn"), EventType::Click, on<&Mainclass::decorefun>(this));
    // A level that belongs to no strip page leaves the strip and both arrows as they are.
    if (auto page = stripPageOfLevel(lev)) showStripPage(*page);
    arm(need("nextlevel"), EventType::MouseDown, on<&Mainclass::nextfunction>(this));
    arm(need("prevlevel"), EventType::MouseDown, on<&Mainclass::prevlevelfun>(this));
    auto& strip = need<orv::Clip>("coml/comlevel");
    // The cap keeps the loop on levl1 to levl16 even if selectCnt is larger; need would be asked
    // for a name past those otherwise.
    int open = std::min(selectCnt, kMaxOpenLevels);
    for (int s = 1; s <= open; ++s) {
        auto& thumb = strip.need<orv::Clip>("levl" + std::to_string(s));
        thumb.gotoAndStop(2);
        arm(thumb, EventType::MouseDown, on<&Mainclass::levelSelected>(this));
    }
}

// Level host page.
void Mainclass::frame5() {
    stop();
    // The delay belongs to this visit's host container: a visit that ends first hosts nothing.
    orv::setTimeout(&need("cont_mc"), 10, [this] { startFunc(); });
    // startFunc hides both again when its timer fires; hiding them here covers the wait before
    // that.
    need("stopPanel").visible = false;
    need("ophide").visible = false;
    orv::DisplayObject& optionsBtn = need("options");
    optionsBtn.visible = true;
    arm(optionsBtn, EventType::Click, on<&Mainclass::optionsFunc>(this));
}

// Level-complete page.
void Mainclass::frame6() {
    stop();
    // Raised before the call because videoAdFun acts on even counts only: 3 becomes 4 and reaches
    // the ad service, 4 becomes 5 and does not.
    ++videoCnt;
    videoAdFun();
    arm(need("nextbtnn"), EventType::MouseDown, on<&Mainclass::nextfunc>(this));
    // gameScore has entries 0 to 18, so any other lev would read outside it; the text then stays
    // as it was.
    if (lev >= 1 && lev <= kClockCount)
        need<orv::TextField>("levelscore_txt").text =
            std::to_string(gameScore[static_cast<size_t>(lev)]);
    arm(need("Rate_mc"), EventType::Click, on<&Mainclass::ratefun2>(this));
    arm(need("more_btn"), EventType::Click, on<&Mainclass::decorefun>(this));
}

// Game-end page.
void Mainclass::frame7() {
    stop();
    // Must run first: the two fields below show the totals it computes.
    totalScrCalculation();
    need<orv::TextField>("totaltime_mc").text = minutesSecondsText(overallTime);
    need<orv::TextField>("totalscore_mc").text = std::to_string(overallScore);
    // Taken off before rateFun opens its link, so leaving for the browser and coming back neither
    // stops nor starts the music.
    armActivation(false);
    rateFun();
    arm(need("Rate_mc"), EventType::Click, on<&Mainclass::ratefun2>(this));
    arm(need("more_btn"), EventType::Click, on<&Mainclass::decorefun>(this));
    arm(need("Again_btn"), EventType::MouseDown, on<&Mainclass::againfunc>(this));
}

// Spare frame: nothing leads here.
void Mainclass::frame8() {}

// frame4 picks the strip's page from lev, so the value set here decides which page Play opens on,
// until a thumbnail press replaces it.
void Mainclass::playfun() {
    lev = 14;
    gotoAndStop("levelpage");
}

// Puts the strip on a page at once, without a tween. Pages count against the arrow names:
// "nextlevel" leads towards page 1 and is hidden there, "prevlevel" towards the last page.
void Mainclass::showStripPage(int page) {
    auto& strip = need("coml/comlevel");
    strip.x = stripPageX(page);
    strip.y = kStripY;
    need("nextlevel").visible = page != 1;
    need("prevlevel").visible = page != kStripPages;
}

// A press counts only while the strip rests on a page, so presses during a move do nothing.
void Mainclass::nextfunction() {
    auto page = stripPageAt(need("coml/comlevel").x);
    if (page && *page > 1) moveStripTo(*page - 1);
}

// The mirror of nextfunction: one page up, stopping at kStripPages.
void Mainclass::prevlevelfun() {
    auto page = stripPageAt(need("coml/comlevel").x);
    if (page && *page < kStripPages) moveStripTo(*page + 1);
}

// The arrows are set for the target page before the one-second move starts, by the same rule as in
// showStripPage; keep the two alike.
void Mainclass::moveStripTo(int page) {
    need("nextlevel").visible = page != 1;
    need("prevlevel").visible = page != kStripPages;
    orv::tweenTo(&need("coml/comlevel"), 1.0, toPosition(stripPageX(page), kStripY));
}

// The level number comes from the pressed thumbnail's instance name. It is stored in lev before
// the jump, since the host page reads lev to choose the level.
void Mainclass::levelSelected(orv::Event& e) {
    if (!e.currentTarget) return;
    auto n = numberAfter(e.currentTarget->name, "levl");
    if (!n) return;
    lev = *n;
    gotoAndStop("addlevel");
}

// lev is left alone here, so the strip opens by the level lev still names.
void Mainclass::nextfunc() {
    gotoAndStop("levelpage");
}

// Stored scores and times replace those in memory; an entry with nothing stored keeps its value,
// and selectCnt is not touched.
void Mainclass::againfunc() {
    stopAllSounds();
    final_refresh();
    gotoAndStop("playPage");
}
