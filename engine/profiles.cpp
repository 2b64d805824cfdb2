/*
 * Builds the settings record of each of the nine built-in levels. Levels of one variant start from
 * a common base (1 and 2 from variantA, 4 and 5 from variantC, 6 to 9 from variantD) and then add
 * or override their own fields, while level 3 sets all of its fields directly. forLevel picks the
 * builder by number. Nothing is shared or cached between calls, and a field that no builder
 * assigns keeps the default LevelProfile gives it.
 */
#include "engine/profiles.h"

#include <stdexcept>

namespace engine::profiles {

namespace {

// Levels 1 and 2 keep the selection after a use and show their panels at once.
LevelProfile variantA(int number) {
    // This base leaves the inventory, icon count, arrow names and paging to level1 and level2, so
    // another level built on it has to set them itself. Both levels also replace the empty
    // openGuard.
    LevelProfile p;
    p.number = number;
    p.variant = Variant::A;
    p.startTiming = StartTiming::AtOnce;
    p.startGuard = "game";
    p.clearSelectionAtStart = false;
    p.iconHandAtStart = false;
    p.slotPrefix = "pos";
    p.slots = 15;
    p.slotItemField = "objId";
    // Prefixes are joined with a number to form names: Prop::act looks up the icon of item 5 as
    // "obj5" here and as "stobj5" in levels 4 and 5. Changing a prefix therefore renames the whole
    // family of clips the engine looks for.
    p.iconPrefix = "obj";
    p.iconSlotField = "refId";
    p.iconTap = Tap::Click;
    p.pickupPrefix = "thinks";
    p.takenPrefix = "temp";
    p.selectGlows = SelectGlows::Always;
    p.deselect = Deselect::Never;
    p.openGuard = "";
    p.panelBlocker = "stop_mc";
    p.panelMotion = PanelMotion::AtOnce;
    p.panelDropsSelection = false;
    p.mainView = "s1";
    p.backButton = "bck_btn";
    return p;
}

// Levels 4 and 5.
LevelProfile variantC(int number) {
    // The slot, icon and glow counts are left to level4 and level5 because they differ: 25 slots
    // and 14 icons against 30 and 13. takenLast stays 33 for both and is not tied to the icon
    // count as it is in variantD.
    LevelProfile p;
    p.number = number;
    p.variant = Variant::C;
    p.startTiming = StartTiming::Delay100;
    p.startGuard = "gamestart";
    p.hideEveryStart = {"panel_stop_mc"};
    p.arrowStart = ArrowStart::Dim058;
    p.iconsOutOfTabOrder = true;
    p.inventory = "storagedevice";
    p.slotPrefix = "pos";
    p.slotItemField = "objectId";
    p.iconPrefix = "stobj";
    p.iconSlotField = "refid";
    p.nextArrow = "next_inv";
    p.nextBlocker = "nhit";
    p.prevArrow = "prev_inv";
    p.prevBlocker = "phit";
    p.paging = PagingRules::C;
    p.pickupPrefix = "thing";
    p.takenPrefix = "th";
    p.takenLast = 33;
    p.pickupTap = Tap::Click;
    p.usePrefix = "hitstobj";
    p.useTap = Tap::Click;
    p.deselect = Deselect::Always;
    p.fixField = "fix";
    p.fixResetEachAttempt = true;
    p.consumeSetsFix = true;
    p.openGuard = "panelvar1";
    p.panelBlocker = "panel_stop_mc";
    p.panelMotion = PanelMotion::TweenFromHere;
    p.mainView = "bg1";
    p.backButton = "back_btn";
    p.backVisibility = BackVisibility::ByScene;
    // These repeat backButton, inventory, nextArrow and prevArrow by value, so a renamed clip has
    // to be changed in both places. level1 and level3 repeat their names in the same way.
    p.exitHides = {"back_btn", "storagedevice", "next_inv", "prev_inv"};
    return p;
}

// Levels 6 to 9 share one text of the engine.
LevelProfile variantD(int number, int icons) {
    // The icons argument also fills takenLast and glowIcons, so level 7's 19 sets all three. A
    // level that needs them to differ must overwrite the field after this call.
    LevelProfile p;
    p.number = number;
    p.variant = Variant::D;
    p.startTiming = StartTiming::Delay0;
    p.startGuard = "gameStart";
    p.hideEveryStart = {"stop_mc"};
    p.hideFirstStart = {"panel_stop"};
    p.inventory = "inventory";
    p.slotPrefix = "pos";
    p.slots = 30;
    p.slotItemField = "objId";
    p.iconPrefix = "obj";
    p.icons = icons;
    p.iconSlotField = "refid";
    p.nextArrow = "next_inv";
    p.nextBlocker = "next_hit";
    p.prevArrow = "prev_inv";
    p.prevBlocker = "prev_hit";
    p.paging = PagingRules::D;
    p.pickupPrefix = "object";
    p.takenPrefix = "n";
    p.takenLast = icons;
    p.glowIcons = icons;
    p.usePrefix = "hitobj";
    p.deselect = Deselect::Always;
    p.fixField = "fix";
    p.failedUseRestoresAlpha = true;
    p.openGuard = "panelvar1";
    p.panelBlocker = "panel_stop";
    p.panelMotion = PanelMotion::TweenFromRest;
    p.mainView = "bg1";
    p.secondRoom = "s1";
    p.backButton = "backbtn";
    p.backVisibility = BackVisibility::Untouched;
    // This is a different clip from panelBlocker. A prop's "blocker" action shows or hides it, and
    // Prop::act throws when the name is empty, so props with that action depend on this field.
    p.animationBlocker = "stop_mc";
    p.exitHides = {"backbtn"};
    return p;
}

// The values match StackDef's fields by position, and many neighbours are strings, so two swapped
// ones would still compile. Only the item and the target vary: 14 and 5 in level 6, 4 and 8 in
// level 7, 5 and 3 in level 8, 10 and 6 in level 9.
StackDef diamonds(int item, int target) {
    return {item, "diamond", "addfun1", "k", 0, "ggcout", "", "ggvar", target, "diamnd_txt"};
}

// "n1" is variantD's takenPrefix followed by 1, and "backbtn" is its backButton, so this rule fits
// levels built on variantD. A change to either name there has to be made here too.
PickupRule showBackAtFirstItem() {
    return {"n1", "mmm", 0, false, "backbtn"};
}

}  // namespace

LevelProfile level1() {
    LevelProfile p = variantA(1);
    p.hideFirstStart = {"stop_mc", "stop_mc1"};
    p.arrowStart = ArrowStart::Dim058;
    p.levelClock = true;
    p.clockStopsAtExit = true;
    p.inventory = "invantory";
    p.icons = 24;
    p.nextArrow = "next_inv";
    p.nextBlocker = "nhit";
    p.prevArrow = "prev_inv";
    p.prevBlocker = "phit";
    p.arrowTap = Tap::Click;
    p.paging = PagingRules::A1;
    p.pickupTap = Tap::Click;
    p.glowIcons = 24;
    // In all nine levels glowIcons equals icons, and glowSlots is the smaller of icons and slots.
    // Here 24 icons and 15 slots give 15; in level 4, 14 icons and 25 slots give 14. Keep these in
    // step when the number of icons changes.
    p.glowSlots = 15;
    p.useTap = Tap::Click;
    p.openGuard = "panelVar";
    p.sceneHotspots = 17;
    p.sceneTap = Tap::Click;
    p.backTap = Tap::Click;
    p.backKind = BackKind::AlwaysMain;
    p.backVisibility = BackVisibility::MainViewHides;
    p.exitHides = {"bck_btn", "invantory", "next_inv", "prev_inv"};
    return p;
}

LevelProfile level2() {
    LevelProfile p = variantA(2);
    p.hideFirstStart = {"stop_mc"};
    p.inventory = "inventory";
    p.icons = 17;
    p.nextArrow = "Next_inv";
    p.nextBlocker = "nhit_mc";
    p.prevArrow = "prev_inv";
    p.prevBlocker = "phit_mc";
    p.pageSize = 4;
    p.park = {84.75, -815.3};
    p.paging = PagingRules::A2;
    p.compaction = Compaction::OnePass;
    p.compactAfterStore = false;
    // The second value is the unit prefix, through which stackOfUnit turns "think2" into item 7.
    // It is one letter short of pickupPrefix "thinks", so take care not to mix up the two families
    // of names.
    p.stacks = {{7, "think", "add_fun", "t", 0, "count", "count1", "", 3, "txt", false, false}};
    p.glowIcons = 17;
    p.glowSlots = 15;
    p.clearGlowsBeforeRule = true;
    p.openGuard = "p1";
    p.sceneHotspots = 13;
    p.fixedBackTarget = "s1";
    p.backVisibility = BackVisibility::ByScene;
    return p;
}

// No shared base stands behind this profile, so a change made in variantA, variantC or variantD
// doesn't reach it and has to be repeated here if level 3 needs it.
LevelProfile level3() {
    LevelProfile p;
    p.number = 3;
    p.variant = Variant::B;
    p.startTiming = StartTiming::AfterArming;
    p.startGuard = "begin";
    p.hideFirstStart = {"hom_panel_mc", "panel_stop_mc", "stop_action_mc"};
    p.arrowStart = ArrowStart::Dim05;
    p.iconsOutOfTabOrder = true;
    p.levelClock = true;
    p.inventory = "inventory";
    p.slotPrefix = "block";
    p.slots = 15;
    p.slotItemField = "objectId";
    p.iconPrefix = "obj";
    p.icons = 13;
    p.iconSlotField = "blockid";
    p.spaceField = "freespace";
    p.nextArrow = "next_inv";
    p.nextBlocker = "down_hit";
    p.prevArrow = "prev_inv";
    p.prevBlocker = "up_hit";
    p.pageFields = {"s1", "s2", "s3"};
    p.paging = PagingRules::B;
    p.pickupPrefix = "object";
    p.takenPrefix = "n";
    p.takenLast = 34;
    p.compactBeforeStore = true;
    p.compactAfterStore = false;
    // The first value is takenPrefix with a number: "n" and 9 give "n9". No "fr" name occurs twice
    // within a level: these rules take fr2 and fr1, so the consumes below go on with fr3 to fr5.
    // Keep to that when adding a rule.
    p.pickupRules = {{"n9", "fr2", 10, false, ""}, {"n12", "fr1", 9, false, ""}};
    p.glowIcons = 13;
    p.glowSlots = 13;
    p.selectGlows = SelectGlows::WhenSelected;
    p.deselect = Deselect::AfterSuccess;
    p.fixField = "stagefixed";
    p.panelLimitsUse = true;
    p.selectionTable = {0, 3, 2, 4, 1, 6, 11, 12, 13};
    p.consumes = {{1, {"open1"}, "fr3", {7}}, {3, {"open2"}, "fr4", {8}}, {4, {"e1"}, "fr5", {5}}};
    p.spendClearsSelection = true;
    p.openGuard = "pc";
    p.panelBlocker = "panel_stop_mc";
    p.panelMotion = PanelMotion::AtOnce;
    p.closeTap = Tap::Press;
    p.panelDropsSelection = false;
    p.mainView = "bg1";
    p.sceneHotspots = 6;
    p.backButton = "back_btn";
    p.backVisibility = BackVisibility::ByScene;
    p.exitHides = {"back_btn", "inventory", "next_inv", "prev_inv"};
    return p;
}

LevelProfile level4() {
    LevelProfile p = variantC(4);
    p.slots = 25;
    p.icons = 14;
    p.pickupRules = {{"th13", "fr1", 2, true, ""}, {"th14", "fr4", 1, true, ""}};
    p.glowIcons = 14;
    p.glowSlots = 14;
    p.selectGlows = SelectGlows::WhenSelected;
    p.consumes = {{1, {"open4"}, "fr2", {4}}};
    p.sceneHotspots = 15;
    // Room 4's shortcut hotspots answer a full click, unlike its scene hotspots.
    p.shortcutTap = Tap::Click;
    return p;
}

LevelProfile level5() {
    LevelProfile p = variantC(5);
    p.slots = 30;
    p.icons = 13;
    p.compactAfterStore = false;
    p.pickupRules = {{"th13", "fr1", 7, true, ""}};
    p.glowIcons = 13;
    p.glowSlots = 13;
    p.selectGlows = SelectGlows::Always;
    p.consumes = {{1, {"open5"}, "fr2", {9}}, {2, {"open8"}, "fr3", {11}}};
    p.selectedItemField = "num";
    p.sceneHotspots = 12;
    p.backSetsAlpha = true;
    return p;
}

LevelProfile level6() {
    LevelProfile p = variantD(6, 38);
    // The third stack has an empty unit prefix, which makes item 38 the one Prop::handOutUnit adds
    // to. stackOfUnit skips it, so no child's name leads to it.
    p.stacks = {diamonds(14, 5),
                {22, "rosedmd", "addfun2", "l", 0, "gcout", "", "gvar", 9, "bluedia_txt"},
                {38, "", "addfun3", "m", 38, "gmcout", "", "gmvar", 3, "three_txt"}};
    p.glowSlots = 30;
    // The second and last values are lists, so one rule can cover several names or numbers: rule 6
    // has three names, and level 8's second rule has four names and five numbers.
    p.consumes = {{1, {"diamond"}, "fr1", {15}},
                  {2, {"opendiamnd"}, "fr2", {10}},
                  {3, {"openbrown"}, "fr3", {18}},
                  {4, {"opennumber"}, "fr4", {20}},
                  {5, {"opentins"}, "fr5", {26}},
                  {6, {"openplace1", "openplace2", "openplace3"}, "fr6", {23}},
                  {7, {"openstk"}, "fr7", {25}}};
    p.sceneHotspots = 20;
    p.secondRoomHotspots = 13;
    return p;
}

LevelProfile level7() {
    LevelProfile p = variantD(7, 19);
    // Room 7's main view arms its page arrows without the hand cursor.
    p.arrowHand = false;
    p.pickupRules = {showBackAtFirstItem()};
    p.stacks = {diamonds(4, 8),
                {18, "jewell", "addfun2", "l", 0, "gcout", "", "gvar", 5, "star_dmd"}};
    p.glowSlots = 19;
    p.consumes = {{1, {"openflowers"}, "fr1", {1}},
                  {2, {"openclamcy"}, "fr2", {2}},
                  {3, {"openneckles"}, "fr3", {6}},
                  {4, {"ph20"}, "fr4", {15}}};
    p.sceneHotspots = 17;
    p.secondRoomHotspots = 7;
    return p;
}

LevelProfile level8() {
    LevelProfile p = variantD(8, 18);
    p.pickupRules = {showBackAtFirstItem()};
    p.stacks = {diamonds(5, 3)};
    p.glowSlots = 18;
    p.consumes = {{1, {"opennumber"}, "fr1", {4}},
                  {2, {"ph18", "ph19", "ph20", "n3"}, "fr2", {12, 13, 14, 15, 3}}};
    p.sceneHotspots = 4;
    p.secondRoomHotspots = 4;
    p.secondRoomBack = false;
    p.exitShowsAnimationBlocker = true;
    return p;
}

LevelProfile level9() {
    LevelProfile p = variantD(9, 24);
    p.stacks = {diamonds(10, 6)};
    p.glowSlots = 24;
    p.consumes = {{1, {"opennums"}, "fr1", {6}},
                  {2, {"openshape"}, "fr2", {15}},
                  {3, {"openswap"}, "fr3", {21}},
                  {4, {"openanimation"}, "fr4", {5}}};
    p.sceneHotspots = 10;
    p.secondRoomHotspots = 8;
    p.exitSaves = false;
    return p;
}

// The switch has no default, so 0, 10 or a negative number drops out of it to the throw, with a
// message such as "no built-in level 10". A further level needs a case here besides its builder.
LevelProfile forLevel(int n) {
    switch (n) {
        case 1:
            return level1();
        case 2:
            return level2();
        case 3:
            return level3();
        case 4:
            return level4();
        case 5:
            return level5();
        case 6:
            return level6();
        case 7:
            return level7();
        case 8:
            return level8();
        case 9:
            return level9();
    }
    throw std::out_of_range("no built-in level " + std::to_string(n));
}

}  // namespace engine::profiles
