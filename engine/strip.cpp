/*
 * Keeps the inventory's slots and icons in step as items are stored, shifted and spent, and places
 * them for the page shown. Storing claims a slot and then puts the icon on it; removing clears the
 * slot and then compacts, so later items move down. The rule set chosen by the profile is handed
 * the strip at each of these steps and on paging. Until setUp has recorded the home positions,
 * storing, compacting and stepping pages do nothing.
 */
#include "engine/strip.h"

#include "engine/paging_rules.h"

namespace engine {

namespace {
size_t at(int i) {
    return static_cast<size_t>(i);
}
}  // namespace

// Each array has one spare element at index 0, so slot and item numbers index directly from 1 and
// 0 can mean none. The level, profile and flags are held by reference and must outlive the strip.
Strip::Strip(orv::Container& level, const LevelProfile& profile, std::array<bool, 21>& h)
    : level_(level),
      profile_(profile),
      h_(h),
      rules_(makePagingRules(profile.paging)),
      free_(at(profile.slots) + 1, 0),
      item_(at(profile.slots) + 1, 0),
      iconId_(at(profile.icons) + 1, 0),
      iconSlot_(at(profile.icons) + 1, 0),
      xpos_(at(profile.slots) + 1, 0),
      ypos_(at(profile.slots) + 1, 0) {}

// Defined here because the header only declares PagingRuleSet, and unique_ptr needs the complete
// type to delete it.
Strip::~Strip() = default;

void Strip::registerFields(orv::Fields& f) {
    int r = profile_.slots;
    int n = profile_.icons;
    f.bank("free", free_, 1, r);
    f.bank(profile_.slotItemField, item_, 1, r);
    f.bank("id", iconId_, 1, n);
    f.bank(profile_.iconSlotField, iconSlot_, 1, n);
    f.bank("xpos", xpos_, 1, r);
    f.bank("ypos", ypos_, 1, r);
    f.add(profile_.spaceField, space_);
    f.add(profile_.pageFields[0], pages_.page);
    f.add(profile_.pageFields[1], pages_.first);
    f.add(profile_.pageFields[2], pages_.shift);
    if (profile_.paging == PagingRules::A1 || profile_.paging == PagingRules::D)
        f.bank("inVar", pages_.inVar, 1, 5);
    // The page flags that the paging rules keep (level 2: h1 and h2; levels 4 and 5: h1) are
    // the level's fields by name, like its flags; a room whose own "h" bank is declared (level
    // 3's use flags) already has them.
    int pageFlags = profile_.paging == PagingRules::A2  ? 2
                    : profile_.paging == PagingRules::C ? 1
                                                        : 0;
    for (int i = 1; i <= pageFlags; ++i) {
        std::string name = "h" + std::to_string(i);
        if (!f.has(name)) f.add(name, h_[at(i)]);
    }
}

orv::Container& Strip::clip() const {
    return level_.need<orv::Container>(profile_.inventory);
}

orv::DisplayObject& Strip::slotClip(int slot) const {
    return clip().need(profile_.slotPrefix + std::to_string(slot));
}

orv::DisplayObject& Strip::iconClip(int item) const {
    return clip().need(profile_.iconPrefix + std::to_string(item));
}

orv::DisplayObject& Strip::nextArrow() const {
    return level_.need(profile_.nextArrow);
}

orv::DisplayObject& Strip::prevArrow() const {
    return level_.need(profile_.prevArrow);
}

// Must run before any paging moves the slot clips, since their current positions become the homes
// that layOut and relay count from.
void Strip::setUp() {
    for (int k = 1; k <= profile_.slots; ++k) {
        auto& s = slotClip(k);
        xpos_[at(k)] = s.x;
        ypos_[at(k)] = s.y;
        free_[at(k)] = 0;
        item_[at(k)] = 0;
    }
    ready_ = true;
}

bool Strip::hasFreeSlot() const {
    if (!ready_) return false;
    for (int k = 1; k <= profile_.slots; ++k)
        if (free_[at(k)] == 0) return true;
    return false;
}

bool Strip::taken(int slot) const {
    return slot >= 1 && slot <= profile_.slots && free_[at(slot)] == 1;
}

int Strip::itemOn(int slot) const {
    return slot >= 1 && slot <= profile_.slots ? item_[at(slot)] : 0;
}

// An icon's slot number outlives its item, so the slot must name the item back. If item 4 is spent
// from slot 2 and item 7 moves there, iconSlot_[4] is still 2 but item_[2] is 7, giving 0.
int Strip::slotOf(int item) const {
    if (item < 1 || item > profile_.icons) return 0;
    int s = iconSlot_[at(item)];
    return taken(s) && item_[at(s)] == item ? s : 0;
}

int Strip::iconSlot(int item) const {
    return item >= 1 && item <= profile_.icons ? iconSlot_[at(item)] : 0;
}

int Strip::heldCount() const {
    int n = 0;
    for (int k = 1; k <= profile_.slots; ++k) n += taken(k) ? 1 : 0;
    return n;
}

int Strip::takeFreeSlot() {
    int found = 0;
    for (int k = 1; k <= profile_.slots; ++k)
        if (free_[at(k)] == 0) {
            free_[at(k)] = 1;
            found = k;
            break;
        }
    // Runs even when the strip is full; a slot just claimed is already marked taken here but has
    // no item yet.
    rules_->afterFreeSlot(*this);
    return found;
}

void Strip::store(int item) {
    if (!ready_ || item < 1 || item > profile_.icons) return;
    int s = takeFreeSlot();
    space_ = s;
    if (s == 0) return;
    iconSlot_[at(item)] = s;
    iconId_[at(item)] = item;
    place(item);
}

// Does not mark the slot taken: without an earlier takeFreeSlot, slotOf would still answer 0. The
// item must be within 1 to the icon count, as it is used as an index unchecked.
void Strip::place(int item) {
    int s = iconSlot_[at(item)];
    iconId_[at(item)] = item;
    if (s < 1 || s > profile_.slots) return;
    item_[at(s)] = item;
    putIconOnSlot(item, s);
    if (!profile_.iconHandAtStart) iconClip(item).buttonMode = true;
}

void Strip::putIconOnSlot(int item, int slot) {
    auto& icon = iconClip(item);
    auto& s = slotClip(slot);
    icon.x = s.x;
    icon.y = s.y;
}

// Needs two different slots and an item on the first, because the source is cleared last and the
// item number indexes iconSlot_.
void Strip::moveItem(int from, int to) {
    int m = item_[at(from)];
    free_[at(to)] = 1;
    item_[at(to)] = m;
    iconSlot_[at(m)] = to;
    putIconOnSlot(m, to);
    free_[at(from)] = 0;
    item_[at(from)] = 0;
}

void Strip::compact() {
    if (!ready_) return;
    int r = profile_.slots;
    if (profile_.compaction == Compaction::OnePass) {
        // One upward pass carries a gap to the end: with slots 1 to 5 full and 2 freed, 3, 4 and 5
        // move to 2, 3 and 4. beforeMove runs for every slot, moved or not.
        for (int k = 1; k <= r; ++k) {
            rules_->beforeMove(*this);
            if (k < r && !taken(k) && taken(k + 1) && item_[at(k + 1)] != 0) {
                moveItem(k + 1, k);
                rules_->afterMove(*this);
            }
        }
        return;
    }
    // Each sweep moves at most one item, into the first empty slot. A gap before the last slot
    // triggers beforeMove even when nothing follows it to move.
    for (int sweep = 1; sweep <= r; ++sweep) {
        int e = 0;
        for (int k = 1; k <= r && !e; ++k)
            if (free_[at(k)] == 0) e = k;
        if (e == 0 || e == r) continue;
        rules_->beforeMove(*this);
        if (taken(e + 1) && item_[at(e + 1)] != 0) {
            moveItem(e + 1, e);
            rules_->afterMove(*this);
        }
    }
}

void Strip::remove(int item) {
    if (item < 1 || item > profile_.icons) return;
    iconClip(item).visible = false;
    int s = slotOf(item);
    if (s == 0) return;
    free_[at(s)] = 0;
    item_[at(s)] = 0;
    compact();
}

void Strip::next() {
    if (ready_) rules_->next(*this);
}

void Strip::previous() {
    if (ready_) rules_->previous(*this);
}

void Strip::checkout() {
    rules_->checkout(*this);
}

void Strip::setArrow(orv::DisplayObject& arrow, const std::string& blocker, double alpha,
                     bool blocked) {
    arrow.alpha = alpha;
    level_.need(blocker).visible = blocked;
}

void Strip::lightNext() {
    setArrow(nextArrow(), profile_.nextBlocker, 1, false);
}
void Strip::dimNext(double alpha) {
    setArrow(nextArrow(), profile_.nextBlocker, alpha, true);
}
void Strip::lightPrev() {
    setArrow(prevArrow(), profile_.prevBlocker, 1, false);
}
void Strip::dimPrev(double alpha) {
    setArrow(prevArrow(), profile_.prevBlocker, alpha, true);
}

// Homes come from the saved positions, so repeated paging cannot drift. With a shift of 5, slots 1
// to 5 are parked and slot 6 takes the home of slot 1.
void Strip::layOut(int shift) {
    auto park = profile_.park;
    for (int k = 1; k <= profile_.slots; ++k) {
        auto& s = slotClip(k);
        if (k <= shift) {
            s.x = park.x;
            s.y = park.y;
        } else {
            s.x = xpos_[at(k - shift)];
            s.y = ypos_[at(k - shift)];
        }
        if (taken(k)) putIconOnSlot(item_[at(k)], k);
    }
}

void Strip::relay(int shift) {
    for (int k = profile_.slots; k > shift && k >= 1; --k) {
        auto& s = slotClip(k);
        s.x = xpos_[at(k - shift)];
        s.y = ypos_[at(k - shift)];
        if (taken(k)) putIconOnSlot(item_[at(k)], k);
    }
}

}  // namespace engine
