// Room 1's use rules on named targets; the socket sets add their own rows.
#include "platform/clip.h"
#include "platform/runtime.h"
#include "rooms/level1/level1.h"

namespace {

// One row keyed by the selected item, the tapped target's name and, where given, the scene;
// `once` is the rule's flag, set when it runs.
engine::UseRule row(int item, const char* target, const char* scene, const char* once,
                    std::function<bool()> when, std::function<void()> run) {
    engine::UseRule r;
    r.item = item;
    r.target = target;
    r.scene = scene;
    r.once = once;
    r.when = std::move(when);
    r.run = std::move(run);
    return r;
}

}  // namespace

void level1::setUpRules() {
    auto atFrame1 = [this](const char* path) {
        return [this, path] { return frameOf(path) == 1; };
    };

    // The box panel: item 1 opens the box, which offers item 3.
    useRules.push_back(row(1, "pan_mc", "", "a11", atFrame1("pan_mc/box_mc"), [this] {
        removeobj(1);
        frameIf(true, "pan_mc/box_mc", 2);
    }));
    // The bag panel: item 4 opens the bag, which shows its star 100 ms later.
    useRules.push_back(row(4, "pan1_mc", "", "a10", atFrame1("pan1_mc/bag_mc"), [this] {
        removeobj(4);
        frameIf(true, "pan1_mc/bag_mc", 2);
    }));
    // The toy panel: item 7 opens the toy, which offers piece 9.
    useRules.push_back(row(7, "pan2_mc", "", "a12", atFrame1("pan2_mc/toy_mc"), [this] {
        removeobj(7);
        frameIf(true, "pan2_mc/toy_mc", 3);
    }));
    // The ring box panel: item 12 opens it, and the panel offers item 13.
    useRules.push_back(row(12, "pan3_mc", "", "a13", atFrame1("pan3_mc"), [this] {
        removeobj(12);
        frameIf(true, "pan3_mc", 2);
    }));
    // The doll panel: the knife opens the doll, which offers piece 1 (item 6); the knife
    // stays for the tile.
    useRules.push_back(row(21, "pan4_mc", "", "a14", atFrame1("pan4_mc"), [this] {
        move_inv();
        frameIf(true, "pan4_mc/doll_mc", 3);
    }));
    // The drawer's lock in s9: item 13 turns it; the drawer opens 100 ms later.
    useRules.push_back(row(13, "draw2_mc", "s9", "a22", atFrame1("draw_mc/draw2_mc"), [this] {
        removeobj(13);
        frameIf(true, "draw_mc/draw2_mc", 2);
        orv::setTimeout(this, 100, [this] { dr_fun(); });
    }));
    // The air conditioner in s2: the screw opens it; it shows the gem 200 ms later.
    useRules.push_back(row(14, "ac_mc", "s2", "a24", atFrame1("ac_mc"), [this] {
        removeobj(14);
        frameIf(true, "ac_mc", 2);
    }));
    // The tile in s12: the knife opens it (one interstitial request); it shows the gem 100 ms
    // later, when the knife is also checked.
    engine::UseRule tile = row(21, "tile_mc", "s12", "a25", atFrame1("tile_mc"), [this] {
        move_inv();
        frameIf(true, "tile_mc", 2);
        orv::setTimeout(this, 100, [this] { knife_fun(); });
    });
    tile.interstitial = true;
    useRules.push_back(std::move(tile));
    // The door in s13: the key unlocks it; the main view then shows it open, which ends the
    // level. From here on nothing takes a tap.
    useRules.push_back(row(23, "key", "s13", "b6", atFrame1("door"), [this] {
        fillnull();
        removeobj(23);
        goTo("s1");
        stopLevelClock();
        show("stop_mc1", true);
    }));
}
