/*
 * Gives each frame of a prop one script: entering a frame sets up the children listed for it in
 * spec_ and starts its waits. When a wait ends, the prop moves one frame on, and that frame's
 * script carries the chain further. The running level is looked up at the moment of use; with none
 * running, the children are left alone but the steps still go on.
 */
#include "rooms/level2/prop.h"

#include "engine/running_level.h"
#include "platform/runtime.h"

namespace {
constexpr int kGemBag = 7;  // the gems are units of the gem bag
}  // namespace

Level2Prop::Level2Prop(PropSpec spec) : spec_(std::move(spec)) {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enter(f); });
}

void Level2Prop::enter(int frame) {
    // The early return skips children and steps listed for frame 1.
    if (frame == 1 && spec_.startsItself) {
        gotoAndStop(2);
        return;
    }
    if (engine::Level* level = engine::runningLevel()) {
        for (const PropSpec::Child& c : spec_.children) {
            if (c.frame != frame) continue;
            orv::DisplayObject& child = need(c.name);
            switch (c.use) {
                case PropSpec::Use::Item:
                    level->armPickup(child);  // hidden at once when taken
                    break;
                case PropSpec::Use::Gem:
                    level->armStackUnit(child, kGemBag);
                    break;
                case PropSpec::Use::Target:
                    level->armUse(child);
                    break;
                case PropSpec::Use::Mirror:
                    // A false flag leaves visible as it was; nothing here shows a picture again.
                    if (level->temp[static_cast<size_t>(c.number)]) child.visible = false;
                    break;
            }
        }
    }
    for (const PropSpec::Step& s : spec_.steps)
        if (s.frame == frame) orv::setTimeout(this, s.ms, [this, frame] { step(frame); });
}

void Level2Prop::step(int frame) {
    // Only the frame that started the wait moves on; a prop sent elsewhere meanwhile stays.
    if (currentFrame() != frame) return;
    if (frame == spec_.showsBackLeaving)
        if (engine::Level* level = engine::runningLevel()) level->show("bck_btn", true);
    gotoAndStop(frame + 1);
}
