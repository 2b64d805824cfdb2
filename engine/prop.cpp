#include "engine/prop.h"

#include <memory>

#include "engine/names.h"
#include "engine/running_level.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace engine {

Prop::Prop(PropSpec spec) : spec_(std::move(spec)) {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enter(f); });
}

Level* Prop::level() const {
    for (orv::DisplayObject* p = parent(); p; p = p->parent())
        if (auto* lv = dynamic_cast<Level*>(p)) return lv;
    return runningLevel();
}

void Prop::enter(int frame) {
    if (frame == 1 && spec_.startsItself) {
        gotoAndStop(2);
        return;
    }
    Level* lv = level();
    if (lv) arm(*lv, frame);
    for (const PropStep& s : spec_.steps)
        if (s.frame == frame) orv::setTimeout(this, s.ms, [this, s] { step(s); });
    auto script = spec_.frames.find(frame);
    if (lv && script != spec_.frames.end())
        runFrameScript(*lv, script->second, ActionScope(*lv, *lv, this, this));
    if (spec_.onFrame) spec_.onFrame(*this, frame);
}

void Prop::arm(Level& level, int frame) {
    for (const PropChild& c : spec_.children) {
        if (c.frame != kEveryFrame) {
            if (c.frame == frame) use(level, c, need(c.name), c.item);
            continue;
        }
        // Children are not added or removed by arming, so the list holds still.
        for (const orv::DisplayPtr& child : children()) {
            if (!c.numbered) {
                if (child->name == c.name) use(level, c, *child, c.item);
            } else if (int n = numberAfter(child->name, c.name)) {
                use(level, c, *child, c.use == ChildUse::Mirror ? n : c.item);
            }
        }
    }
}

void Prop::use(Level& level, const PropChild& c, orv::DisplayObject& child, int item) {
    switch (c.use) {
        case ChildUse::Pickup:
            level.armPickup(child, c.arming);
            break;
        case ChildUse::StackUnit:
            level.armStackUnit(child, item ? item : stackOfUnit(level.profile(), child.name));
            break;
        case ChildUse::UseTarget:
            level.armUse(child);
            break;
        case ChildUse::Mirror:
            if (level.taken(item)) child.visible = false;
            break;
    }
}

void Prop::step(const PropStep& s) {
    if (currentFrame() != s.frame) return;
    if (!s.showsLeaving.empty())
        if (Level* lv = level()) lv->show(s.showsLeaving, true);
    gotoAndStop(s.next ? s.next : s.frame + 1);
}

int stackOfUnit(const LevelProfile& profile, std::string_view unitName) {
    for (const StackDef& d : profile.stacks)
        if (!d.unitPrefix.empty() && numberAfter(unitName, d.unitPrefix)) return d.item;
    return 0;
}

void registerProps(orv::Library& lib, const std::vector<PropBinding>& bindings) {
    for (const PropBinding& b : bindings) {
        auto spec = std::make_shared<const PropSpec>(b.spec);
        lib.registerClass(b.name, [spec] { return std::make_shared<Prop>(*spec); });
    }
}

}  // namespace engine
