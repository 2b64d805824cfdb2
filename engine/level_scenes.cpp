/*
 * Arms the controls of the main view, close-ups and second room, and turns their taps into scene
 * changes. A hotspot's handler reads the number in its instance name, looks up a label in a table
 * and passes it to goTo. Entering a close-up or the second room can push a back target, which
 * back() later pops when the profile uses the stack.
 */
#include "engine/level.h"
#include "engine/names.h"
#include "platform/runtime.h"

namespace engine {

void Level::armBackButton() {
    if (profile_.backButton.empty()) return;
    auto& b = need(profile_.backButton);
    b.addEventListener(eventOf(profile_.backTap), orv::on<&Level::backfun>(this));
    b.buttonMode = true;
}

void Level::enterMainView() {
    stop();
    // AtOnce starts here, ahead of the arming; its empty case in the switch below keeps the game
    // from starting twice.
    if (profile_.startTiming == StartTiming::AtOnce) startGame();
    for (int n = 1; n <= profile_.sceneHotspots; ++n) {
        auto& h = need("hit" + std::to_string(n));
        h.addEventListener(eventOf(profile_.sceneTap), orv::on<&Level::hitfun>(this));
        h.buttonMode = true;
    }
    auto& next = need(profile_.nextArrow);
    next.addEventListener(eventOf(profile_.arrowTap), orv::on<&Level::movenext_inv>(this));
    next.buttonMode = profile_.arrowHand;
    auto& prev = need(profile_.prevArrow);
    prev.addEventListener(eventOf(profile_.arrowTap), orv::on<&Level::moveprev_inv>(this));
    prev.buttonMode = profile_.arrowHand;
    // Untouched leaves the button alone here, and enterCloseUp arms it instead.
    if (profile_.backVisibility != BackVisibility::Untouched) armBackButton();
    if (profile_.backVisibility == BackVisibility::MainViewHides) show(profile_.backButton, false);
    if (profile_.backVisibility == BackVisibility::ByScene) currentbg(profile_.mainView);

    switch (profile_.startTiming) {
        case StartTiming::AtOnce:
            break;
        case StartTiming::AfterArming:
            startGame();
            break;
        case StartTiming::Delay100:
            orv::setTimeout(this, 100, [this] { startGame(); });
            break;
        case StartTiming::Delay0:
            orv::setTimeout(this, 0, [this] { startGame(); });
            break;
    }
}

void Level::enterCloseUp(const std::string& label, const std::string& backTarget) {
    if (profile_.backVisibility == BackVisibility::ByScene) currentbg(label);
    if (profile_.backKind == BackKind::Stack) {
        // A fixed target wins over the caller's. If both are empty nothing is pushed, and the back
        // button leads to whatever an earlier view left on the stack.
        const std::string& target =
            profile_.fixedBackTarget.empty() ? backTarget : profile_.fixedBackTarget;
        if (!target.empty()) backStack_.push_back(target);
    }
    if (profile_.backVisibility == BackVisibility::Untouched) armBackButton();
}

void Level::enterSecondRoom(const std::string& backTarget) {
    if (profile_.secondRoomBack) {
        if (!backTarget.empty()) backStack_.push_back(backTarget);
        armBackButton();
    }
    for (int n = 1; n <= profile_.secondRoomHotspots; ++n) {
        auto& h = need("hitj" + std::to_string(n));
        h.addEventListener(eventOf(profile_.sceneTap), orv::on<&Level::hitjfun>(this));
        h.buttonMode = true;
    }
}

void Level::currentbg(const std::string& label) {
    show(profile_.backButton, label != profile_.mainView);
}

void Level::hitfun(orv::Event& e) {
    if (!e.currentTarget) return;
    // Entry N belongs to hotspot hitN, so entry 0 goes unused: hit3 reads sceneTable[3]. A name
    // such as hitj2 gives 0, because no digit follows the prefix, and is ignored like a number
    // past the table or an empty label.
    int n = numberAfter(e.currentTarget->name, "hit");
    if (n < 1 || n >= static_cast<int>(sceneTable.size()) ||
        sceneTable[static_cast<size_t>(n)].empty())
        return;
    // Comes after the checks, so a hotspot without a destination does not reveal the button.
    if (profile_.backVisibility == BackVisibility::MainViewHides) show(profile_.backButton, true);
    onSceneHotspot(n);
    goTo(sceneTable[static_cast<size_t>(n)]);
}

void Level::hitjfun(orv::Event& e) {
    if (!e.currentTarget) return;
    int n = numberAfter(e.currentTarget->name, "hitj");
    if (n < 1 || n >= static_cast<int>(secondRoomTable.size()) ||
        secondRoomTable[static_cast<size_t>(n)].empty())
        return;
    goTo(secondRoomTable[static_cast<size_t>(n)]);
}

void Level::backfun(orv::Event&) {
    back();
}

void Level::back() {
    if (profile_.backSetsAlpha) need(profile_.backButton).alpha = 1;
    if (profile_.backKind == BackKind::AlwaysMain) {
        goTo(profile_.mainView);
        return;
    }
    if (backStack_.empty()) return;
    // Copied first because pop_back destroys the stored string. With a and b on the stack, this
    // goes to b and leaves a for the next step back.
    std::string label = backStack_.back();
    backStack_.pop_back();
    goTo(label);
}

// The handler outlives this call, so it captures the label by value; a captured reference could
// dangle by the time of the tap.
void Level::armShortcut(orv::DisplayObject& hotspot, const std::string& label,
                        std::optional<Tap> tap) {
    hotspot.addEventListener(eventOf(tap.value_or(profile_.shortcutTap)),
                             orv::Handler(this, "shortcut:" + label, [this, label](orv::Event&) {
                                 goTo(label);
                             }).ownedBy(this));
    hotspot.buttonMode = true;
}

// Shares hitfun with the main view's hotspots, so the object needs a name of hit plus a number
// that has a label in sceneTable.
void Level::armSceneHotspot(orv::DisplayObject& hotspot, std::optional<Tap> tap) {
    hotspot.addEventListener(eventOf(tap.value_or(profile_.sceneTap)),
                             orv::on<&Level::hitfun>(this));
    hotspot.buttonMode = true;
}

void Level::movenext_inv(orv::Event&) {
    strip_.next();
}

void Level::moveprev_inv(orv::Event&) {
    strip_.previous();
}

}  // namespace engine
