/*
 * Applies the selected item to a tapped target by trying the level's table of use rules. A tap
 * reaches useOn through hitfunction; ruleMatches tests each row, and a matching row sets its
 * flags, runs its effects and may drop the selection as the profile says. Guarded consumes are a
 * separate path that spends items once their goal flags are set.
 */
#include "engine/level.h"
#include "engine/names.h"
#include "shell/shell_api.h"

namespace engine {

void Level::hitfunction(orv::Event& e) {
    if (e.currentTarget) useOn(*e.currentTarget);
}

void Level::armUse(orv::DisplayObject& target, std::optional<Tap> tap) {
    target.addEventListener(eventOf(tap.value_or(profile_.useTap)),
                            orv::on<&Level::hitfunction>(this));
    target.buttonMode = true;
}

void Level::requestInterstitial() {
    theShell().interAdFun();
}

ActionScope Level::actionScope() {
    return ActionScope(*this, *this);
}

bool Level::ruleMatches(const UseRule& r, const orv::DisplayObject& target, int number) const {
    // A zero or empty field in a row places no condition, so a row with all fields unset matches
    // any target outside a panel.
    if (r.item && r.item != selectedItem()) return false;
    if (r.selectionFlag && (r.selectionFlag >= static_cast<int>(hi.size()) ||
                            !hi[static_cast<size_t>(r.selectionFlag)]))
        return false;
    if (r.hotspot && r.hotspot != number) return false;
    if (!r.target.empty() && r.target != target.name) return false;
    if (!r.scene.empty() && r.scene != currentLabel()) return false;
    if (profile_.panelLimitsUse) {
        bool panelShown = exists(profile_.panelBlocker) && need(profile_.panelBlocker).visible;
        if (r.inPanel != panelShown) return false;
    }
    if (!r.once.empty() && flag(r.once)) return false;
    for (const std::string& path : r.needs)
        if (!exists(path)) return false;
    // A stack item is taken only once every unit has been collected.
    if (r.item && isStack(r.item) && !stackComplete(r.item)) return false;
    if (!engine::holds(r.conditions, const_cast<Level*>(this)->actionScope())) return false;
    return !r.when || r.when();
}

void Level::useOn(orv::DisplayObject& target) {
    int number = profile_.usePrefix.empty() ? 0 : numberAfter(target.name, profile_.usePrefix);
    // Stored before the selection check, so a tap with nothing selected still updates the number.
    if (!profile_.usePrefix.empty()) str1_ = number;
    if (!hasSelection()) return;
    // Without this reset an earlier success would leave fix_ true, and the alpha restore at the
    // end would be skipped.
    if (profile_.fixResetEachAttempt) fix_ = false;
    // Read before the rules run, since they may drop the selection that the alpha restore still
    // needs.
    int selected = selectedItem();

    // There is no break: later rows that still match run too, and are tested against the state the
    // earlier ones left. Indexing with a fresh size each pass keeps the loop valid if an effect
    // grows the table.
    for (size_t i = 0; i < useRules.size(); ++i) {
        const UseRule& r = useRules[i];
        if (!ruleMatches(r, target, number)) continue;
        UseRule row = r;  // the effect may change the table
        // Set before the effects, so a use attempt started from inside them cannot match this row
        // again.
        if (!row.once.empty()) setFlag(row.once, true);
        fix_ = true;
        if (profile_.clearGlowsBeforeRule) fillnull();
        if (row.interstitial) requestInterstitial();
        // Read by removeobj, so it must be set only while this row's effects run.
        ruleKeepsSelection_ = row.keepsSelection;
        run(row.actions, actionScope());
        if (row.run) row.run();
        ruleKeepsSelection_ = false;
        if (profile_.deselect == Deselect::Never && !profile_.clearGlowsBeforeRule) fillnull();
        if (profile_.deselect == Deselect::AfterSuccess && !row.keepsSelection) {
            fillnull();
            dropSelection();
        }
    }

    if (profile_.deselect == Deselect::Always) {
        if (!fix_ && profile_.failedUseRestoresAlpha && selected >= 1 && selected <= profile_.icons)
            icon(selected).alpha = 1;
        fillnull();
        dropSelection();
    }
}

void Level::freefun(int k) {
    for (const GuardedConsume& c : profile_.consumes) {
        if (c.number != k) continue;
        for (const std::string& g : c.goals)
            if (!flag(g)) return;
        // An unmet goal or an earlier spend ends the whole call, not just this entry.
        if (flag(c.freed)) return;
        setFlag(c.freed, true);
        if (profile_.consumeSetsFix) fix_ = true;
        for (int item : c.items) removeobj(item);
    }
}

}  // namespace engine
