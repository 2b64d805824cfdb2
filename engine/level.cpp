/*
 * Builds a level's table of named fields and operations, and runs its start. The constructor binds
 * names from the profile and from the room's declarations to the level's own members, so frame
 * scripts and puzzles reach them by name. The start operation then runs at each entry to the main
 * view: a short part repeats, and the rest sets up the score clock, arrows, strip and icons once,
 * behind the start guard.
 */
#include "engine/level.h"

#include "platform/runtime.h"
#include "shell/shell_api.h"

namespace engine {

// The stack states get their final size here, before registerFields binds names to their counters;
// resizing the vector later would leave those bindings dangling.
Level::Level(LevelProfile profile, const FlagDeclarations* flags)
    : profile_(std::move(profile)), strip_(*this, profile_, h), stacks_(profile_.stacks.size()) {
    registerFields(flags);
    registerOperations();
}

Level::~Level() = default;

// A name already registered keeps its present binding, so several tables may name the same flag. A
// new flag starts false, and its map entry stays at one address when others are added.
void Level::declareFlag(const std::string& name) {
    if (name.empty() || fields.has(name)) return;
    fields.add(name, declared_[name]);
}

void Level::registerFields(const FlagDeclarations* flags) {
    if (!flags) {
        FlagBanks::registerIn(fields);
    } else {
        for (const FlagBank& b : flags->banks) {
            size_t size = 0;
            bool* data = storage(b.prefix, size);
            // Banks are indexed by the flag number itself, so a bank whose last flag is 12 needs
            // 13 elements. When the engine's array is absent or has only 12, a zeroed one of 13 is
            // allocated and kept by the level.
            if (!data || static_cast<size_t>(b.last) >= size) {
                extraBanks_.push_back(std::make_unique<bool[]>(static_cast<size_t>(b.last) + 1));
                data = extraBanks_.back().get();
            }
            fields.bank(b.prefix, data, b.first, b.last);
        }
        for (const std::string& name : flags->named) declareFlag(name);
        for (const std::string& name : flags->numbers) fields.add(name, numbers_[name]);
    }
    strip_.registerFields(fields);
    fields.add(profile_.startGuard, started_);
    if (!profile_.openGuard.empty()) fields.add(profile_.openGuard, panelOpen_);
    if (!profile_.fixField.empty()) fields.add(profile_.fixField, fix_);
    if (!profile_.usePrefix.empty()) fields.add("str1", str1_);
    fields.add("dummy.id", dummyId_);
    // A second name for the same number as "dummy.id": a write through either is seen through
    // both.
    if (!profile_.selectedItemField.empty()) fields.add(profile_.selectedItemField, dummyId_);
    if (profile_.levelClock) {
        fields.add("tid", tid_);
        fields.add("tcount", tcount_);
    }
    for (size_t i = 0; i < profile_.stacks.size(); ++i) {
        const StackDef& d = profile_.stacks[i];
        fields.add(d.counter, stacks_[i].counter);
        if (!d.collected.empty()) fields.add(d.collected, stacks_[i].collected);
        if (!d.completeFlag.empty()) fields.add(d.completeFlag, stacks_[i].complete);
        // A stack without a unit prefix has no numbered units to tap, so its handler is registered
        // as a named operation that adds one unit.
        if (d.unitPrefix.empty()) {
            int item = d.item;
            fields.method(d.handler, [this, item] { addUnit(item); });
        }
    }
    // Flags named by the engine's own tables; a room that keeps one as a member of its own
    // registers it again, and from then on the engine reads the room's.
    for (const GuardedConsume& c : profile_.consumes) {
        for (const std::string& g : c.goals) declareFlag(g);
        declareFlag(c.freed);
        int k = c.number;
        fields.method("freefun" + std::to_string(k), [this, k] { freefun(k); });
    }
    for (const PickupRule& r : profile_.pickupRules) {
        declareFlag(r.taken);
        declareFlag(r.once);
    }
    fields.method("tweeningFunc" + std::to_string(profile_.number), [this] { tweeningFunc(); });
}

void Level::registerOperations() {
    fields.method("fillnull", [this] { fillnull(); });
    fields.method("move_inv", [this] { move_inv(); });
    fields.method("dropSelection", [this] { dropSelection(); });
    fields.method("stopLevelClock", [this] { stopLevelClock(); });
    fields.method("runExitSequence", [this] { runExitSequence(); });
    fields.method("stop", [this] { stop(); });
}

// Needs only a profile, so names can be listed without building a level. Keep the list in step
// with registerOperations and with the methods registerFields adds: a name missing here would
// still be callable but not listed.
std::vector<std::string> Level::operationNames(const LevelProfile& p) {
    std::vector<std::string> names = {"fillnull",       "move_inv",        "dropSelection",
                                      "stopLevelClock", "runExitSequence", "stop"};
    for (const GuardedConsume& c : p.consumes)
        names.push_back("freefun" + std::to_string(c.number));
    names.push_back("tweeningFunc" + std::to_string(p.number));
    for (const StackDef& d : p.stacks)
        if (d.unitPrefix.empty()) names.push_back(d.handler);
    return names;
}

std::vector<std::string> Level::engineFlagNames(const LevelProfile& p) {
    std::vector<std::string> names;
    auto add = [&](const std::string& n) {
        if (!n.empty()) names.push_back(n);
    };
    add(p.startGuard);
    add(p.openGuard);
    add(p.fixField);
    for (const StackDef& d : p.stacks) add(d.completeFlag);
    for (const GuardedConsume& c : p.consumes) {
        for (const std::string& g : c.goals) add(g);
        add(c.freed);
    }
    for (const PickupRule& r : p.pickupRules) {
        add(r.taken);
        add(r.once);
    }
    return names;
}

bool& Level::flagRef(const std::string& name) {
    return *fields.boolRef(name);
}

orv::DisplayObject* Level::ophide() const {
    return theShell().ophide();
}

void Level::startGame() {
    if (auto* o = ophide()) o->visible = false;
    for (const std::string& name : profile_.hideEveryStart) show(name, false);
    if (started_) return;

    theShell().startScoreClock(profile_.number);
    // Dim058 gives 0.58 and any other setting except Authored gives 0.5; Authored leaves both
    // arrows as the content drew them.
    if (profile_.arrowStart != ArrowStart::Authored) {
        double dim = profile_.arrowStart == ArrowStart::Dim058 ? 0.58 : 0.5;
        strip_.dimNext(dim);
        strip_.dimPrev(dim);
    }
    for (const std::string& name : profile_.hideFirstStart) show(name, false);
    // The room's hook runs while the guard is still down and the strip is not set up, so code
    // called from it sees started() as false.
    onFirstStart();
    // One tick a second; the id is kept because stopLevelClock needs it to clear the timer.
    if (profile_.levelClock) tid_ = orv::setInterval(this, 1000, [this] { timerfun(); });
    if (profile_.clearSelectionAtStart) dropSelection();
    fillnull();
    strip_.setUp();
    started_ = true;
    armIcons();
}

// Icons are numbered from 1 up to and including the profile's count. This runs from the first
// start only.
void Level::armIcons() {
    for (int i = 1; i <= profile_.icons; ++i) {
        auto& ic = icon(i);
        ic.addEventListener(eventOf(profile_.iconTap), orv::on<&Level::selectfn>(this));
        if (profile_.iconHandAtStart) ic.buttonMode = true;
        if (profile_.iconsOutOfTabOrder) ic.tabEnabled = false;
    }
}

// Returns a copy, so a caller may reorder its list without changing the level's. An unknown name
// throws instead of passing for an empty list.
std::vector<int> Level::list(const std::string& name) const {
    auto it = lists.find(name);
    if (it == lists.end()) throw orv::UnknownField("level has no list named '" + name + "'");
    return it->second;
}

int Level::frameOf(std::string_view path) const {
    auto* c = dynamic_cast<orv::Clip*>(find(path));
    return c ? c->currentFrame() : 0;
}

}  // namespace engine
