/*
 * Interprets the condition and action lists that describe what a room does. run walks a list and
 * performs each step whose guard holds; steps reach their objects through resolve, and flags,
 * items and icons through the scope's PuzzleHost. When a Wait takes effect, run copies the list
 * into a shared Rest, and runFrom carries on from a timer, again at each later wait. Scopes are
 * copied into those timers, so a delayed step looks up its objects and tests its guard when it
 * runs, not when the list was started.
 */
#include "engine/action.h"

#include <memory>

#include "engine/prop.h"
#include "platform/clip.h"
#include "platform/fields.h"
#include "platform/runtime.h"

namespace engine {

namespace {

const orv::DisplayObject& ownerOf(const ActionScope& s) {
    return *s.owner;
}

// Null both when nothing is at the path and when the object there is no clip.
orv::Clip* clipAt(const ActionScope& s, const std::string& path) {
    return dynamic_cast<orv::Clip*>(resolve(s, path));
}

// The rest of a list after a wait, held by value: the list it came from may be gone by then.
struct Rest {
    Actions actions;
    // Index of the next step. It moves on before that step is handled, and later timers share the
    // same Rest, so no step is taken twice.
    size_t next;
};

void runFrom(const std::shared_ptr<Rest>& rest, const ActionScope& scope);

// Taps armed by a room description carry this key, so a disarm finds them whatever they do.
const char* const kTapKey = "room-tap";

}  // namespace

// Members are initialised in their declared order, so self must stay declared ahead of selfLife,
// which reads its life token through it. An absent owner falls back to the level, not to self.
ActionScope::ActionScope(PuzzleHost& h, orv::Clip& lv, orv::Container* s,
                         const orv::DisplayObject* o)
    : host(h), level(lv), self(s ? s : &lv), selfLife(self->lifeToken()), owner(o ? o : &lv) {}

orv::DisplayObject* resolve(const ActionScope& scope, const std::string& path) {
    bool own = path == "." || path.rfind("./", 0) == 0;
    if (!own) return scope.level.find(path);
    // Checked before self is touched, since a delayed step may run after that object was
    // destroyed. Level paths have no such check, so the level must still exist.
    if (scope.selfLife.expired()) return nullptr;
    if (path == ".") return scope.self;
    return scope.self->find(std::string_view(path).substr(2));
}

bool holds(const Condition& c, const ActionScope& s) {
    bool r = false;
    switch (c.kind) {
        case Condition::Kind::Flag:
            r = s.host.flag(c.name);
            break;
        case Condition::Kind::FrameIs: {
            orv::Clip* clip = clipAt(s, c.name);
            r = (clip ? clip->currentFrame() : 0) == c.number;
            break;
        }
        case Condition::Kind::Exists:
            r = resolve(s, c.name) != nullptr;
            break;
        case Condition::Kind::Shown: {
            orv::DisplayObject* o = resolve(s, c.name);
            r = o && o->shownOnStage();
            break;
        }
        case Condition::Kind::Holds:
            r = s.host.holdsItem(c.number);
            break;
        case Condition::Kind::Taken:
            r = s.host.itemTaken(c.number);
            break;
        case Condition::Kind::StackComplete:
            r = s.host.stackIsComplete(c.number);
            break;
        case Condition::Kind::StackCount:
            r = s.host.stackUnits(c.number) == c.count;
            break;
        case Condition::Kind::IconFrame: {
            auto* icon = dynamic_cast<orv::Clip*>(s.host.iconOf(c.number));
            r = (icon ? icon->currentFrame() : 0) == c.count;
            break;
        }
        case Condition::Kind::All:
            r = holds(c.parts, s);
            break;
        case Condition::Kind::Any:
            // With no parts this stays false, while All over no parts is true.
            for (const Condition& p : c.parts) r = r || holds(p, s);
            break;
    }
    // Negation applies to the finished result of any kind, groups included: a clear flag with
    // negated set gives false != true, which holds.
    return r != c.negated;
}

bool holds(const std::vector<Condition>& all, const ActionScope& s) {
    for (const Condition& c : all)
        if (!holds(c, s)) return false;
    return true;
}

void perform(const Action& a, const ActionScope& s) {
    // Handled ahead of the guard because here `when` picks the branch. The branch is a list of its
    // own, so a Wait inside it holds back only the branch; the list around the If goes on at once.
    if (a.kind == Action::Kind::If) {
        run(holds(a.when, s) ? a.then : a.otherwise, s);
        return;
    }
    if (!holds(a.when, s)) return;
    switch (a.kind) {
        case Action::Kind::Lock:
            if (s.lock) s.lock(a.value);
            break;
        case Action::Kind::Interstitial:
            s.host.requestInterstitial();
            break;
        case Action::Kind::SetFlag:
            s.host.setFlag(a.name, a.value);
            break;
        case Action::Kind::Consume:
            s.host.guardedConsume(a.name);
            break;
        case Action::Kind::RemoveItem:
            s.host.removeobj(a.number);
            break;
        case Action::Kind::ToFrame:
            if (orv::Clip* c = clipAt(s, a.name)) c->gotoAndStop(a.number);
            break;
        case Action::Kind::Play:
            if (orv::Clip* c = clipAt(s, a.name)) c->gotoAndPlay(a.number);
            break;
        case Action::Kind::Hide:
        case Action::Kind::Show:
            if (orv::DisplayObject* o = resolve(s, a.name))
                o->visible = a.kind == Action::Kind::Show;
            break;
        case Action::Kind::Place:
            if (orv::DisplayObject* o = resolve(s, a.name)) {
                o->x = a.x;
                o->y = a.y;
            }
            break;
        case Action::Kind::Scene:
            s.level.gotoAndStop(std::string_view(a.name));
            break;
        case Action::Kind::Call:
            s.host.call(a.name);
            break;
        case Action::Kind::IconFrame:
            if (auto* c = dynamic_cast<orv::Clip*>(s.host.iconOf(a.number)))
                c->gotoAndStop(a.count);
            break;
        case Action::Kind::ShowIcon:
        case Action::Kind::HideIcon:
            if (orv::DisplayObject* o = s.host.iconOf(a.number))
                o->visible = a.kind == Action::Kind::ShowIcon;
            break;
        case Action::Kind::Disarm:
            // value starts out true in an Action, so the hand cursor stays unless the action has
            // it set to false.
            if (orv::DisplayObject* o = resolve(s, a.name)) disarmTaps(*o, s.level, a.value);
            break;
        case Action::Kind::After: {
            // Works on copies of the steps and the scope, because the action may be gone when the
            // timer fires.
            auto rest = std::make_shared<Rest>(Rest{a.then, 0});
            ActionScope later = s;
            orv::setTimeout(&ownerOf(s), a.number, [rest, later] { runFrom(rest, later); });
            break;
        }
        case Action::Kind::FrameFrom:
            if (auto* fields = dynamic_cast<orv::HasFields*>(&s.level)) {
                orv::FieldValue v = fields->fields.get(a.field);
                // get_if gives null when the field holds another type than int, and the clip is
                // then left alone.
                const int* frame = std::get_if<int>(&v);
                if (orv::Clip* c = clipAt(s, a.name); c && frame && *frame > 0)
                    c->gotoAndStop(*frame);
            }
            break;
        case Action::Kind::Restore:
            if (auto* p = dynamic_cast<Prop*>(resolve(s, a.name))) p->restore();
            break;
        case Action::Kind::NoPointer:
            if (orv::DisplayObject* o = resolve(s, a.name)) {
                o->mouseEnabled = false;
                if (auto* c = dynamic_cast<orv::Container*>(o)) c->mouseChildren = false;
            }
            break;
        case Action::Kind::Extra:
            if (a.extra) a.extra(s.host);
            break;
        case Action::Kind::ListFaces: {
            std::vector<int> faces = s.host.list(a.list);
            std::string in = a.name.empty() ? "" : a.name + "/";
            // Stops at the shorter of count and the list, and skips clips that are not there. With
            // name "panel", prefix "p", count 3 and faces 4, 2, "panel/p1" goes to frame 4,
            // "panel/p2" to frame 2, and the third is left.
            for (int k = 1; k <= a.count && k <= static_cast<int>(faces.size()); ++k)
                if (orv::Clip* c = clipAt(s, in + a.prefix + std::to_string(k)))
                    c->gotoAndStop(faces[static_cast<size_t>(k - 1)]);
            break;
        }
        // A Wait needs the rest of its list, which only run and runFrom have; an If has returned
        // above.
        case Action::Kind::Wait:
        case Action::Kind::If:
            break;
    }
}

namespace {

void runFrom(const std::shared_ptr<Rest>& rest, const ActionScope& scope) {
    while (rest->next < rest->actions.size()) {
        const Action& a = rest->actions[rest->next++];
        // A Wait whose guard fails goes to perform, which drops it, and the list continues without
        // delay.
        if (a.kind == Action::Kind::Wait && holds(a.when, scope)) {
            ActionScope later = scope;
            orv::setTimeout(&ownerOf(scope), a.number, [rest, later] { runFrom(rest, later); });
            return;
        }
        perform(a, scope);
    }
}

}  // namespace

void run(const Actions& actions, const ActionScope& scope) {
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        if (a.kind == Action::Kind::Wait && holds(a.when, scope)) {
            // The copy is made only when a wait takes effect, and starts at the wait itself so
            // that runFrom sets the timer: in hide, wait 500, show it is made at index 1, and show
            // runs 500 ms later.
            runFrom(std::make_shared<Rest>(Rest{actions, i}), scope);
            return;
        }
        perform(a, scope);
    }
}

// The fixed key gives the handlers of one level the same identity whatever fn they hold.
orv::Handler roomTap(const orv::Clip& level, std::function<void(orv::Event&)> fn) {
    return orv::Handler(&level, kTapKey, std::move(fn)).ownedBy(&level);
}

void disarmTaps(orv::DisplayObject& o, const orv::Clip& level, bool keepHandCursor) {
    // The handler is matched by level and key, so it needs no function. It is removed from both
    // event types because a tap may have been armed on either.
    orv::Handler h(&level, kTapKey, nullptr);
    o.removeEventListener(orv::EventType::MouseDown, h);
    o.removeEventListener(orv::EventType::Click, h);
    if (!keepHandCursor) o.buttonMode = false;
}

namespace act {
Action lock(bool keepHandCursor) {
    Action a;
    a.kind = Action::Kind::Lock;
    a.value = keepHandCursor;
    return a;
}
Action interstitial() {
    Action a;
    a.kind = Action::Kind::Interstitial;
    return a;
}
Action setFlag(std::string flag, bool value) {
    Action a;
    a.kind = Action::Kind::SetFlag;
    a.name = std::move(flag);
    a.value = value;
    return a;
}
Action consume(std::string guardedConsume) {
    Action a;
    a.kind = Action::Kind::Consume;
    a.name = std::move(guardedConsume);
    return a;
}
Action removeItem(int item) {
    Action a;
    a.kind = Action::Kind::RemoveItem;
    a.number = item;
    return a;
}
Action toFrame(std::string path, int frame) {
    Action a;
    a.kind = Action::Kind::ToFrame;
    a.name = std::move(path);
    a.number = frame;
    return a;
}
Action hide(std::string path) {
    Action a;
    a.kind = Action::Kind::Hide;
    a.name = std::move(path);
    return a;
}
Action show(std::string path) {
    Action a;
    a.kind = Action::Kind::Show;
    a.name = std::move(path);
    return a;
}
Action place(std::string path, double x, double y) {
    Action a;
    a.kind = Action::Kind::Place;
    a.name = std::move(path);
    a.x = x;
    a.y = y;
    return a;
}
Action scene(std::string label) {
    Action a;
    a.kind = Action::Kind::Scene;
    a.name = std::move(label);
    return a;
}
// Takes effect only as a step of a list; perform by itself ignores it.
Action wait(int ms) {
    Action a;
    a.kind = Action::Kind::Wait;
    a.number = ms;
    return a;
}
Action call(std::string name) {
    Action a;
    a.kind = Action::Kind::Call;
    a.name = std::move(name);
    return a;
}
Action noPointer(std::string path) {
    Action a;
    a.kind = Action::Kind::NoPointer;
    a.name = std::move(path);
    return a;
}
Action extra(std::function<void(PuzzleHost&)> fn) {
    Action a;
    a.kind = Action::Kind::Extra;
    a.extra = std::move(fn);
    return a;
}
// Stores the list's name, not its entries, so the faces are those the list holds when the step
// runs.
Action listFaces(std::string container, std::string prefix, int count, std::string list) {
    Action a;
    a.kind = Action::Kind::ListFaces;
    a.name = std::move(container);
    a.prefix = std::move(prefix);
    a.count = count;
    a.list = std::move(list);
    return a;
}
}  // namespace act

}  // namespace engine
