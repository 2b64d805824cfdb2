/*
 * Takes items from the room into the inventory strip and keeps the counts of stack items. A tap on
 * a plain pickup sets its taken flag, applies the profile's pickup rules and stores the item.
 * Stack units, whether tapped or handed out by a prop, meet in one gain step that raises the
 * counter, sets the unit's flag, updates the icon's text and stores the item. Taken and unit flags
 * are looked up by a name built from a prefix and a number, and arming reads them again to hide
 * what is gone.
 */
#include "engine/level.h"
#include "engine/names.h"
#include "platform/text_field.h"

namespace engine {

void Level::addfun(orv::Event& e) {
    if (e.currentTarget) pickUp(*e.currentTarget);
}

void Level::pickUp(orv::DisplayObject& pickup) {
    // Before the first start has set the strip up, and with every slot taken, a tap on a
    // pickup does nothing: the item stays where it lies, so none is ever lost. A pickup of an
    // item already taken (another picture of it still shown) is ignored: an item is stored once.
    int n = numberAfter(pickup.name, profile_.pickupPrefix);
    if (!strip_.hasFreeSlot() || taken(n)) return;
    pickup.visible = false;
    // From here on this local string hides the method of the same name, so taken(n) can only be
    // called above it.
    std::string taken = profile_.takenPrefix + std::to_string(n);
    // An item outside the profile's range, or without a registered flag, is stored but leaves no
    // flag set here.
    if (n >= profile_.takenFirst && n <= profile_.takenLast && fields.has(taken))
        setFlag(taken, true);
    for (const PickupRule& r : profile_.pickupRules) {
        // Every pickup goes through all the rules, not just those for its own item. A rule fires
        // at the first pickup that finds its taken flag set, and its once flag then keeps it from
        // firing again.
        if (!flag(r.taken) || flag(r.once)) continue;
        setFlag(r.once, true);
        if (r.removeItem) removeobj(r.removeItem);
        if (r.setFix) fix_ = true;
        if (!r.show.empty()) show(r.show, true);
    }
    if (profile_.compactBeforeStore) move_inv();
    addstorage(n);
    if (profile_.compactAfterStore) move_inv();
}

void Level::addstorage(int item) {
    // A stack item takes its slot at its first unit only.
    int si = stackIndex(item);
    // gainUnit raises the counter before it calls here, so the first unit arrives with 1 and is
    // stored, while the second arrives with 2 and returns.
    if (si >= 0 && stacks_[static_cast<size_t>(si)].counter > 1) return;
    strip_.store(item);
}

void Level::armPickup(orv::DisplayObject& pickup, const PickupArming& how) {
    pickup.addEventListener(eventOf(how.tap.value_or(profile_.pickupTap)),
                            orv::on<&Level::addfun>(this));
    if (how.hand) pickup.buttonMode = true;
    if (how.hideTaken && taken(numberAfter(pickup.name, profile_.pickupPrefix)))
        pickup.visible = false;
}

bool Level::taken(int item) const {
    std::string f = profile_.takenPrefix + std::to_string(item);
    return fields.has(f) && flag(f);
}

// ---- Stack items ----

int Level::stackIndex(int item) const {
    // The index serves both the profile's stacks and the stack states, which run in parallel. It
    // is -1 for an item that is no stack, so test it before any cast to size_t.
    for (size_t i = 0; i < profile_.stacks.size(); ++i)
        if (profile_.stacks[i].item == item) return static_cast<int>(i);
    return -1;
}

bool Level::stackComplete(int item) const {
    int si = stackIndex(item);
    if (si < 0) return false;
    const StackDef& d = profile_.stacks[static_cast<size_t>(si)];
    const StackState& s = stacks_[static_cast<size_t>(si)];
    // Both measures outlast spending: takeUnit lowers only the counter. With a target of 3, three
    // units gained and two spent leave a counter of 1 but a stack still complete.
    return d.completeFlag.empty() ? s.collected == d.target : s.complete;
}

int Level::stackCount(int item) const {
    int si = stackIndex(item);
    return si < 0 ? 0 : stacks_[static_cast<size_t>(si)].counter;
}

bool Level::unitTaken(std::string_view unitName) const {
    for (const StackDef& d : profile_.stacks) {
        if (d.unitPrefix.empty()) continue;
        int n = numberAfter(unitName, d.unitPrefix);
        // Zero means the name does not belong to this stack, so the next one is tried. The first
        // stack that matches decides the answer.
        if (!n) continue;
        std::string f = d.unitFlagPrefix + std::to_string(n);
        return fields.has(f) && flag(f);
    }
    return false;
}

void Level::armStackUnit(orv::DisplayObject& unit, int item) {
    int si = stackIndex(item);
    if (si < 0) return;
    const StackDef& d = profile_.stacks[static_cast<size_t>(si)];
    unit.addEventListener(eventOf(profile_.pickupTap),
                          orv::Handler(this, d.handler, [this, item](orv::Event& e) {
                              if (e.currentTarget) pickUpUnit(*e.currentTarget, item);
                          }).ownedBy(this));
    unit.buttonMode = true;
    std::string f = d.unitFlagPrefix + std::to_string(numberAfter(unit.name, d.unitPrefix));
    if (fields.has(f) && flag(f)) unit.visible = false;
}

void Level::pickUpUnit(orv::DisplayObject& unit, int item) {
    int si = stackIndex(item);
    if (si < 0 || !strip_.ready()) return;
    auto s = static_cast<size_t>(si);
    // The first unit needs a slot; without one the unit stays where it lies.
    if (stacks_[s].counter == 0 && !strip_.hasFreeSlot()) return;
    const StackDef& d = profile_.stacks[s];
    unit.visible = false;
    // A nonzero fixed flag number replaces the one read from the unit's name.
    gainUnit(s, d.fixedUnitFlag ? d.fixedUnitFlag : numberAfter(unit.name, d.unitPrefix));
}

void Level::addUnit(int item) {
    int si = stackIndex(item);
    if (si < 0 || !strip_.ready()) return;
    auto s = static_cast<size_t>(si);
    // A slot is needed only when the counter stands at zero; later units join the icon already
    // stored, so a full strip does not refuse them.
    if (stacks_[s].counter == 0 && !strip_.hasFreeSlot()) return;
    gainUnit(s, profile_.stacks[s].fixedUnitFlag);
}

void Level::gainUnit(size_t s, int unitFlag) {
    const StackDef& d = profile_.stacks[s];
    StackState& st = stacks_[s];
    ++st.counter;
    if (!d.collected.empty()) ++st.collected;
    std::string f = d.unitFlagPrefix + std::to_string(unitFlag);
    if (fields.has(f)) setFlag(f, true);
    // Tested against the units in hand, not the total gained: with a target of 5, spending one on
    // the way means gaining six. Once set, the flag is not cleared here.
    if (!d.completeFlag.empty() && st.counter == d.target) st.complete = true;
    showCounter(s);
    addstorage(d.item);
    if (d.compactAfterUnit) move_inv();
}

void Level::showCounter(size_t s) {
    const StackDef& d = profile_.stacks[s];
    auto* ic = dynamic_cast<orv::Container*>(&icon(d.item));
    if (!ic) return;
    ic->need<orv::TextField>(d.text).text = std::to_string(stacks_[s].counter);
}

void Level::takeUnit(int item) {
    int si = stackIndex(item);
    if (si < 0) return;
    auto s = static_cast<size_t>(si);
    // An empty stack ignores the call, which keeps the counter from going below zero and the item
    // from being removed again.
    if (stacks_[s].counter <= 0) return;
    --stacks_[s].counter;
    showCounter(s);
    if (stacks_[s].counter == 0 && profile_.stacks[s].removeAtZero) removeobj(item);
}

}  // namespace engine
