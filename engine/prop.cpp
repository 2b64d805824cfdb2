/*
 * Runs timeline clips from a description instead of code of their own. Each frame entered passes
 * through enter, which applies the entry actions, arms or hides the children, sets run marks,
 * starts delays and runs scripts, in that order. Taps and finished delays then move the clip to
 * another frame, whose entry does the same again. Progress lives in the level's flags, not in the
 * prop, so a fresh prop can be brought back to its stage by restore.
 */
#include "engine/prop.h"

#include <algorithm>
#include <memory>

#include "engine/names.h"
#include "engine/running_level.h"
#include "platform/errors.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace engine {

// Every frame gets a script, even one without records, because steps, children for every frame,
// run ends and onFrame are matched inside enter. The frame count must be known by now, since no
// script is added later.
Prop::Prop(PropSpec spec) : spec_(std::move(spec)) {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this, f] { enter(f); });
}

// The search starts at the parent and the nearest enclosing Level wins. Nothing is cached, so the
// answer follows the prop if it is moved.
Level* Prop::level() const {
    for (orv::DisplayObject* p = parent(); p; p = p->parent())
        if (auto* lv = dynamic_cast<Level*>(p)) return lv;
    return runningLevel();
}

void Prop::restore() {
    Level* lv = level();
    if (!lv) return;
    for (const RestoreLine& r : spec_.restore)
        if (lv->flag(r.flag)) gotoAndStop(r.frame);
}

void Prop::enter(int frame) {
    // Frame 1 runs none of its records, steps or extras in this case; frame 2's own entry does the
    // work.
    if (frame == 1 && spec_.startsItself) {
        gotoAndStop(2);
        return;
    }
    Level* lv = level();
    // Entry actions of all matching records come before any child is armed. Without a level these
    // parts are skipped, but the delays below still start.
    if (lv) {
        for (const PropFrame& r : spec_.frames)
            if (r.frame == frame) act(*lv, r);
        arm(*lv, frame);
        mark(*lv, frame);
    }
    for (const PropStep& s : spec_.steps)
        if (s.frame == frame) wait(s, frame);
    for (const PropFrame& r : spec_.frames)
        if (r.frame == frame && r.delay) wait(*r.delay, frame);
    if (lv)
        for (const PropFrame& r : spec_.frames)
            if (r.frame == frame && !r.script.empty())
                runFrameScript(*lv, r.script, ActionScope(*lv, *lv, this, this));
    if (spec_.onFrame) spec_.onFrame(*this, frame);
    if (currentFrame() != frame) return;  // the frame script sent it on
    for (const PropFrame& r : spec_.frames) {
        // The test is on the run's last frame, not on the record's own: a record on frame 3 with
        // last 9 and returnTo 2 acts when frame 9 is entered, and sends the prop to 2.
        if (r.run && r.run->last == frame) {
            gotoAndStop(r.run->returnTo);
            return;
        }
    }
}

void Prop::act(Level& level, const PropFrame& r) {
    const LevelProfile& profile = level.profile();
    if (r.blocker != Toggle::Leave) {
        if (profile.animationBlocker.empty()) fault("the level has no animation blocker");
        level.show(profile.animationBlocker, r.blocker == Toggle::Show);
    }
    if (r.backButton != Toggle::Leave) level.show(profile.backButton, r.backButton == Toggle::Show);
    if (r.toolIcon) {
        const std::vector<std::string>& uses = r.toolIcon->uses;
        // With two uses and only one flag set the icon stays visible; it goes once both are set.
        // An empty list counts as all used and hides the icon.
        bool allUsed = std::all_of(uses.begin(), uses.end(),
                                   [&level](const auto& f) { return level.flag(f); });
        level.icon(r.toolIcon->item).visible = !allUsed;
    }
    if (r.iconLook) {
        auto& icon = level.strip().clip().need<orv::Clip>(profile.iconPrefix +
                                                          std::to_string(r.iconLook->item));
        icon.visible = true;
        icon.gotoAndStop(r.iconLook->frame);
    }
}

void Prop::arm(Level& level, int frame) {
    for (const PropFrame& r : spec_.frames) {
        if (r.frame != frame) continue;
        for (const PropChild& c : r.children) use(level, c, need(c.name), c.item, frame);
    }
    for (const PropChild& c : spec_.children) {
        if (c.frame != kEveryFrame && c.frame != frame) continue;
        // A child tied to one frame is fetched with need, so its absence is an error. The scan
        // below passes over missing children silently.
        if (c.frame != kEveryFrame && !c.numbered) {
            use(level, c, need(c.name), c.item, frame);
            continue;
        }
        // A family, or a child used wherever it is shown. Children are not added or removed
        // by arming, so the list holds still.
        for (const orv::DisplayPtr& child : children()) {
            if (!c.numbered) {
                if (child->name == c.name) use(level, c, *child, c.item, frame);
            } else if (int n = numberAfter(child->name, c.name)) {
                // For a numbered mirror the number in the name is the item, so prefix "obj" and
                // child "obj12" give 12. Other uses keep c.item, where 0 lets a stack unit find
                // its stack by name.
                use(level, c, *child, c.use == ChildUse::Mirror ? n : c.item, frame);
            }
        }
    }
}

void Prop::use(Level& level, const PropChild& c, orv::DisplayObject& child, int item, int frame) {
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
        case ChildUse::UnitMirror:
            if (level.unitTaken(child.name)) child.visible = false;
            break;
        case ChildUse::TapTarget:
            // Like every control of a tap chain, it reacts as the pointer goes down.
            child.addEventListener(
                orv::EventType::MouseDown,
                orv::Handler(this, "tap:" + child.name, [this, c, frame](orv::Event&) {
                    tapped(c, frame);
                }).ownedBy(this));
            child.buttonMode = true;
            break;
        case ChildUse::SceneTarget:
            level.armShortcut(child, c.scene);
            break;
    }
}

// Flags are set before the move, so the next frame's entry already sees them. The next frame
// counts from the one the tap was armed on: armed on 4 with next 0, it goes to 5. Without a level
// the tap does nothing.
void Prop::tapped(const PropChild& c, int frame) {
    Level* lv = level();
    if (!lv) return;
    for (const std::string& f : c.sets) lv->setFlag(f, true);
    int next = c.next ? c.next : frame + 1;
    if (c.playOn)
        gotoAndPlay(next);
    else
        gotoAndStop(next);
    // The unit comes after the move, once the next frame has re-armed and re-hidden.
    if (c.handsOutUnit) handOutUnit(*lv);
}

// The first stack with an empty unit prefix gets the unit; in level 6 that is item 38.
void Prop::handOutUnit(Level& level) {
    for (const StackDef& d : level.profile().stacks) {
        if (d.unitPrefix.empty()) {
            level.addUnit(d.item);
            return;
        }
    }
    fault("hands out a unit, but the level has no stack whose units props hand out");
}

// Both ends of the run count: with a record on 3 and last 9, marks on frames 3 to 9 are set as
// each is shown.
void Prop::mark(Level& level, int frame) {
    for (const PropFrame& r : spec_.frames) {
        if (!r.run || frame < r.frame || frame > r.run->last) continue;
        for (const RunMark& m : r.run->marks)
            if (m.frame == frame) level.setFlag(m.flag, true);
    }
}

void Prop::wait(const PropStep& s, int frame) {
    // The delay belongs to the prop: once its scene is left, its end does nothing.
    orv::setTimeout(this, s.ms, [this, s, frame] { step(s, frame); });
}

// A scene takes precedence over next, and showsLeaving is applied before either move. With a scene
// but no level the prop stays where it is.
void Prop::step(const PropStep& s, int frame) {
    if (currentFrame() != frame) return;
    Level* lv = level();
    if (!s.showsLeaving.empty() && lv) lv->show(s.showsLeaving, true);
    if (!s.scene.empty()) {
        if (lv) lv->goTo(s.scene);
        return;
    }
    gotoAndStop(s.next ? s.next : frame + 1);
}

void Prop::fault(const std::string& what) const {
    std::string file = sourceFile().empty() ? std::string("(no content file)") : sourceFile();
    throw orv::ContentError(file + ": clip '" + path() + "': " + what);
}

// The first stack that matches wins: in level 7, "jewell3" gives item 18. Stacks with an empty
// prefix are passed over, as their units are handed out by props and not found by name.
int stackOfUnit(const LevelProfile& profile, std::string_view unitName) {
    for (const StackDef& d : profile.stacks)
        if (!d.unitPrefix.empty() && numberAfter(unitName, d.unitPrefix)) return d.item;
    return 0;
}

void registerProps(orv::Library& lib, const std::vector<PropBinding>& bindings) {
    for (const PropBinding& b : bindings) {
        // The factory holds its own shared copy, so the clips can still be created after the
        // bindings list is gone. Each Prop then copies the description into itself.
        auto spec = std::make_shared<const PropSpec>(b.spec);
        lib.registerClass(b.name, [spec] { return std::make_shared<Prop>(*spec); });
    }
}

}  // namespace engine
