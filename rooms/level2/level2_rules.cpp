// Room 2's use rules, tried in order on every tap of a hotspot that carries the use
// dispatcher. None looks at which hotspot was tapped: each tests the selected item, the scene,
// the frame of its own target and its flag. The engine clears the glows before a row runs and
// keeps the selected item afterwards.
#include "platform/clip.h"
#include "platform/runtime.h"
#include "rooms/level2/level2.h"

namespace {

// A row keyed by the selected item and, where given, the scene; `once` is the rule's flag
// (set by the engine when the row runs); `target` must be shown and `when` hold.
engine::UseRule row(int item, const char* scene, const char* once, const char* target,
                    std::function<bool()> when) {
    engine::UseRule r;
    r.item = item;
    r.scene = scene;
    r.once = once ? once : "";
    r.needs = {target};
    r.when = std::move(when);
    return r;
}

}  // namespace

void level2::setUpRules() {
    auto at = [this](const char* path, int frame) {
        return [this, path, frame] { return frameOf(path) == frame; };
    };

    // 1. The brass key in the left drawer's keyhole; the chest shows it open 1 s later.
    engine::UseRule r1 = row(1, "s19", "a3", "key_hit", at("key_hit", 1));
    r1.run = [this] {
        removeobj(1);
        frameIf(true, "table1_mc/up1_mc", 2);
        hideIf(true, "key_hit");
        orv::setTimeout(this, 1000, [this] { goTo("s21"); });
    };
    useRules.push_back(std::move(r1));

    // 2. The silver key in the right drawer's keyhole.
    engine::UseRule r2 = row(5, "s20", "a4", "key_hit", at("key_hit", 1));
    r2.run = [this] {
        removeobj(5);
        frameIf(true, "table2_mc/up2_mc", 2);
        orv::setTimeout(this, 1000, [this] { goTo("s21"); });
    };
    useRules.push_back(std::move(r2));

    // 3. The iron key in the cabinet's keyhole; the drawer unit shows it open 1 s later.
    engine::UseRule r3 = row(2, "s7", "a7", "key_hit", at("key_hit", 1));
    r3.run = [this] {
        removeobj(2);
        frameIf(true, "table1/mc1_mc", 2);
        orv::setTimeout(this, 1000, [this] { goTo("s5"); });
    };
    useRules.push_back(std::move(r3));

    // 4. The tiny key on the casket's lock, from any hotspot of the dispatcher, once the
    // casket has been opened (before that the lock does not exist: no match).
    engine::UseRule r4 =
        row(4, "", "a30", "panel1_mc/obj1_mc/j_mc", at("panel1_mc/obj1_mc/j_mc", 1));
    r4.interstitial = true;
    r4.run = [this] {
        removeobj(4);
        frameIf(true, "panel1_mc/obj1_mc/j_mc", 2);
    };
    useRules.push_back(std::move(r4));

    // 5. The clock hand sets the clock going; the back button waits for its end.
    engine::UseRule r5 = row(17, "s8", "a12", "clock_mc", at("clock_mc", 1));
    r5.run = [this] {
        removeobj(17);
        show("bck_btn", false);
        frameIf(true, "clock_mc", 2);
    };
    useRules.push_back(std::move(r5));

    // 6. The scissors cut the pillow open.
    engine::UseRule r6 = row(14, "s3", "a13", "bilow_mc", at("bilow_mc", 1));
    r6.interstitial = true;
    r6.run = [this] {
        removeobj(14);
        frameIf(true, "bilow_mc", 2);
    };
    useRules.push_back(std::move(r6));

    // 7. The hammer rings the bell (once the clapper is in); the box beside it opens 900 ms
    // later, wherever the player is by then.
    engine::UseRule r7 = row(10, "s17", "a16", "bell_mc", at("bell_mc", 2));
    r7.run = [this] {
        removeobj(10);
        frameIf(true, "bell_mc", 3);
        orv::setTimeout(this, 900, [this] { frameIf(true, "object1", 3); });
    };
    useRules.push_back(std::move(r7));

    // 8. The clapper goes into the bell.
    engine::UseRule r8 = row(9, "s17", "a17", "bell_mc", at("bell_mc", 1));
    r8.interstitial = true;
    r8.run = [this] {
        removeobj(9);
        frameIf(true, "bell_mc", 2);
    };
    useRules.push_back(std::move(r8));

    // 9. The door key: the level moves to its exit frame (the icon goes, its slot stays).
    engine::UseRule r9 = row(15, "s22", nullptr, "key_hit", at("key_hit", 1));
    r9.run = [this] {
        icon(15).visible = false;
        goTo("s23");
    };
    useRules.push_back(std::move(r9));
}
