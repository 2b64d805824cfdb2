// Room 1's frame scripts: on every entry a scene arms its hotspots, pickups and containers
// and shows again what the flags say (props with scripts of their own restore themselves).
#include "platform/clip.h"
#include "rooms/level1/level1.h"

namespace {

// The handler is a template argument so that disarmTap can name the same listener again: a tap
// armed here comes off only with the same Handler and level. The hand cursor set here is not
// undone by disarmTap.
template <auto Handler>
void armTap(level1& lv, std::string_view path) {
    auto& o = lv.need(path);
    o.addEventListener(orv::EventType::Click, orv::on<Handler>(&lv));
    o.buttonMode = true;
}

// A container already open takes no taps of its own any more.
template <auto Handler>
void disarmTap(level1& lv, std::string_view path) {
    lv.need(path).removeEventListener(orv::EventType::Click, orv::on<Handler>(&lv));
}

}  // namespace

// Frame n is scene "s" + n. A script runs again on each entry, so whatever a scene must remember
// has to be in the flags.
void level1::setUpScenes() {
    addFrameScript(1, [this] { enterS1(); });
    addFrameScript(2, [this] { enterS2(); });
    addFrameScript(3, [this] { enterS3(); });
    addFrameScript(4, [this] { enterS4(); });
    addFrameScript(5, [this] { enterCloseUp("s5"); });
    addFrameScript(6, [this] { enterS6(); });
    addFrameScript(7, [this] { enterS7(); });
    addFrameScript(8, [this] { enterS8(); });
    addFrameScript(9, [this] { enterS9(); });
    addFrameScript(10, [this] { enterS10(); });
    addFrameScript(11, [this] { enterS11(); });
    addFrameScript(12, [this] { enterS12(); });
    addFrameScript(13, [this] { enterS13(); });
}

void level1::enterS1() {
    enterMainView();
    for (const char* p : {"pan_mc", "pan1_mc", "pan2_mc", "pan3_mc", "pan4_mc"}) armUse(p);
    hideIf(temp[24], "jar");
    frameIf(a[1], "bed_mc/bed1_mc", 2);
    frameIf(a[2], "bed_mc/pillow_mc", 2);
    frameIf(a[3], "shoba_mc", 2);
    // Looked up after shoba_mc has gone to frame 2. With a[3] set and temp[16] still clear, the
    // prop shows open with its shape in place.
    hideIf(a[3] && temp[16], "shoba_mc/shape");
    frameIf(a[4], "mat_mc", 2);
    frameIf(a[5], "broom_mc", 2);
    frameIf(a[6], "bascut_mc", 2);
    hideIf(a[6] && temp[12], "bascut_mc/egg");
    frameIf(a[7], "shoe_mc", 2);
    hideIf(temp[7], "weight");
    hideIf(temp[17], "pom");
    hideIf(temp[5], "bag");
    frameIf(a[22], "draw_mc", 2);
    frameIf(a[25], "tile_mc", 3);
    frameIf(a[24], "acc_mc", 3);
    // Only g1_mc is set here, and only while b[5] is clear: pictureCopy in props.cpp sets g2_mc
    // and g3_mc from a[16] and a[17], and moves the copy to frame 2 once b[5] is set.
    frameIf(a[15] && !b[5], "puzzle/g1_mc", 2);
    // Last: the open door runs the exit.
    frameIf(b[6], "door", 3);
}

void level1::enterS2() {
    enterCloseUp("s2");
    armUse("ac_mc");
    frameIf(a[24], "ac_mc", 3);
    hideIf(temp[17], "pom1");
}

void level1::enterS3() {
    enterCloseUp("s3");
    armPickup("thinks17");
    frameIf(a[24], "acc_mc", 3);
}

void level1::enterS4() {
    enterCloseUp("s4");
    for (const char* p : {"diam_mc/pp1", "diam_mc/pp2", "diam_mc/pp3"}) armUse(p);
    for (const char* p : {"puzzle/img1", "puzzle/img2", "puzzle/img3"}) armUse(p);
    // Only the picture is restored from here. The gem lock calls its own restore() from the frame
    // 1 script of l1GemLock.
    picture_.restore();
}

// Arms nothing itself: the l1Bed and l1BedFrame scripts arm pillow_mc and bed1_mc when those props
// show frame 1.
void level1::enterS6() {
    enterCloseUp("s6");
    frameIf(a[1], "bed_mc/bead1_mc/bed1_mc", 2);
    frameIf(a[2], "bed_mc/pillow_mc", 2);
}

void level1::enterS7() {
    enterCloseUp("s7");
    // This tap stays on after a[8] is set, so berow_fun can be called again on an open berow_mc.
    armTap<&level1::berow_fun>(*this, "berow_mc");
    frameIf(a[8], "berow_mc", 2);
    frameIf(a[22], "draw_mc", 2);
    frameIf(a[5], "dd", 2);
}

void level1::enterS8() {
    enterCloseUp("s8");
    armTap<&level1::broom_fun>(*this, "broom_mc");
    if (a[5]) {
        disarmTap<&level1::broom_fun>(*this, "broom_mc");
        frameIf(true, "broom_mc", 2);
    }
    frameIf(a[22], "draw_mc", 2);
}

void level1::enterS9() {
    enterCloseUp("s9");
    armPickup("thinks24");
    armPickup("thinks7");
    frameIf(a[5], "dd1", 2);
}

void level1::enterS10() {
    enterCloseUp("s10");
    armTap<&level1::bascut_fun>(*this, "bascut_mc");
    armTap<&level1::shoe_fun>(*this, "shoe_mc");
    // The two containers are independent: with a[6] set and a[7] clear, bascut_mc is open and
    // takes no tap while shoe_mc still does.
    if (a[6]) {
        disarmTap<&level1::bascut_fun>(*this, "bascut_mc");
        frameIf(true, "bascut_mc", 2);
    }
    if (a[7]) {
        disarmTap<&level1::shoe_fun>(*this, "shoe_mc");
        frameIf(true, "shoe_mc", 2);
    }
}

void level1::enterS11() {
    enterCloseUp("s11");
    armPickup("thinks5");
    armTap<&level1::shoba_fun>(*this, "shoba_mc");
    if (a[3]) {
        // Cleared separately because disarmTap removes only the listener.
        need("shoba_mc").buttonMode = false;
        disarmTap<&level1::shoba_fun>(*this, "shoba_mc");
        frameIf(true, "shoba_mc", 2);
    }
    frameIf(a[25], "t", 3);
    frameIf(a[4], "mat_mc", 2);
}

void level1::enterS12() {
    enterCloseUp("s12");
    armTap<&level1::mat_fun>(*this, "mat_mc");
    armUse("tile_mc");
    frameIf(a[4], "mat_mc", 2);
    frameIf(a[25], "tile_mc", 3);
}

void level1::enterS13() {
    enterCloseUp("s13");
    armUse("door/key");
    // Frame 3 does more than show the door open: the l1Door script for that frame runs the exit
    // sequence, so entering with b[6] set starts it.
    frameIf(b[6], "door", 3);
    frameIf(a[25], "tile_mc", 3);
}
