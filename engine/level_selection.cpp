#include "engine/level.h"
#include "engine/names.h"

namespace engine {

namespace {
// The selection glow: the same white glow in every level.
const orv::GlowFilter kSelectionGlow{0xFFFFFF, 7, 7, 7, 7, 7};
}  // namespace

void Level::selectfn(orv::Event& e) {
    if (e.currentTarget) select(*e.currentTarget);
}

bool Level::hasSelection() const {
    // Levels 1 and 2 never clear the selected id once an icon has been selected.
    return dummySet_ && dummyId_ != 0;
}

void Level::dropSelection() {
    dummySet_ = false;
    dummyId_ = 0;
}

void Level::glow(orv::DisplayObject& o) {
    o.filters = {kSelectionGlow};
}

void Level::fillnull() {
    for (int i = 1; i <= profile_.glowIcons && i <= profile_.icons; ++i) icon(i).filters.clear();
    for (int k = 1; k <= profile_.glowSlots && k <= profile_.slots; ++k) slot(k).filters.clear();
}

void Level::removeobj(int item) {
    // A use rule that keeps the selection (level 3's exit) keeps it through its own spend.
    if (profile_.spendClearsSelection && !ruleKeepsSelection_ && selectedItem() == item &&
        item != 0) {
        fillnull();
        dropSelection();
    }
    strip_.remove(item);
}

void Level::select(orv::DisplayObject& ic) {
    int id = numberAfter(ic.name, profile_.iconPrefix);
    if (id < 1 || id > profile_.icons) return;
    bool wasSelected = hasSelection();
    if (profile_.deselect != Deselect::Never) dropSelection();
    if (profile_.selectGlows == SelectGlows::Always || wasSelected) fillnull();

    glow(ic);
    int s = strip_.iconSlot(id);
    if (s >= 1 && s <= profile_.slots) glow(slot(s));
    dummySet_ = true;
    dummyId_ = id;

    // Level 3's selection flags: flag K says whether the item is entry K of its table.
    for (size_t k = 1; k < profile_.selectionTable.size() && k < hi.size(); ++k)
        hi[k] = profile_.selectionTable[k] == id;

    int panel = panelFor(id);
    if (panel && !panelOpen_) openpanel(panel);
}

}  // namespace engine
