// The options panel, the quit dialog on the Back key, the sound toggles and the music.
#include <cstdint>

#include "platform/runtime.h"
#include "shell/buttons.h"
#include "shell/mainclass.h"
#include "shell/outbound_links.h"
#include "shell/tween_targets.h"

using orv::EventType;
using orv::on;

namespace {
constexpr double kPanelX = 563.5;
constexpr double kPanelOpenY = 333.8;
constexpr double kPanelClosedY = -333.8;
constexpr double kPanelAwayY = -900;
constexpr double kDialogX = 647;
constexpr double kDialogY = 381;
constexpr double kDialogParkedY = 1500;
}  // namespace

orv::Clip& Mainclass::optionsPanel() {
    return need<orv::Clip>("optionsPanel");
}

orv::Clip& Mainclass::quitDialog() {
    return need<orv::Clip>("gamesClose_mc");
}

// Opening pauses nothing: the level and its clock go on under the blocker.
void Mainclass::optionsFunc() {
    interAdFunMain();
    need("stopPanel").visible = true;
    orv::Clip& panel = optionsPanel();
    orv::tweenTo(&panel, 0.5, toPosition(kPanelX, kPanelOpenY));
    arm(panel.need("closeOp"), EventType::Click, on<&Mainclass::closeOptionsPanel>(this));
    if (currentLabel() == "addlevel")
        arm(panel.need("menuBtn"), EventType::Click, on<&Mainclass::menuFunc>(this));
    arm(panel.need("sound"), EventType::Click, on<&Mainclass::muteFunc>(this));
    arm(panel.need("walk_mc"), EventType::Click, on<&Mainclass::walkFun>(this));
    arm(panel.need("levelSelectBtn"), EventType::Click, on<&Mainclass::optionsLevSel>(this));
    panel.need<orv::Clip>("sound").gotoAndStop(pauseSoundVar ? 2 : 1);
}

void Mainclass::closeOptionsPanel() {
    startScoreClock(lev);
    need("stopPanel").visible = false;
    orv::tweenTo(&optionsPanel(), 0.5, toPosition(kPanelX, kPanelClosedY));
}

void Mainclass::menuFunc() {
    need("stopPanel").visible = false;
    stopAllSounds();
    orv::tweenTo(&optionsPanel(), 0, toY(kPanelAwayY));
    gotoAndStop("playPage");
}

void Mainclass::optionsLevSel() {
    need("stopPanel").visible = false;
    orv::tweenTo(&optionsPanel(), 0, toY(kPanelAwayY));
    gotoAndStop("levelpage");
}

void Mainclass::walkFun() {
    if (lev < 1 || lev > 15) return;
    const auto& walkthroughs = orv::settings().walkthroughLinks;
    auto it = walkthroughs.find(lev);
    if (it != walkthroughs.end()) openOutboundLink(it->second);
}

void Mainclass::muteFunc() {
    auto& toggle = optionsPanel().need<orv::Clip>("sound");
    if (toggle.currentFrame() == 1) {
        setSoundOff(true);
        toggle.gotoAndStop(2);
        stopAllSounds();
    } else {
        setSoundOff(false);
        toggle.gotoAndStop(1);
        startMusic();
    }
}

void Mainclass::muteFunc1() {
    auto& toggle = need<orv::Clip>("sound1");
    if (toggle.currentFrame() == 2) {
        setSoundOff(true);
        toggle.gotoAndStop(1);
        stopAllSounds();
    } else {
        setSoundOff(false);
        toggle.gotoAndStop(2);
        startMusic();
    }
}

// Back shows the quit dialog on every page instead of leaving the application. A fade under way
// (the dialog being dismissed) is cancelled, so the dialog does not vanish under the player.
void Mainclass::handleKeys(orv::Event& e) {
    if (e.keyCode != orv::keys::Back) return;
    e.preventDefault();
    orv::Clip& dialog = quitDialog();
    orv::TweenTo shown = toPosition(kDialogX, kDialogY);
    shown.alpha = 1;
    orv::tweenTo(&dialog, 0, shown);
    dialog.visible = true;
    arm(dialog.need("yes_btn"), EventType::MouseDown, on<&Mainclass::yesFunclose1>(this));
    arm(dialog.need("no_btn"), EventType::MouseDown, on<&Mainclass::noFunclose1>(this));
}

void Mainclass::yesFunclose1() {
    stopAllSounds();
    orv::app().quit();
}

void Mainclass::noFunclose1() {
    orv::Clip* dialog = &quitDialog();
    orv::tweenTo(dialog, 0.7, toAlpha(0), [dialog] {
        dialog->visible = false;
        dialog->y = kDialogParkedY;
    });
}

// Background and foreground: armed from the title page on, disarmed by the game-end page.
void Mainclass::armActivation(bool armed) {
    orv::Stage& stage = orv::stage();
    orv::Handler activate = orv::on<&Mainclass::onActivate>(this);
    orv::Handler deactivate = orv::on<&Mainclass::onDeactivate>(this);
    if (armed) {
        stage.addEventListener(EventType::Activate, activate);
        stage.addEventListener(EventType::Deactivate, deactivate);
    } else {
        stage.removeEventListener(EventType::Activate, activate);
        stage.removeEventListener(EventType::Deactivate, deactivate);
    }
}

void Mainclass::onActivate() {
    if (!pauseSoundVar) startMusic();
}

void Mainclass::onDeactivate() {
    stopAllSounds();
}

void Mainclass::setSoundOff(bool off) {
    pauseSoundVar = off;
    soundVar = off;
}

// The music loops for as long as the largest signed 32-bit count: for good, in practice.
void Mainclass::startMusic() {
    orv::sound().play(bgmObj, INT32_MAX);
}

void Mainclass::stopAllSounds() {
    orv::sound().stopAll();
}
