// Room 2's inspection panels (opened by selecting their item) and its puzzle panels (opened
// by tapping their opener in a close-up). The puzzle panels touch neither the overlay, nor the
// panel guard, nor the selection, nor any icon.
#include "engine/panel_def.h"
#include "platform/clip.h"
#include "rooms/level2/level2.h"

void level2::setUpPanels() {
    panels = {
        // The casket (item 12): opened by a tap, its lock takes the tiny key and holds gem 1.
        {.item = 12,
         .panel = "panel1_mc",
         .closeButton = "close1",
         .closePart =
             [this] {
                 icon(12).visible = true;
                 if (!a[8]) return;
                 iconFrame(12, 2);
                 if (a[30])
                     if (auto* lock = dynamic_cast<orv::Clip*>(find("inventory/obj12/j_mc")))
                         lock->gotoAndStop(4);
                 if (t[1]) removeobj(12);
             }},
        // The pouch (item 16) holds the clapper (item 9).
        {.item = 16,
         .panel = "panel2_mc",
         .closeButton = "close2",
         .closePart =
             [this] {
                 icon(16).visible = true;
                 if (!a[9]) return;
                 iconFrame(16, 2);
                 if (temp[9]) removeobj(16);
             }},
        // The locked box (item 11): its lock is the box lock; solved, it holds gem 3. Closed
        // with the lock unsolved, the lock's nine wheels go back to face 1.
        {.item = 11,
         .panel = "panel3_mc",
         .closeButton = "close3",
         .closePart =
             [this] {
                 icon(11).visible = true;
                 if (a[15]) {
                     iconFrame(11, 2);
                     if (t[3]) removeobj(11);
                 } else if (a[31]) {
                     for (int k = 1; k <= 9; ++k)
                         frameIf(true, "panel3_mc/obj1_mc/v_mc/b_mc/p" + std::to_string(k), 1);
                 }
             }},
        // The note (item 13): only looked at. (When the box lock spends the note while this
        // panel is open, the engine keeps the spent icon hidden after the close.)
        {.item = 13,
         .panel = "panel4_mc",
         .closeButton = "close4",
         .closePart = [this] { icon(13).visible = true; }},
    };
}

// ---- Taps inside the inspection panels ----

void level2::obj1_fun(orv::Event& e) {
    a[8] = true;
    frameIf(true, "panel1_mc/obj1_mc", 2);
    if (e.currentTarget) {
        e.currentTarget->buttonMode = false;
        e.currentTarget->removeEventListener(orv::EventType::MouseDown,
                                             orv::on<&level2::obj1_fun>(this));
    }
}

void level2::obj2_fun(orv::Event&) {
    a[9] = true;
    frameIf(true, "panel2_mc/obj2_mc", 2);
}

void level2::panel1_fun(orv::Event& e) {
    a[31] = true;
    frameIf(true, "panel3_mc/obj1_mc", 2);
    if (e.currentTarget) {
        e.currentTarget->buttonMode = false;
        e.currentTarget->removeEventListener(orv::EventType::MouseDown,
                                             orv::on<&level2::panel1_fun>(this));
    }
}

// ---- Puzzle panels ----

void level2::openPuzzlePanel(std::string_view panel) {
    show("stop_mc", true);
    auto& p = need(panel);
    p.x = engine::kPanelShown.x;
    p.y = engine::kPanelShown.y;
}

void level2::closePuzzlePanel(std::string_view panel) {
    show("stop_mc", false);
    auto& p = need(panel);
    p.x = engine::kPanelRest.x;
    p.y = engine::kPanelRest.y;
}

void level2::puzzle_fun(orv::Event&) {
    openPuzzlePanel("puz1_mc");
}

void level2::puzzle1_fun(orv::Event&) {
    openPuzzlePanel("puz2_mc");
}

void level2::puzzle2_fun(orv::Event&) {
    openPuzzlePanel("puz3_mc");
}

void level2::close_fun(orv::Event&) {
    closePuzzlePanel("puz1_mc");
}

void level2::clo_fun(orv::Event&) {
    closePuzzlePanel("puz2_mc");
}

void level2::clos_fun(orv::Event&) {
    closePuzzlePanel("puz3_mc");
}
