#include "levels/sample/sample_room.h"

#include "platform/runtime.h"
#include "platform/text_field.h"
#include "shell/shell_api.h"

using orv::EventType;
using orv::on;

namespace {

// The selection glow of an item and its slot.
const orv::GlowFilter kSelectionGlow{0xFFFFFF, 7, 7, 7, 7, 7};

constexpr int kKey = 1;  // the room's one item

// Arming an armed button again adds nothing: a listener equal to one already there is ignored.
void arm(orv::DisplayObject& button, orv::Handler h) {
    button.buttonMode = true;
    button.addEventListener(EventType::Click, std::move(h));
}

}  // namespace

SampleRoom::SampleRoom(ShellApi& shell, int level) : shell_(shell), level_(level) {
    addFrameScript(1, [this] { roomScene(); });
    addFrameScript(2, [this] { shelfScene(); });
}

void SampleRoom::startGame() {
    started_ = true;
    if (orv::DisplayObject* overlay = shell_.ophide()) overlay->visible = false;
    arm(need("inventory/obj" + std::to_string(kKey)), on<&SampleRoom::selectKey>(this));
}

void SampleRoom::roomScene() {
    stop();
    if (!started_) startGame();
    arm(need("hit1"), on<&SampleRoom::showShelf>(this));
    arm(need("hitobj1"), on<&SampleRoom::useOnDoor>(this));
    auto& door = need<orv::Clip>("door_mc");
    door.addFrameScript(door.totalFrames(), [this, &door] {
        door.stop();
        exitSequence();
    });
    if (doorOpened_) door.gotoAndStop(door.totalFrames());
}

void SampleRoom::shelfScene() {
    stop();
    orv::DisplayObject& key = need("object" + std::to_string(kKey));
    key.visible = !keyTaken_;
    arm(key, on<&SampleRoom::takeKey>(this));
    arm(need("back_btn"), on<&SampleRoom::backFromShelf>(this));
}

void SampleRoom::showShelf() {
    gotoAndStop("s1");
}

void SampleRoom::backFromShelf() {
    gotoAndStop("bg1");
}

void SampleRoom::takeKey() {
    if (keyTaken_) return;
    keyTaken_ = true;
    need("object" + std::to_string(kKey)).visible = false;
    need("inventory/obj" + std::to_string(kKey)).visible = true;
}

// A tap on the item in the strip selects it, a second tap puts it back.
void SampleRoom::selectKey() {
    if (!keyTaken_ || doorOpened_) return;
    keySelected_ = !keySelected_;
    setKeyGlow(keySelected_);
}

void SampleRoom::setKeyGlow(bool on) {
    for (const char* path : {"inventory/obj1", "inventory/pos1"}) {
        auto& filters = need(path).filters;
        filters.clear();
        if (on) filters.push_back(kSelectionGlow);
    }
}

// The only use rule: the key on the door. Anything else on the door does nothing.
void SampleRoom::useOnDoor() {
    if (!keySelected_ || doorOpened_) return;
    doorOpened_ = true;
    keySelected_ = false;
    setKeyGlow(false);
    need("inventory/obj" + std::to_string(kKey)).visible = false;
    need<orv::TextField>("hint_txt").text = "The lock turns.";
    shell_.interAdFun();
    need<orv::Clip>("door_mc").gotoAndPlay(2);
}

// Score clocks 11 to 14 save progress in their score function; for the others the level saves
// first itself, so every downloaded level saves once on its way out.
void SampleRoom::exitSequence() {
    if (exited_) return;
    exited_ = true;
    need("inventory").visible = false;
    if (orv::DisplayObject* button = shell_.options()) button->visible = false;
    if (level_ < 11 || level_ > 14) shell_.incFunc();
    shell_.scoreFunc(level_);
    ShellApi* shell = &shell_;
    orv::setTimeout(this, 500, [shell] { shell->gotoPage("escapepage"); });
}
