#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flag_banks.h"
#include "engine/panel_def.h"
#include "engine/profile.h"
#include "engine/puzzle_host.h"
#include "engine/strip.h"
#include "engine/use_rule.h"
#include "platform/clip.h"
#include "platform/fields.h"

namespace engine {

// How a pickup is armed: the level's pickup handler on `tap` (the profile's pickup event when
// empty), with the hand cursor, hidden at once when its item is already taken. A pickup whose
// container leaves the strip with it goes without the last two.
struct PickupArming {
    std::optional<Tap> tap{};
    bool hand = true;
    bool hideTaken = true;
};

// The room engine every built-in level carries: a timeline clip whose frames are the room's
// scenes, with its flag banks, inventory strip, selection, use dispatch, inspection panels,
// scene navigation, exit hand-off and level clock. A room's level class derives from it,
// passes its profile, fills in its tables and registers its frame scripts, which call the
// scene helpers first and then apply the room's flags:
//
//   class level4 : public engine::Level {
//     public:
//       level4() : Level(engine::profiles::level4()) {
//           sceneTable = {"", "zoom1", "zoom2", ...};
//           panels = {{.item = 5, .panel = "panel1_mc", .closeButton = "close1_mc",
//                      .closePart = [this] { ... }}};
//           useRules = {{.item = 2, .hotspot = 1, .once = "use1", .run = [this] {
//                            removeobj(2);
//                            need<orv::Clip>("box").gotoAndStop(2);
//                        }}};
//           fields.add("dea", dea);  // the room's own named flags
//           addFrameScript(1, [this] { enterMainView(); /* restore lines */ });
//           addFrameScript(2, [this] {
//               enterCloseUp("zoom1", "bg1");
//               armPickup("thing3");
//               armUse("hitstobj1");
//               /* restore lines */
//           });
//       }
//       bool dea = false;
//   };
//
// The exit clip's last frame calls runExitSequence(); puzzles reach the level as a PuzzleHost
// (flags by name, freefunK by name, removeobj, reward pickups). The props in a room's scenes
// and panels are engine::Prop descriptions (engine/prop.h), bound to their content names.
// The flags a room declares: only these (and the engine's own) are the level's by name.
struct FlagDeclarations {
    std::vector<FlagBank> banks{};
    std::vector<std::string> named{};
    std::vector<std::string> numbers{};  // whole-number fields of the room's own, 0 at first
};

class Level : public orv::Clip, public orv::HasFields, public FlagBanks, public PuzzleHost {
  public:
    // Without declarations every flag bank is the level's by name (levels written in code).
    explicit Level(LevelProfile profile, const FlagDeclarations* flags = nullptr);
    ~Level() override;

    // The named operations every level carries for room descriptions and puzzles
    // ("fillnull", "freefun2", "tweeningFunc4", ...).
    static std::vector<std::string> operationNames(const LevelProfile& profile);
    // The flags the engine itself names for a profile (guards, consume goals, stack flags).
    static std::vector<std::string> engineFlagNames(const LevelProfile& profile);
    // A flag by name for a room's own code: checked once, then a plain reference.
    bool& flagRef(const std::string& name);

    const LevelProfile& profile() const { return profile_; }

    // ---- What the room fills in (its own content) ----
    std::vector<std::string> sceneTable;            // scene hotspot N leads to entry N ("" at 0)
    std::vector<std::string> secondRoomTable;       // second-room hotspot N (levels 6-9)
    std::vector<PanelDef> panels;                   // panel K is entry K-1
    std::vector<UseRule> useRules;                  // tried in order at every use
    std::map<std::string, std::vector<int>> lists;  // lists puzzles read ("ranArray")

    // ---- Start operation ----
    // Runs on every entry to the main view (the scene helper calls it with the level's
    // timing); only the first call of a level object sets the level up.
    void startGame();
    bool started() const { return started_; }

    // ---- Scenes ----
    // The engine part of the main view's frame script: stops, arms the scene hotspots, the
    // page arrows and (levels 1-5) the back button, hides the back button and runs the start
    // operation as the level times it. The room's restore lines follow.
    void enterMainView();
    // The engine part of a close-up's script: the back button's visibility, the push of
    // the scene's back target, the back button armed.
    void enterCloseUp(const std::string& label, const std::string& backTarget = "");
    // The engine part of the second-room view's script (levels 6-9).
    void enterSecondRoom(const std::string& backTarget);
    void goTo(const std::string& label) { gotoAndStop(label); }
    void back();
    void currentbg(const std::string& label);  // back button hidden on the main view only
    const std::vector<std::string>& backStack() const { return backStack_; }

    // Arming: each adds the level's handler for the profile's event and the hand cursor;
    // arming again what is armed has no effect.
    // A room whose control takes another event than the level's usual one passes it; a pickup
    // may also go without the hand or the taken test (PickupArming).
    void armPickup(orv::DisplayObject& pickup, std::optional<Tap> tap = std::nullopt) {
        armPickup(pickup, PickupArming{.tap = tap});
    }
    void armPickup(orv::DisplayObject& pickup, const PickupArming& how);
    void armPickup(std::string_view path) { armPickup(need(path)); }
    void armStackUnit(orv::DisplayObject& unit, int item);  // also hides a taken unit
    void armUse(orv::DisplayObject& target, std::optional<Tap> tap = std::nullopt);
    void armUse(std::string_view path) { armUse(need(path)); }
    void armShortcut(orv::DisplayObject& hotspot, const std::string& label,
                     std::optional<Tap> tap = std::nullopt);
    // A scene hotspot beyond the main view's own ("hit" and its number in the scene table).
    void armSceneHotspot(orv::DisplayObject& hotspot, std::optional<Tap> tap = std::nullopt);

    // ---- Inventory strip ----
    void pickUp(orv::DisplayObject& pickup);
    void addstorage(int item);
    int getfreespace() { return strip_.takeFreeSlot(); }
    void placeobj(int item) { strip_.place(item); }
    void move_inv() { strip_.compact(); }
    void removeobj(int item) override;
    bool holds(int item) const { return strip_.holds(item); }
    // Whether the pickup of the item has been taken (its taken flag, "temp5" in levels 1-2).
    bool taken(int item) const;
    int slotOf(int item) const { return strip_.slotOf(item); }
    int itemOn(int slot) const { return strip_.itemOn(slot); }
    int heldCount() const { return strip_.heldCount(); }
    int page() const { return strip_.page(); }
    void nextPage() { strip_.next(); }
    void previousPage() { strip_.previous(); }
    orv::DisplayObject& icon(int item) const { return strip_.iconClip(item); }
    orv::DisplayObject& slot(int k) const { return strip_.slotClip(k); }
    Strip& strip() { return strip_; }

    // ---- Stack items ----
    void pickUpUnit(orv::DisplayObject& unit, int item);
    void addUnit(int item);  // one unit handed out by a prop (no pickup)
    // A socket takes one unit: the counter drops and the text follows; in levels that spend
    // the item at zero the last unit spends it.
    void takeUnit(int item);
    bool isStack(int item) const { return stackIndex(item) >= 0; }
    bool stackComplete(int item) const;
    int stackCount(int item) const;
    // Whether the stack unit of that name ("diamond15") was taken: its unit flag is set.
    bool unitTaken(std::string_view unitName) const;

    // ---- Selection and use ----
    void select(orv::DisplayObject& icon);
    void fillnull();
    bool hasSelection() const;
    int selectedItem() const { return hasSelection() ? dummyId_ : 0; }  // dummy.id, 0 none
    // The selected icon (dummy; levels 1-2: the last icon selected), or nullptr.
    orv::DisplayObject* dummy() const { return hasSelection() ? &icon(dummyId_) : nullptr; }
    void dropSelection();
    void useOn(orv::DisplayObject& target);
    void requestInterstitial() override;
    void freefun(int k);                       // guarded consume k
    bool& fix() { return fix_; }               // the success flag rules may read or set
    int lastHotspot() const { return str1_; }  // str1: the number of the last use hotspot

    // ---- Inspection panels ----
    void openpanel(int k);
    void closepanel(int k);
    bool panelOpen() const { return panelOpen_; }
    int openPanelNumber() const { return openPanel_; }

    // ---- Exit and level clock ----
    void runExitSequence();  // at most once per level object
    void tweeningFunc();     // 500 ms later the shell shows the level-complete page
    void stopLevelClock();
    int levelClockSeconds() const { return tcount_; }
    static std::string clockText(int seconds);

    // ---- Handlers (the identities the content's children are armed with) ----
    void addfun(orv::Event& e);
    void selectfn(orv::Event& e);
    void hitfunction(orv::Event& e);
    void movenext_inv(orv::Event& e);
    void moveprev_inv(orv::Event& e);
    void hitfun(orv::Event& e);
    void hitjfun(orv::Event& e);
    void backfun(orv::Event& e);
    void timerfun();

    // ---- Reaching children ----
    // 0 when the child does not exist or is not a timeline clip.
    int frameOf(std::string_view path) const;
    bool exists(std::string_view path) const { return find(path) != nullptr; }
    void show(std::string_view path, bool shown) { need(path).visible = shown; }

    // ---- What puzzles use (PuzzleHost) ----
    bool flag(const std::string& name) const override { return fields.getBool(name); }
    void setFlag(const std::string& name, bool value) override { fields.set(name, value); }
    std::vector<int> list(const std::string& name) const override;
    void guardedConsume(const std::string& name) override { fields.call(name); }
    void armRewardPickup(orv::DisplayObject& pickup) override { armPickup(pickup); }
    orv::Clip& levelClip() override { return *this; }
    void call(const std::string& name) override { fields.call(name); }
    orv::DisplayObject* iconOf(int item) override {
        return item >= 1 && item <= profile_.icons ? &icon(item) : nullptr;
    }
    bool holdsItem(int item) const override { return holds(item); }
    bool itemTaken(int item) const override { return taken(item); }
    bool stackIsComplete(int item) const override { return stackComplete(item); }
    int stackUnits(int item) const override { return stackCount(item); }

    // Where the level's own actions run: paths from the level, delays on the level.
    ActionScope actionScope();

  protected:
    // Room hooks.
    virtual void onFirstStart() {}             // the first start call, before the strip is set
    virtual void onSceneHotspot(int /*n*/) {}  // before a scene hotspot moves the level

  private:
    void registerFields(const FlagDeclarations* flags);
    void registerOperations();
    void declareFlag(const std::string& name);
    int stackIndex(int item) const;
    void gainUnit(size_t stack, int unitFlag);
    void showCounter(size_t stack);
    void armIcons();
    void armBackButton();
    void glow(orv::DisplayObject& o);
    bool ruleMatches(const UseRule& r, const orv::DisplayObject& target, int number) const;
    int panelFor(int item) const;
    void attachClose(int k);
    orv::DisplayObject* ophide() const;

    LevelProfile profile_;
    Strip strip_;
    std::map<std::string, bool> declared_;  // flags the profile names, until a room owns them
    std::vector<std::unique_ptr<bool[]>> extraBanks_;  // declared banks the engine has no room for
    std::map<std::string, int> numbers_;               // the room's whole-number fields

    bool started_ = false;
    bool fix_ = false;
    bool dummySet_ = false;  // dummy (levels 1-2: dummyObjMc) holds an icon
    int dummyId_ = 0;        // dummy.id; kept after the selection drops in levels 1-2
    int str1_ = 0;
    struct StackState {
        int counter = 0;
        int collected = 0;
        bool complete = false;
    };
    std::vector<StackState> stacks_;
    bool panelOpen_ = false;
    int openPanel_ = 0;
    std::vector<std::string> backStack_;
    bool exitRun_ = false;
    bool handOff_ = false;
    bool ruleKeepsSelection_ = false;  // a use rule that keeps the selection is running
    int tid_ = 0;
    int tcount_ = 0;
};

}  // namespace engine
