#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/profile.h"
#include "platform/clip.h"
#include "platform/fields.h"

namespace engine {

class PagingRuleSet;

// The inventory strip of one level object: numbered slots in the inventory clip, one icon per
// item, and the pages the arrows show. The slots always hold their items from slot 1 without
// a gap; a slot's item and its icon's slot number name each other.
class Strip {
  public:
    // `level` holds the inventory clip, the arrows and their blockers; `h` is the level's
    // page flags h1 and h2.
    Strip(orv::Container& level, const LevelProfile& profile, std::array<bool, 21>& h);
    ~Strip();
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    // The slot, icon and page fields by their names for this level ("free3", "objId3",
    // "refid5", "scount1", ...).
    void registerFields(orv::Fields& f);

    // First start: records every slot's home position and empties every slot.
    void setUp();
    bool ready() const { return ready_; }
    bool hasFreeSlot() const;

    // Stores item n in the first free slot and places its icon there (nothing when full).
    void store(int item);
    // The first free slot, now marked taken (0 when none); runs the arrow rule of storage.
    int takeFreeSlot();
    // Puts the icon of `item` on the slot its slot number names.
    void place(int item);
    // Closes the gaps, with the arrow rules of compaction.
    void compact();
    // Spends an item: hides its icon and, when it is held, frees its slot and compacts.
    void remove(int item);

    bool taken(int slot) const;
    int itemOn(int slot) const;
    int slotOf(int item) const;  // the slot holding it, 0 when not held
    bool holds(int item) const { return slotOf(item) != 0; }
    int heldCount() const;
    int iconSlot(int item) const;  // its slot number as last set (kept after spending)
    int lastSpace() const { return space_; }

    // Paging.
    void next();
    void previous();
    void checkout();
    int page() const { return pages_.page; }

    // Display objects.
    orv::Container& clip() const;
    orv::DisplayObject& slotClip(int slot) const;
    orv::DisplayObject& iconClip(int item) const;
    orv::DisplayObject& nextArrow() const;
    orv::DisplayObject& prevArrow() const;

    // What the paging rules change.
    struct PageState {
        int page = 0;
        int first = 0;                // the first slot a previous step re-lays (scount2)
        int shift = 0;                // the shift of the last page step (scount3)
        std::array<bool, 6> inVar{};  // slot 6, 11, 16 taken, as last updated; 5 never set
    };
    PageState& pageState() { return pages_; }
    bool& h(int i) { return h_[static_cast<size_t>(i)]; }
    int slots() const { return profile_.slots; }
    int pageSize() const { return profile_.pageSize; }
    void lightNext();
    void dimNext(double alpha);
    void lightPrev();
    void dimPrev(double alpha);
    // Shows page `shift / pageSize` after a next step: slots up to `shift` go to the park
    // position, the others to the home of slot k - shift, each icon with its slot.
    void layOut(int shift);
    // After a previous step: slots from the last down to shift + 1 go to the home of
    // k - shift with their icons; the others stay where they are.
    void relay(int shift);

  private:
    void moveItem(int from, int to);
    void putIconOnSlot(int item, int slot);
    void setArrow(orv::DisplayObject& arrow, const std::string& blocker, double alpha,
                  bool blocked);

    orv::Container& level_;
    const LevelProfile& profile_;
    std::array<bool, 21>& h_;
    std::unique_ptr<PagingRuleSet> rules_;
    bool ready_ = false;
    std::vector<int> free_;            // by slot: 1 taken, 0 empty
    std::vector<int> item_;            // by slot: the item on it, 0 none
    std::vector<int> iconId_;          // by item: its id once stored
    std::vector<int> iconSlot_;        // by item: the slot number it was last given
    std::vector<double> xpos_, ypos_;  // by slot: home positions
    int space_ = 0;
    PageState pages_;
};

}  // namespace engine
