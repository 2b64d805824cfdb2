// Variant A on level 1's profile: the gem bag of level 2 as its stack item.
#include "engine/profiles.h"
#include "platform/runtime.h"
#include "probes.h"

namespace probes {

engine::LevelProfile profileA() {
    auto p = engine::profiles::level1();
    p.icons = 8;
    p.glowIcons = 8;
    p.sceneHotspots = 2;
    p.stacks = engine::profiles::level2().stacks;  // item 7, units think1 .. think3
    return p;
}

namespace {

// The way through: item 2 opens the lock, which uncovers thinks6; item 5 opens the bag's panel,
// which holds thinks8; three units of item 7 fill the sockets; full sockets set a[14], and that
// lets item 8 open the door. Scene scripts run on entering a frame and rebuild the look of the
// scene from the flags.
class ProbeA : public engine::Level {
  public:
    ProbeA() : Level(profileA()) {
        sceneTable = {"", "s2", "s3"};
        panels = {{.item = 5, .panel = "pan_mc", .closeButton = "close_mc", .closePart = [this] {
                       bagClosed();
                   }}};
        useRules = {
            {.item = 2, .target = "lock", .once = "a2", .run = [this] { openLock(); }},
            socket(1),
            socket(2),
            socket(3),
            {.item = 8,
             .target = "door",
             .once = "b6",
             .when = [this] { return a[14]; },
             .run =
                 [this] {
                     removeobj(8);
                     stopLevelClock();
                     // Frame 2 onwards is the opening movement; the exit clip itself ends the
                     // level when it reaches its last frame.
                     need<orv::Clip>("door").gotoAndPlay(2);
                 }},
        };
        addFrameScript(1, [this] { mainView(); });
        addFrameScript(2, [this] { closeUpLock(); });
        addFrameScript(3, [this] { closeUpSockets(); });
    }

  private:
    engine::UseRule socket(int k) {
        std::string name = "socket" + std::to_string(k);
        // For k = 2 this gives target socket2 and flag a12. The name is captured by value because
        // the rule runs long after this call has returned.
        return {.item = 7, .target = name, .once = "a1" + std::to_string(k), .run = [this, name] {
                    takeUnit(7);
                    need<orv::Clip>(name).gotoAndStop(2);
                    // The check runs 100 ms later, once this callback has returned, so item 7 is
                    // not removed in the middle of its own use.
                    orv::setTimeout(this, 100, [this] { socketsFull(); });
                }};
    }
    void socketsFull() {
        // Testing a[14] as well makes the removal happen once, however many of the delayed checks
        // find the sockets full.
        if (a[11] && a[12] && a[13] && !a[14]) {
            a[14] = true;
            removeobj(7);
        }
    }
    void openLock() {
        removeobj(2);
        need<orv::Clip>("lock").gotoAndStop(2);
        show("thinks6", !temp[6]);
    }
    void bagClosed() {
        // The icon comes back while thinks8 is still in the bag. Once it has been taken, the first
        // close removes item 5, and a[1] keeps later closes from removing it again.
        if (!temp[8]) {
            icon(5).visible = true;
        } else if (!a[1]) {
            a[1] = true;
            removeobj(5);
        }
    }
    void mainView() {
        enterMainView();
        for (const char* p : {"thinks1", "thinks2", "thinks5", "pan_mc/thinks8"}) armPickup(p);
        armStackUnit(need("think1"), 7);
        armUse("door");
        // An opened door is set to its frame and stopped, so returning here does not play the
        // opening again.
        if (b[6]) need<orv::Clip>("door").gotoAndStop(3);
    }
    void closeUpLock() {
        enterCloseUp("s2");
        armPickup("thinks3");
        armPickup("thinks6");
        armStackUnit(need("think2"), 7);
        armUse("lock");
        if (a[2]) need<orv::Clip>("lock").gotoAndStop(2);
        show("thinks6", a[2] && !temp[6]);
    }
    void closeUpSockets() {
        enterCloseUp("s3");
        armPickup("thinks4");
        armStackUnit(need("think3"), 7);
        for (int k = 1; k <= 3; ++k) {
            std::string name = "socket" + std::to_string(k);
            armUse(name);
            // The sockets' flags are a[11] to a[13], the same ones that socket names as a11 to
            // a13.
            if (a[static_cast<size_t>(10 + k)]) need<orv::Clip>(name).gotoAndStop(2);
        }
    }
};

}  // namespace

void registerProbeA(orv::Library& lib) {
    lib.registerClass<ProbeA>("ProbeA");
}

}  // namespace probes
