#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"

namespace engine {

// How a control reacts: on the pointer going down, or on a full click.
enum class Tap { Press, Click };

inline orv::EventType eventOf(Tap t) {
    return t == Tap::Press ? orv::EventType::MouseDown : orv::EventType::Click;
}

// The four engine variants the levels were built on; small behaviours differ by variant.
enum class Variant { A, B, C, D };

// When the main view's script runs the start operation.
enum class StartTiming {
    AtOnce,       // first thing after stopping the timeline
    AfterArming,  // after the arrows, back button and scene hotspots are armed
    Delay100,     // through a 100 ms one-shot delay
    Delay0,       // through a 0 ms one-shot delay
};

// The look the first start gives the page arrows.
enum class ArrowStart { Authored, Dim058, Dim05 };

// The five sets of paging rules (which slot lights the next arrow, and how far it pages).
enum class PagingRules { A1, A2, B, C, D };

// How the strip closes its holes: one sweep per slot, or a single pass.
enum class Compaction { Sweeps, OnePass };

// Whether a new selection clears every glow, or only when an item was selected.
enum class SelectGlows { Always, WhenSelected };

// What becomes of the selection after a use attempt.
enum class Deselect { Never, AfterSuccess, Always };

// How a panel moves between its resting and its shown place.
enum class PanelMotion { AtOnce, TweenFromHere, TweenFromRest };

// Where the back button leads.
enum class BackKind { AlwaysMain, Stack };

// Who switches the back button's visibility.
enum class BackVisibility {
    MainViewHides,  // the main view hides it, a scene hotspot shows it
    ByScene,        // every scene script shows it, the main view's hides it
    Untouched,      // authored on the close-ups only
};

// One collected-unit item: several units of one kind held as one icon with a counter.
struct StackDef {
    int item = 0;                  // the item number of its icon
    std::string unitPrefix{};      // pickups named prefix + unit number ("" = handed out by a prop)
    std::string handler{};         // the name props call it by ("addfun1", "add_fun")
    std::string unitFlagPrefix{};  // unit flags ("k" -> k14 .. k18)
    int fixedUnitFlag = 0;         // a prop's units all set this one flag number (m38)
    std::string counter{};         // units held, shown on the icon ("ggcout", "count")
    std::string collected{};       // units collected, never going down ("count1"; "" = none)
    std::string completeFlag{};    // set once the target is reached ("" = complete while
                                   // the collected count is at the target)
    int target = 0;
    std::string text{};        // the counter text child of the icon
    bool removeAtZero = true;  // the last unit used spends the item
    bool compactAfterUnit = true;
};

// A room rule that runs inside the pickup handler, right after the taken flag is set.
struct PickupRule {
    std::string taken{};  // taken flag that triggers it
    std::string once{};   // its once flag
    int removeItem = 0;   // item spent (0: none)
    bool setFix = false;  // also sets the level's success flag
    std::string show{};   // a level child shown ("" none)
};

// A guarded consume `freefunK`: spends its items once, when every goal flag is set.
struct GuardedConsume {
    int number = 0;
    std::vector<std::string> goals{};
    std::string freed{};
    std::vector<int> items{};
};

// Everything that tells one level's engine from another's. Names are instance names (paths
// from the level) or field names; counts and positions are the level's constants.
struct LevelProfile {
    int number = 0;
    Variant variant = Variant::D;

    // Start operation.
    StartTiming startTiming = StartTiming::Delay0;
    std::string startGuard{};
    std::vector<std::string> hideEveryStart{};  // besides the shell's overlay
    std::vector<std::string> hideFirstStart{};
    ArrowStart arrowStart = ArrowStart::Authored;
    bool clearSelectionAtStart = true;
    bool iconHandAtStart = true;  // otherwise the hand cursor comes with placement
    bool iconsOutOfTabOrder = false;

    // Level clock.
    bool levelClock = false;
    std::string clockText = "time_txt";
    bool clockStopsAtExit = false;

    // Inventory strip.
    std::string inventory{};
    std::string slotPrefix{};
    int slots = 0;
    std::string slotItemField{};
    std::string iconPrefix{};
    int icons = 0;
    std::string iconSlotField{};
    Tap iconTap = Tap::Press;
    std::string spaceField = "space";

    // Paging.
    std::string nextArrow{}, nextBlocker{}, prevArrow{}, prevBlocker{};
    Tap arrowTap = Tap::Press;
    bool arrowHand = true;  // the main view gives the page arrows the hand cursor
    std::array<std::string, 3> pageFields{"scount1", "scount2", "scount3"};
    int pageSize = 5;
    orv::Point park{0.45, -428.6};
    PagingRules paging = PagingRules::D;
    Compaction compaction = Compaction::Sweeps;

    // Pickups.
    std::string pickupPrefix{};
    std::string takenPrefix{};
    int takenFirst = 1, takenLast = 40;
    Tap pickupTap = Tap::Press;
    bool compactBeforeStore = false;
    bool compactAfterStore = true;
    std::vector<PickupRule> pickupRules{};
    std::vector<StackDef> stacks{};

    // Selection and use.
    int glowIcons = 0, glowSlots = 0;
    SelectGlows selectGlows = SelectGlows::Always;
    std::string usePrefix{};  // "" = use targets are told apart by their instance names
    Tap useTap = Tap::Press;
    Deselect deselect = Deselect::Always;
    std::string fixField{};               // the success flag ("" = none)
    bool fixResetEachAttempt = false;     // the success flag starts false at every attempt
    bool failedUseRestoresAlpha = false;  // a failed attempt sets the icon's alpha back to 1
    bool clearGlowsBeforeRule = false;    // a successful row clears the glows before it acts
    bool panelLimitsUse = false;          // with a panel open only in-panel rows are tried
    std::vector<int> selectionTable{};    // level 3's table of selection flags, "" at 0
    std::string selectionFlagPrefix = "hi";
    std::vector<GuardedConsume> consumes{};
    bool consumeSetsFix = false;
    // Spending the selected item (a rule, a pickup rule or a guarded consume) drops the
    // selection and clears the glows, so no glow stays on a slot that now holds another item;
    // a rule that keeps the selection keeps it through its own spend.
    bool spendClearsSelection = false;
    std::string selectedItemField{};  // a second name of dummy.id ("num"; "" = none)

    // Inspection panels.
    std::string openGuard{};
    std::string panelBlocker{};
    PanelMotion panelMotion = PanelMotion::TweenFromRest;
    Tap closeTap = Tap::Click;
    bool panelDropsSelection = true;  // opening and closing a panel drop the selection

    // Scenes.
    std::string mainView{};
    int sceneHotspots = 0;
    Tap sceneTap = Tap::Press;
    std::string secondRoom{};  // "" = none
    int secondRoomHotspots = 0;
    // The second-room view pushes its back target and arms the back button (level 8's has
    // neither: its button to the main view is the way back).
    bool secondRoomBack = true;
    std::string backButton{};
    Tap backTap = Tap::Press;
    BackKind backKind = BackKind::Stack;
    std::string fixedBackTarget{};  // every close-up pushes this one ("" = its own target)
    BackVisibility backVisibility = BackVisibility::Untouched;
    bool backSetsAlpha = false;
    std::string animationBlocker{};  // "" = none
    Tap shortcutTap = Tap::Press;

    // Exit.
    std::vector<std::string> exitHides{};
    bool exitShowsAnimationBlocker = false;
    bool exitSaves = true;
};

}  // namespace engine
