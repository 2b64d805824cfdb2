#include "rooms/level2/prop.h"

#include "platform/runtime.h"
#include "rooms/level2/prop_host.h"

Level2Prop::Level2Prop(PropSpec spec) : spec_(std::move(spec)) {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enter(f); });
}

void Level2Prop::enter(int frame) {
    if (frame == 1 && spec_.startsItself) {
        gotoAndStop(2);
        return;
    }
    Level2PropHost* level = runningLevel2();
    if (level) {
        for (const PropSpec::Child& c : spec_.children) {
            if (c.frame != frame) continue;
            orv::DisplayObject& child = need(c.name);
            switch (c.use) {
                case PropSpec::Use::Item:
                    child.buttonMode = true;
                    child.addEventListener(orv::EventType::MouseDown, level->pickupHandler());
                    if (level->itemTaken(c.number)) child.visible = false;
                    break;
                case PropSpec::Use::Gem:
                    child.buttonMode = true;
                    child.addEventListener(orv::EventType::MouseDown, level->gemHandler());
                    if (level->gemTaken(c.number)) child.visible = false;
                    break;
                case PropSpec::Use::Target:
                    child.buttonMode = true;
                    child.addEventListener(orv::EventType::MouseDown, level->useHandler());
                    break;
                case PropSpec::Use::Mirror:
                    if (level->itemTaken(c.number)) child.visible = false;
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
        if (Level2PropHost* level = runningLevel2()) level->showBackButton();
    gotoAndStop(frame + 1);
}
