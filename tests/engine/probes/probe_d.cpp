// Variant D on level 6's profile: a second room, the animation blocker over a timed reveal,
// a diamond stack as its stack item.
#include "engine/profiles.h"
#include "platform/runtime.h"
#include "probes.h"

namespace probes {

engine::LevelProfile profileD() {
    auto p = engine::profiles::level6();
    p.icons = 8;
    p.glowIcons = 8;
    p.takenLast = 8;
    p.sceneHotspots = 2;
    p.secondRoomHotspots = 1;
    p.consumes = {{1, {"diamond"}, "fr1", {3}}};
    p.stacks = {{7, "diamond", "addfun1", "k", 0, "ggcout", "", "ggvar", 3, "diamnd_txt"}};
    return p;
}

namespace {

// Frame 2 is a second room and frame 3 the close-up s5. Item 2 opens the lock there after a short
// animation, and item 5 opens a panel whose box takes item 4. The diamonds go to hotspot 4, and
// item 8 opens the exit in the second room.
class ProbeD : public engine::Level {
  public:
    ProbeD() : Level(profileD()) {
        // The empty first entry puts the scenes at index 1 and 2, in line with sceneHotspots = 2.
        // The second room has its own table, with s5 as its single target.
        sceneTable = {"", "s5", "s1"};
        secondRoomTable = {"", "s5"};
        panels = {{.item = 5, .panel = "panel1_mc", .closeButton = "close1", .closePart = [this] {
                       boxClosed();
                   }}};
        useRules = {
            {.item = 2,
             .hotspot = 1,
             .once = "use1",
             .run =
                 [this] {
                     removeobj(2);
                     // The blocker covers the scene for the 300 ms until lockOpened, so it must be
                     // shown before the timer starts and hidden there in every case.
                     show("stop_mc", true);
                     need<orv::Clip>("hitobj1").gotoAndStop(2);
                     orv::setTimeout(this, 300, [this] { lockOpened(); });
                 }},
            {.item = 4,
             .hotspot = 2,
             .once = "use2",
             .run =
                 [this] {
                     removeobj(4);
                     need<orv::Clip>("panel1_mc/hitobj2").gotoAndStop(2);
                     show("panel1_mc/object8", !n[8]);
                 }},
            {.item = 7, .hotspot = 4, .run = [this] { takeUnit(7); }},
            {.item = 8,
             .hotspot = 3,
             .once = "use3",
             .when = [this] { return stackCount(7) == 0; },
             .run =
                 [this] {
                     removeobj(8);
                     need<orv::Clip>("exitway").gotoAndStop(2);
                 }},
        };
        addFrameScript(1, [this] { mainView(); });
        addFrameScript(2, [this] { secondRoom(); });
        addFrameScript(3, [this] { closeUp(); });
    }

  private:
    void lockOpened() {
        // Hidden before the scene is tested: returning early first would leave the blocker up for
        // a player who has left s5.
        show("stop_mc", false);
        // hitobj1 and object6 belong to s5. When another scene is showing there is nothing to set,
        // and closeUp restores both from use[1] on the next visit.
        if (currentLabel() != "s5") return;
        need<orv::Clip>("hitobj1").gotoAndStop(3);
        show("object6", !n[6]);
    }
    void boxClosed() {
        // An untouched box gives the icon back. Once object8 is taken, the first close removes
        // item 5, and a[1] prevents a second removal.
        if (!n[8]) {
            icon(5).visible = true;
        } else if (!a[1]) {
            a[1] = true;
            removeobj(5);
        }
    }
    void mainView() {
        enterMainView();
        for (const char* p : {"object1", "object2", "object5", "panel1_mc/object8"}) armPickup(p);
        armStackUnit(need("diamond1"), 7);
        armUse("panel1_mc/hitobj2");
    }
    void secondRoom() {
        enterSecondRoom("bg1");
        armPickup("object3");
        armStackUnit(need("diamond2"), 7);
        armUse("hitobj3");
        auto& dial = need("dial");
        // Pressing does nothing until n3 is set. The flag diamond must match the one in profileD's
        // consumes.
        armStandInDial(*this, dial, "n3", "diamond");
        dial.buttonMode = true;
        if (use[3]) need<orv::Clip>("exitway").gotoAndStop(2);
    }
    void closeUp() {
        enterCloseUp("s5", "bg1");
        armPickup("object4");
        armPickup("object6");
        armStackUnit(need("diamond3"), 7);
        armUse("hitobj1");
        armUse("hitobj4");
        // Goes straight to the finished frame 3, since frame 2 belongs to the timed opening.
        if (use[1]) need<orv::Clip>("hitobj1").gotoAndStop(3);
        show("object6", use[1] && !n[6]);
    }
};

}  // namespace

void registerProbeD(orv::Library& lib) {
    lib.registerClass<ProbeD>("ProbeD");
}

}  // namespace probes
