#pragma once

#include <string_view>

#include "engine/level.h"
#include "puzzles/socket_set_level.h"

// Room 1: the main view "s1", eleven close-ups "s2" .. "s13" (s5 stays empty), 24 items, seven
// inspection panels, eight tap containers, three socket sets (the picture, the jar's stars and
// the gem lock) and the door. All progress is in the engine's flag banks: `temp` (taken),
// `a` and `b` (steps, see docs/rooms/level1.md), and `knifeLeft`.
class level1 : public engine::Level {
  public:
    level1();

    // Tap containers: each sets its flag and opens the tapped container (frame 2), which then
    // offers the item inside.
    void bed1_fun(orv::Event& e);
    void pillow_fun(orv::Event& e);
    void shoba_fun(orv::Event& e);
    void mat_fun(orv::Event& e);
    void broom_fun(orv::Event& e);
    void bascut_fun(orv::Event& e);
    void shoe_fun(orv::Event& e);
    void berow_fun(orv::Event& e);

    // The drawer opens 100 ms after its lock is turned.
    void dr_fun();
    // The knife (item 21) leaves the strip once both its uses, on the doll and on the tile,
    // are done; checked 100 ms after the tile opens and after each close of the opened doll.
    void knife_fun();
    bool knifeLeft = false;

    puzzles::LevelSocketSet& picture() { return picture_; }
    puzzles::LevelSocketSet& jarStars() { return jarStars_; }
    puzzles::LevelSocketSet& gemLock() { return gemLock_; }

    // A clip child of the level sent to a frame when `when` holds (nothing when not shown).
    void frameIf(bool when, std::string_view path, int frame);
    // A child of the level hidden when `when` holds (nothing when not shown).
    void hideIf(bool when, std::string_view path);

  private:
    void openContainer(orv::Event& e, int step);
    void setUpScenes();
    void setUpPanels();
    void setUpRules();
    // The close of a panel whose item opens with a use: its opened look once `opened`, and
    // the item spent once `emptied` as well.
    void closeOpenable(int item, bool opened, int openFrame, bool emptied);
    void closeDoll();
    void closePaper();
    void closeJar();
    void iconFrame(int item, int frame);
    void iconChildFrame(int item, std::string_view path, int frame);

    void enterS1();
    void enterS2();
    void enterS3();
    void enterS4();
    void enterS6();
    void enterS7();
    void enterS8();
    void enterS9();
    void enterS10();
    void enterS11();
    void enterS12();
    void enterS13();

    puzzles::LevelSocketSet picture_;
    puzzles::LevelSocketSet jarStars_;
    puzzles::LevelSocketSet gemLock_;
};
