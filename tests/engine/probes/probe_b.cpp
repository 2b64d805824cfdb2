// Variant B on level 3's profile: selection flags hi1 .. hi4 from its own table, a panel that
// closes through its own button, a diamond stack as its stack item.
#include "engine/profiles.h"
#include "nature/random_number.h"
#include "probes.h"

namespace probes {

engine::LevelProfile profileB() {
    auto p = engine::profiles::level3();
    p.icons = 8;
    p.glowIcons = 8;
    p.glowSlots = 8;
    p.sceneHotspots = 2;
    p.pickupRules.clear();
    // The position in this table is the selectionFlag in the use rules: flag 1 stands for item 2,
    // flag 2 for item 4, flag 3 for item 8 and flag 4 for item 7. Reordering it changes which item
    // each rule accepts.
    p.selectionTable = {0, 2, 4, 8, 7};  // key, gear, handle, diamonds
    // open1 is the flag the dial on page2 sets before it calls freefun1; the two names have to
    // stay the same.
    p.consumes = {{1, {"open1"}, "fr3", {3}}};
    p.stacks = {{7, "diamond", "addfun1", "k", 0, "ggcout", "", "ggvar", 3, "diamnd_txt"}};
    return p;
}

namespace {

class ProbeB : public engine::Level {
  public:
    ProbeB() : Level(profileB()) {
        sceneTable = {"", "page1", "page2"};
        // With ownClose the button is wired by hand in mainView, so a change of button or panel
        // name has to be made there too.
        panels = {{.item = 5,
                   .panel = "panel1",
                   .closeButton = "close1",
                   .closePart = [this] { boxClosed(); },
                   .clearsGlows = false,
                   .ownClose = true,
                   .restAfterClose = orv::Point{630.65, 1200}}};
        // The diamonds tie two rules together. With all three collected, each use of gems takes
        // one, counting 3, 2, 1, 0, and at 0 that rule stops matching. The ed rule needs the same
        // complete stack at 0 and the box already opened, so the exit comes last.
        useRules = {
            {.target = "lock",
             .scene = "page1",
             .selectionFlag = 1,
             .once = "h1",
             .run =
                 [this] {
                     removeobj(2);
                     need<orv::Clip>("lock").gotoAndStop(2);
                     show("object6", !n[6]);
                 }},
            {.target = "box",
             .selectionFlag = 2,
             .once = "h2",
             .inPanel = true,
             .run =
                 [this] {
                     removeobj(4);
                     need<orv::Clip>("panel1/box").gotoAndStop(2);
                     show("panel1/object8", !n[8]);
                 }},
            {.target = "gems",
             .selectionFlag = 4,
             .when = [this] { return stackComplete(7) && stackCount(7) > 0; },
             .run = [this] { takeUnit(7); }},
            {.target = "ed",
             .selectionFlag = 3,
             .once = "h3",
             .keepsSelection = true,
             .when = [this] { return h[2] && stackComplete(7) && stackCount(7) == 0; },
             .run =
                 [this] {
                     removeobj(8);
                     need<orv::Clip>("ed").gotoAndPlay(2);
                 }},
        };
        addFrameScript(1, [this] { mainView(); });
        addFrameScript(2, [this] { pageOne(); });
        addFrameScript(3, [this] { pageTwo(); });
    }

  protected:
    // Like level 3, a shuffle drawn once per level object for its puzzles.
    void onFirstStart() override {
        lists["ranArray"] = nature::randomNumber::generateRandom(1, 16);
    }

  private:
    void boxClosed() {
        // n[8] tells whether the box's content was taken. Until then the icon returns; afterwards
        // the first close uses item 5 up, and a[1] stops a second removal.
        if (!n[8]) {
            icon(5).visible = true;
            icon(5).alpha = 1;
        } else if (!a[1]) {
            a[1] = true;
            removeobj(5);
        }
    }
    void mainView() {
        enterMainView();
        for (const char* p : {"object1", "object2", "object5", "panel1/object8"}) armPickup(p);
        armStackUnit(need("diamond1"), 7);
        armUse("ed");
        // The panel and its box belong to the main view's frame, so they are armed here and not
        // when the panel opens.
        armUse("panel1/box");
        // The panel's own close button.
        auto& close = need("panel1/close1");
        // The 1 is the panel's place in the list set in the constructor. The listener is owned by
        // the level, which ties it to the level's lifetime.
        close.addEventListener(
            orv::EventType::MouseDown,
            orv::Handler(this, "panel1", [this](orv::Event&) { closepanel(1); }).ownedBy(this));
        close.buttonMode = true;
        // Shows the opened exit at rest on a return to this scene; the rule itself plays it from
        // frame 2.
        if (h[3]) need<orv::Clip>("ed").gotoAndStop(4);
    }
    void pageOne() {
        enterCloseUp("page1", "bg1");
        armPickup("object3");
        armPickup("object6");
        armStackUnit(need("diamond2"), 7);
        armUse("lock");
        if (h[1]) need<orv::Clip>("lock").gotoAndStop(2);
        // object6 stays hidden until the lock is open, and goes again once it has been taken.
        show("object6", h[1] && !n[6]);
    }
    void pageTwo() {
        enterCloseUp("page2", "bg1");
        armPickup("object4");
        armStackUnit(need("diamond3"), 7);
        armUse("gems");
        // A dial that counts once the card has been taken; solving it uses the card up.
        auto& dial = need("dial");
        // The dial ignores presses until item 3's flag n3 is set; open1 must match the flag in
        // profileB's consumes.
        armStandInDial(*this, dial, "n3", "open1");
    }
};

}  // namespace

void registerProbeB(orv::Library& lib) {
    lib.registerClass<ProbeB>("ProbeB");
}

}  // namespace probes
