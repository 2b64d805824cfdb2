// Variant C on level 4's profile: use hotspots by number, a panel that slides from where it
// is, a shortcut, a diamond stack as its stack item.
#include "engine/profiles.h"
#include "probes.h"

namespace probes {

engine::LevelProfile profileC() {
    auto p = engine::profiles::level4();
    p.icons = 8;
    p.glowIcons = 8;
    p.glowSlots = 8;
    p.sceneHotspots = 2;
    p.pickupRules.clear();
    // open4 has to match the flag that the dial in zoomTwo sets, or the guarded consume would not
    // find its condition met.
    p.consumes = {{1, {"open4"}, "fr2", {3}}};
    p.stacks = {{7, "diamond", "addfun1", "k", 0, "ggcout", "", "ggvar", 3, "diamnd_txt"}};
    return p;
}

namespace {

// Two chains run side by side: item 2 on hotspot 1 uncovers thing6, and item 5 opens a panel in
// which item 4 on hotspot 2 uncovers thing8. Diamonds are spent one at a time on hotspot 3, and
// item 8 opens the door at hotspot 4. Solved states are kept in use and taken ones in th, which
// the scene scripts read on each entry.
class ProbeC : public engine::Level {
  public:
    ProbeC() : Level(profileC()) {
        sceneTable = {"", "zoom1", "zoom2"};
        panels = {
            {.item = 5, .panel = "panel1_mc", .closeButton = "close1_mc", .closePart = [this] {
                 boxClosed();
             }}};
        // Rules name a hotspot by number, and the clips carry that number at the end: hotspot 2 is
        // panel1_mc/hitstobj2. The rule for item 7 has no once flag, because it has to run again
        // for each diamond.
        useRules = {
            {.item = 2,
             .hotspot = 1,
             .once = "use1",
             .run =
                 [this] {
                     removeobj(2);
                     need<orv::Clip>("hitstobj1").gotoAndStop(2);
                     show("thing6", !th[6]);
                 }},
            {.item = 4,
             .hotspot = 2,
             .once = "use2",
             .run =
                 [this] {
                     removeobj(4);
                     need<orv::Clip>("panel1_mc/hitstobj2").gotoAndStop(2);
                     show("panel1_mc/thing8", !th[8]);
                 }},
            {.item = 7, .hotspot = 3, .run = [this] { takeUnit(7); }},
            {.item = 8,
             .hotspot = 4,
             .once = "use4",
             .interstitial = true,
             .when = [this] { return stackCount(7) == 0; },
             .run =
                 [this] {
                     removeobj(8);
                     // The hotspot and the door are separate clips: hitstobj4 takes the tap and
                     // fdoor plays.
                     need<orv::Clip>("fdoor").gotoAndPlay(2);
                 }},
        };
        addFrameScript(1, [this] { mainView(); });
        addFrameScript(2, [this] { zoomOne(); });
        addFrameScript(3, [this] { zoomTwo(); });
    }

  private:
    void boxClosed() {
        // While thing8 is in the box, closing gives the icon back, fully opaque. After it is
        // taken, item 5 is removed on the first close and a[1] blocks a repeat.
        if (!th[8]) {
            icon(5).visible = true;
            icon(5).alpha = 1;
        } else if (!a[1]) {
            a[1] = true;
            removeobj(5);
        }
    }
    void mainView() {
        enterMainView();
        for (const char* p : {"thing1", "thing2", "thing5", "panel1_mc/thing8"}) armPickup(p);
        armStackUnit(need("diamond1"), 7);
        armUse("hitstobj4");
        armUse("panel1_mc/hitstobj2");
        // Frame 3 with a stop shows the door already open, without running its movement from frame
        // 2 again.
        if (use[4]) need<orv::Clip>("fdoor").gotoAndStop(3);
    }
    void zoomOne() {
        enterCloseUp("zoom1", "bg1");
        armPickup("thing3");
        armPickup("thing6");
        armStackUnit(need("diamond2"), 7);
        armUse("hitstobj1");
        // A second way into zoom2, beside the one from the main view; it is also why zoomTwo names
        // its back target itself.
        armShortcut(need("zss1"), "zoom2", engine::Tap::Click);
        if (use[1]) need<orv::Clip>("hitstobj1").gotoAndStop(2);
        // Both flags count: before the lock is opened thing6 is hidden, and after it is taken it
        // stays hidden.
        show("thing6", use[1] && !th[6]);
    }
    void zoomTwo() {
        // Its own back target, whichever way it was entered.
        enterCloseUp("zoom2", "zoom1");
        armPickup("thing4");
        armStackUnit(need("diamond3"), 7);
        armUse("hitstobj3");
        auto& dial = need("dial");
        armStandInDial(*this, dial, "th3", "open4");
    }
};

}  // namespace

void registerProbeC(orv::Library& lib) {
    lib.registerClass<ProbeC>("ProbeC");
}

}  // namespace probes
