#pragma once

#include <string>
#include <vector>

#include "platform/clip.h"

// How one of room 2's props behaves. Props stop on frame 1 and move when the level or a puzzle
// sends them to a frame; some then step on by themselves, and the frames they show arm or hide
// their children.
struct PropSpec {
    // On entering `frame`, wait `ms`, then go on to the next frame.
    struct Step {
        int frame;
        int ms;
    };
    enum class Use {
        Item,    // pickup of item `number`: the level's pickup handler; hidden once taken
        Gem,     // gem `number`: the level's gem handler; hidden once taken
        Target,  // a use hotspot: the level's use dispatcher
        Mirror,  // a display copy's picture of item `number`: hidden once taken
    };
    // What the child `name` does whenever `frame` is entered.
    struct Child {
        int frame;
        std::string name;
        Use use;
        int number = 0;
    };

    std::vector<Step> steps = {};
    std::vector<Child> children = {};
    // The step that leaves this frame first shows the level's back button (the clock).
    int showsBackLeaving = 0;
    // Goes to its frame 2 as soon as it is shown (the glints and the gem box lid).
    bool startsItself = false;
};

class Level2Prop : public orv::Clip {
  public:
    explicit Level2Prop(PropSpec spec);

  private:
    void enter(int frame);
    void step(int frame);

    PropSpec spec_;
};
