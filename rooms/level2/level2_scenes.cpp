// Room 2's frame scripts: what every scene arms and how it shows the room's flags again on
// every entry. Close-ups always go back to the main view.
#include "platform/clip.h"
#include "rooms/level2/level2.h"

namespace {

// Close-up taps are added through this value but removed by naming MouseDown, so eventOf(kPress)
// has to stay MouseDown or the removals below would miss their listeners.
constexpr engine::Tap kPress = engine::Tap::Press;

}  // namespace

void level2::setUpScenes() {
    addFrameScript(1, [this] { enterS1(); });
    // Frames 2..21: the close-ups. Frame n shows label "s" + n up to 17, then "s19".."s22".
    auto closeUp = [this](int frame, const char* label, std::function<void()> body) {
        // The label is kept as a bare pointer, so pass string literals. The test on body matters
        // because scenes such as s2 pass an empty function, and calling one throws.
        addFrameScript(frame, [this, label, body = std::move(body)] {
            enterCloseUp(label);
            if (body) body();
        });
    };
    // The scene bodies capture this lambda by value, since they run long after setUpScenes has
    // returned.
    auto armTap = [this](const char* path, orv::Handler h) {
        auto& o = need(path);
        o.addEventListener(engine::eventOf(kPress), std::move(h));
        o.buttonMode = true;
    };

    closeUp(2, "s2", {});
    closeUp(3, "s3", [this] {
        armUse("bilow_mc");
        // Rule 6 plays the cut from frame 2; a later entry goes straight to frame 4. The scissors
        // rule needs frame 1, so it no longer matches here.
        frameIf(a[13], "bilow_mc", 4);
    });
    closeUp(4, "s4", [this, armTap] {
        armTap("bed_mc", orv::on<&level2::bed_fun>(this));
        frameIf(a[11], "bed_mc", 2);
    });
    closeUp(5, "s5", [this] { enterS5(); });
    closeUp(6, "s6", {});  // the drawer lock arms itself
    closeUp(7, "s7", [this] { armUse("key_hit"); });
    closeUp(8, "s8", [this] {
        armUse("clock_mc");
        // Rule 5 starts the clock at frame 2 and hides the back button; on later entries the clock
        // is put on frame 9 without running again.
        frameIf(a[12], "clock_mc", 9);
    });
    closeUp(9, "s9", [this, armTap] {
        armTap("puzzle1_mc", orv::on<&level2::puzzle_fun>(this));
        // This panel's close button is armed here and on Click, while those of puz2_mc and puz3_mc
        // are armed in enterS1 on MouseDown.
        auto& close = need("puz1_mc/close_mc");
        close.addEventListener(orv::EventType::Click, orv::on<&level2::close_fun>(this));
        close.buttonMode = true;
        // With a[1] set the opener is dead: no listener, no hand cursor, and frame 3 showing.
        if (a[1]) {
            auto& opener = need("puzzle1_mc");
            opener.removeEventListener(orv::EventType::MouseDown,
                                       orv::on<&level2::puzzle_fun>(this));
            opener.buttonMode = false;
            frameIf(true, "puzzle1_mc", 3);
        }
    });
    closeUp(10, "s10", [this, armTap] {
        armTap("table1_mc", orv::on<&level2::table_fun>(this));
        frameIf(a[14], "table1_mc/table_mc", 2);
    });
    closeUp(11, "s11", [this, armTap] {
        // Handler numbers run one behind the clips: puzzle3_mc gets puzzle2_fun, which opens
        // puz3_mc, and puzzle2_mc gets puzzle1_fun, which opens puz2_mc.
        armTap("puzzle3_mc", orv::on<&level2::puzzle2_fun>(this));
        if (a[5]) {
            frameIf(true, "puzzle3_mc", 3);
            need("puzzle3_mc")
                .removeEventListener(orv::EventType::MouseDown,
                                     orv::on<&level2::puzzle2_fun>(this));
        }
    });
    closeUp(12, "s12", [this, armTap] {
        armTap("puzzle2_mc", orv::on<&level2::puzzle1_fun>(this));
        if (a[2]) {
            auto& opener = need("puzzle2_mc");
            opener.removeEventListener(orv::EventType::MouseDown,
                                       orv::on<&level2::puzzle1_fun>(this));
            opener.buttonMode = false;
            frameIf(true, "puzzle2_mc", 3);
        }
    });
    closeUp(13, "s13", [this] { frameIf(a[2], "p_mc", 3); });
    closeUp(14, "s14", {});
    closeUp(15, "s15", [this] { enterS15(); });
    closeUp(16, "s16", [this] { frameIf(a[22], "dam1_mc", 2); });
    closeUp(17, "s17", [this] { enterS17(); });
    // Several scenes name their keyhole key_hit. The rules tell them apart by scene and item: item
    // 1 in s19, item 5 in s20, item 15 in s22.
    closeUp(18, "s19", [this] { armUse("key_hit"); });
    closeUp(19, "s20", [this] { armUse("key_hit"); });
    closeUp(20, "s21", [this] { enterS21(); });
    closeUp(21, "s22", [this] { armUse("key_hit"); });
    // The exit: save, score, and the level-complete page 500 ms later (once per level).
    addFrameScript(22, [this] {
        stop();
        runExitSequence();
    });
}

void level2::enterS1() {
    enterMainView();
    auto armPress = [this](const char* path, orv::Handler h) {
        auto& o = need(path);
        o.addEventListener(orv::EventType::MouseDown, std::move(h));
        o.buttonMode = true;
    };
    armPress("puz2_mc/close1", orv::on<&level2::clo_fun>(this));
    armPress("puz3_mc/close2", orv::on<&level2::clos_fun>(this));
    // The objects inside the inspection panels take their opening tap while still closed.
    if (!a[8]) armPress("panel1_mc/obj1_mc", orv::on<&level2::obj1_fun>(this));
    if (!a[9]) armPress("panel2_mc/obj2_mc", orv::on<&level2::obj2_fun>(this));
    if (!a[31]) armPress("panel3_mc/obj1_mc", orv::on<&level2::panel1_fun>(this));

    // The display copies of the main view.
    frameIf(a[7], "drw_mc/puz1_mc", 4);
    frameIf(a[6], "drw_mc/puz_mc", 2);
    frameIf(a[13], "bilow_mc", 4);
    frameIf(a[3], "table_mc/up_mc", 4);
    frameIf(a[4], "table_mc/up1_mc", 4);
    frameIf(a[11], "bed_mc", 2);
    // The copies are numbered differently from the openers: a[1] belongs to puzzle1_mc but drives
    // puzz3_mc, a[2] to puzzle2_mc but puzz1_mc, a[5] to puzzle3_mc but puzz2_mc.
    frameIf(a[1], "puzz3_mc", 3);
    frameIf(a[2], "puzz1_mc", 3);
    frameIf(a[5], "puzz2_mc", 3);
    frameIf(a[14], "table1_mc/table_mc", 2);
    frameIf(a[12], "clock_mc", 9);
    frameIf(a[19], "d1", 2);
    frameIf(a[20], "d2", 2);
    frameIf(a[21], "d3", 2);
    frameIf(a[22], "dam2_mc", 2);
    frameIf(a[17], "bell_mc", 2);
    // Comes after the a[17] line so that it wins: with both flags set, bell_mc goes to frame 2 and
    // then to 6.
    if (a[16]) {
        frameIf(true, "bell_mc", 6);
        frameIf(true, "object1", 3);
    }
}

void level2::enterS5() {
    armShortcut(need("zhit3_mc"), "s6");
    armShortcut(need("zhit4_mc"), "s7");
    // Once a[7] is set the shortcut to s7 is hidden and the unit shows that part open; a[6] does
    // the same for s6. Either can happen first.
    if (a[7]) {
        hideIf(true, "zhit4_mc");
        frameIf(true, "drw_mc/puz1_mc", 4);
    }
    if (a[6]) {
        hideIf(true, "zhit3_mc");
        frameIf(true, "drw_mc/puz_mc", 2);
    }
    frameIf(a[13], "a_mc/b_mc/c_mc", 3);
}

void level2::enterS15() {
    auto armSocket = [this](const char* path, orv::Handler h) {
        auto& o = need(path);
        o.addEventListener(orv::EventType::MouseDown, std::move(h));
        o.buttonMode = true;
    };
    // The sockets stay armed even when filled, because fillSocket asks the socket set whether it
    // accepts before doing anything.
    armSocket("d1", orv::on<&level2::dim_hit>(this));
    armSocket("d2", orv::on<&level2::dim1_hit>(this));
    armSocket("d3", orv::on<&level2::dim2_hit>(this));
    // Here key_hit is a shortcut to s16, not a target for a selected item as in the keyhole
    // scenes.
    armShortcut(need("key_hit"), "s16");
    frameIf(a[19], "d1", 2);
    frameIf(a[20], "d2", 2);
    frameIf(a[21], "d3", 2);
    frameIf(a[22], "dam_mc", 2);
}

void level2::enterS17() {
    armUse("bell_mc");
    // Needed for play, not just for looks: the hammer rule matches only with bell_mc on frame 2,
    // so without this line a re-entry after the clapper went in would leave the bell unable to
    // ring.
    frameIf(a[17], "bell_mc", 2);
    if (a[16]) {
        frameIf(true, "bell_mc", 6);
        // Rule 7 opens object1 by a 900 ms timer, which does nothing if the clip is not shown by
        // then; this line shows it open on the next entry.
        frameIf(true, "object1", 3);
    }
}

void level2::enterS21() {
    armShortcut(need("zhit1_mc"), "s19");
    armShortcut(need("zhit2_mc"), "s20");
    // Rules 1 and 2 set a[3] and a[4] at once and come back to s21 a second later, so this entry
    // is where the player first sees the drawer open and its shortcut gone.
    if (a[3]) {
        hideIf(true, "zhit1_mc");
        frameIf(true, "table_mc/up_mc", 4);
    }
    if (a[4]) {
        hideIf(true, "zhit2_mc");
        frameIf(true, "table_mc/up1_mc", 4);
    }
}
