#pragma once

#include <functional>
#include <optional>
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
    Pickup,       // the level's pickup handler, armed as `arming` says
    StackUnit,    // a unit of stack item `item`: that stack's handler; hidden once the unit is
                  // taken (item 0: the stack whose unit prefix the child's name carries)
    UseTarget,    // the level's use dispatcher
    Mirror,       // a display copy's picture of item `item`: hidden once the item is taken
    UnitMirror,   // a display copy's picture of a stack unit (its name is the unit's): hidden
                  // once that unit is taken, by its unit flag
    TapTarget,    // a stage of a tap chain: a tap sets `sets` and moves the prop on to `next`
    SceneTarget,  // a tap moves the level to the scene `scene`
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

    // Tap targets. A tap sets these level flags, then shows `next` (0: the frame after), and
    // with `handsOutUnit` then gives the level one unit of its stack that props hand out.
    // With `playOn` the prop plays on from `next` at the frame rate instead of stopping there.
    std::vector<std::string> sets{};
    int next = 0;
    bool handsOutUnit = false;
    bool playOn = false;
    // Scene targets: the label a tap moves the level to.
    std::string scene{};
};

// On entering `frame`, wait `ms`, then go to `next` (0: the frame after) or, with a `scene`,
// move the level to that scene instead, provided the prop still shows `frame`: a prop sent
// elsewhere meanwhile stays where it was sent. A prop that has left the stage (its scene was
// left) does nothing when its wait ends.
struct PropStep {
    int frame = 0;
    int ms = 0;
    int next = 0;
    std::string showsLeaving{};  // a level child shown as the step leaves ("" = none)
    std::string scene{};
};

// What an entry action does with a level child.
enum class Toggle { Leave, Show, Hide };

// The icon of a tool the prop takes several times: hidden once every one of `uses` (use
// flags) is set, shown otherwise.
struct ToolIcon {
    int item = 0;
    std::vector<std::string> uses{};
};

// The icon of `item` shown, at its frame `frame` (a container whose look tells its contents).
struct IconLook {
    int item = 0;
    int frame = 0;
};

// A frame of a played run and the level flag set whenever the run shows it.
struct RunMark {
    int frame = 0;
    std::string flag{};
};

// Frames played at the frame rate, from the frame of the record that holds the run to `last`
// (a play-on tap starts it). Whenever `last` is shown the prop goes back to `returnTo` and
// stops there, so the same tap can start the run again.
struct PlayedRun {
    int last = 0;
    std::vector<RunMark> marks{};
    int returnTo = 0;
};

// Everything one frame does each time the prop enters it, whatever sent it there, in this
// order: the entry actions, the children (as a rule at most one armed input: a tap target,
// a use hotspot, a pickup or stack unit, or a scene target), the delay.
struct PropFrame {
    int frame = 0;
    Toggle blocker = Toggle::Leave;     // the level's animation blocker
    Toggle backButton = Toggle::Leave;  // the level's back button
    std::optional<ToolIcon> toolIcon{};
    std::optional<IconLook> iconLook{};
    std::vector<PropChild> children{};  // used on this record's frame (their `frame` is unread)
    std::optional<PropStep> delay{};    // started on this record's frame (its `frame` is unread)
    std::optional<PlayedRun> run{};     // a run that starts on this frame
    // The frame's script as a room file writes it: arming lines and actions ("./" paths are
    // the prop's own children), after the children and the delay.
    FrameScript script{};
};

// A line of a restore map: once `flag` is set, the restore sends the prop to `frame`.
struct RestoreLine {
    std::string flag{};
    int frame = 0;
};

// How a prop behaves. A prop keeps no state of its own: it stays on the frame the level or a
// puzzle sends it to, and every frame it enters runs its frame records (entry actions, then
// children armed or hidden from the level's flags, then the frame's delay), then the room's
// own extras. `steps` and `children` are frame records' delays and children listed on their
// own (a child may also be used on every frame); `frames` are whole records. A frame with
// nothing on it rests: it shows its pictures and arms nothing.
struct PropSpec {
    std::vector<PropStep> steps = {};
    std::vector<PropChild> children = {};
    // Goes on to frame 2 as soon as it is shown; frame 1 is only passed through.
    bool startsItself = false;
    std::vector<PropFrame> frames = {};
    // The restore map, in stage order (see Prop::restore).
    std::vector<RestoreLine> restore = {};
    // The room's own extras on each frame entered, after the records.
    std::function<void(Prop&, int frame)> onFrame = {};
};

// A timeline clip that behaves as its description says, in any level: timed reveals, display
// copies, holders and tap containers, tap chains, use targets and stack units on its frames.
class Prop : public orv::Clip {
  public:
    explicit Prop(PropSpec spec);

    const PropSpec& spec() const { return spec_; }
    // The level the prop lies in, else the running level; nullptr when there is none (the
    // prop then only steps and runs its extras).
    Level* level() const;

    // What a scene script calls on every entry: each line of the restore map whose flag is
    // set sends the prop to its frame, in order, so the furthest completed stage's frame is
    // the one that stays. Every frame sent to runs its records on the way (a later line's
    // frame re-arms and re-hides what the earlier ones did), and a frame with a delay starts
    // it again (the scene's fresh prop comes from frame 1; one already on the frame stays).
    void restore();

  private:
    void enter(int frame);
    void act(Level& level, const PropFrame& r);
    void arm(Level& level, int frame);
    void use(Level& level, const PropChild& c, orv::DisplayObject& child, int item, int frame);
    void tapped(const PropChild& c, int frame);
    void handOutUnit(Level& level);
    void mark(Level& level, int frame);
    void wait(const PropStep& s, int frame);
    void step(const PropStep& s, int frame);
    [[noreturn]] void fault(const std::string& what) const;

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
