#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frame_script.h"
#include "engine/level.h"
#include "platform/clip.h"

namespace orv {
class Library;
}

namespace engine {

class Prop;

// A frame number that stands for every frame of a prop.
inline constexpr int kEveryFrame = 0;

// What a prop does with one of its children when it enters a frame that shows the child.
enum class ChildUse {
    Pickup,     // the level's pickup handler, armed as `arming` says
    StackUnit,  // a unit of stack item `item`: that stack's handler; hidden once the unit is
                // taken (item 0: the stack whose unit prefix the child's name carries)
    UseTarget,  // the level's use dispatcher
    Mirror,     // a display copy's picture of item `item`: hidden once the item is taken
};

// One child of a prop and its use. On a given frame the child must be there (the content is
// wrong otherwise); on every frame it is used wherever the frame shows it.
struct PropChild {
    int frame = kEveryFrame;
    std::string name{};  // instance name; with `numbered`, the prefix of numbered names
    ChildUse use = ChildUse::Pickup;
    // Mirror and StackUnit: see ChildUse. Pickup: the item its name carries (the level reads
    // the number from the name itself, after its pickup prefix).
    int item = 0;
    // Every child named `name` and a number ("thinks" + 12) is meant; a numbered mirror
    // pictures the item of that number.
    bool numbered = false;
    PickupArming arming{};  // pickups only
};

// On entering `frame`, wait `ms`, then go to `next` (0: the frame after), provided the prop
// still shows `frame`: a prop sent elsewhere meanwhile stays where it was sent.
struct PropStep {
    int frame = 0;
    int ms = 0;
    int next = 0;
    std::string showsLeaving{};  // a level child shown as the step leaves ("" = none)
};

// How a prop behaves. A prop keeps no state of its own: it stays on the frame the level or a
// puzzle sends it to, and every frame it enters arms or hides its children from the level's
// flags, starts the frame's step and runs the room's own extras.
struct PropSpec {
    std::vector<PropStep> steps = {};
    std::vector<PropChild> children = {};
    // Goes on to frame 2 as soon as it is shown; frame 1 is only passed through.
    bool startsItself = false;
    // What a frame's script arms and restores, as a room file writes it ("./" paths are the
    // prop's own children), after the children and the step.
    std::map<int, FrameScript> frames = {};
    // The room's own extras on each frame entered, after the children and the step.
    std::function<void(Prop&, int frame)> onFrame = {};
};

// A timeline clip that behaves as its description says, in any level: timed reveals, display
// copies, holders and tap containers, use targets and stack units on its frames.
class Prop : public orv::Clip {
  public:
    explicit Prop(PropSpec spec);

    const PropSpec& spec() const { return spec_; }
    // The level the prop lies in, else the running level; nullptr when there is none (the
    // prop then only steps and runs its extras).
    Level* level() const;

  private:
    void enter(int frame);
    void arm(Level& level, int frame);
    void use(Level& level, const PropChild& c, orv::DisplayObject& child, int item);
    void step(const PropStep& s);

    PropSpec spec_;
};

// The stack item whose units carry `unitName`'s prefix ("think2": the gem bag of level 2), or
// 0 when no stack of the profile names its units so.
int stackOfUnit(const LevelProfile& profile, std::string_view unitName);

// A prop description bound to a name of the content (a symbol, or the class a symbol gives).
struct PropBinding {
    std::string name;
    PropSpec spec;
};

// Binds every description to its name: the runtime creates those clips as props.
void registerProps(orv::Library& lib, const std::vector<PropBinding>& bindings);

}  // namespace engine
