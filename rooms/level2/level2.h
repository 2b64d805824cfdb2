#pragma once

#include <string_view>

#include "engine/level.h"
#include "puzzles/socket_set_level.h"

// Room 2: the main view "s1" and twenty close-ups (frames 1..17 are "s1".."s17", frames
// 18..22 "s19".."s23"; "s23" is the exit), 17 items, four inspection panels, three puzzle
// panels with their openers, the drawer lock and the box lock, and the gem bag (item 7) with
// its three sockets. All progress is in the engine's flag banks: `temp` (taken), `t` (gems)
// and `a` (steps; docs/rooms/level2.md lists them).
class level2 : public engine::Level {
  public:
    level2();

    // One-tap containers: the bed (item 11) and the table's drawer (item 17).
    void bed_fun(orv::Event& e);
    void table_fun(orv::Event& e);

    // Openers of the puzzle panels and the panels' close buttons.
    void puzzle_fun(orv::Event& e);   // puzzle1_mc opens puz1_mc
    void puzzle1_fun(orv::Event& e);  // puzzle2_mc opens puz2_mc
    void puzzle2_fun(orv::Event& e);  // puzzle3_mc opens puz3_mc
    void close_fun(orv::Event& e);
    void clo_fun(orv::Event& e);
    void clos_fun(orv::Event& e);

    // Taps on the objects inside the inspection panels.
    void obj1_fun(orv::Event& e);    // panel 1: the casket opens
    void obj2_fun(orv::Event& e);    // panel 2: the pouch opens
    void panel1_fun(orv::Event& e);  // panel 3: the locked box opens to its lock

    // The gem sockets d1, d2, d3.
    void dim_hit(orv::Event& e);
    void dim1_hit(orv::Event& e);
    void dim2_hit(orv::Event& e);

    // A clip child of the level sent to a frame when `when` holds (nothing when not shown).
    void frameIf(bool when, std::string_view path, int frame);
    // A child of the level hidden when `when` holds (nothing when not shown).
    void hideIf(bool when, std::string_view path);
    // An inventory icon's look (frame 2: opened).
    void iconFrame(int item, int frame);

  protected:
    void onSceneHotspot(int n) override;

  private:
    void setUpScenes();
    void setUpRules();
    void setUpPanels();
    void openPuzzlePanel(std::string_view panel);
    void closePuzzlePanel(std::string_view panel);
    void fillSocket(const char* socket);

    void enterS1();
    void enterS5();
    void enterS15();
    void enterS17();
    void enterS21();

    puzzles::LevelSocketSet gems_;
};
