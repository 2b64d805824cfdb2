/*
 * Runs a two-step puzzle: a drag that ends with the key touching the lock sets `opened` and moves
 * to the "open" label, and only then does a tap start the door's swing. The door's fourth frame
 * ends the swing and reports to the running DemoMain, if there is one.
 */
#include "demo_level.h"

#include "demo_main.h"
#include "platform/runtime.h"
#include "platform/text_field.h"

namespace demo {

using orv::EventType;

DemoLevel::DemoLevel() {
    fields.bank("ph", ph);
    fields.add("opened", opened);
    fields.add("moves", moves);
    need("key").addEventListener(EventType::MouseDown, orv::on<&DemoLevel::grabKey>(this));
    need("door").addEventListener(EventType::Click, orv::on<&DemoLevel::tapDoor>(this));
    need("door").buttonMode = true;
    need<orv::Clip>("door").addFrameScript(4, [this] { doorSwung(); });
}

void DemoLevel::grabKey() {
    need("key").startDrag();
    // Heard on the stage, so the release ends the drag wherever the pointer is.
    orv::stage().addEventListener(EventType::StageMouseUp, orv::on<&DemoLevel::dropKey>(this));
}

void DemoLevel::dropKey() {
    orv::stage().removeEventListener(EventType::StageMouseUp, orv::on<&DemoLevel::dropKey>(this));
    auto& key = need("key");
    key.stopDrag();
    // A drop that misses the lock counts too.
    ++moves;
    if (!key.hitTestObject(need("lock"))) return;
    ph[1] = true;
    opened = true;
    gotoAndStop("open");
    need<orv::TextField>("hint").text = "The door is open";
    orv::tweenTo(&need("door"), 0.5, {.alpha = 0.5});
}

void DemoLevel::tapDoor() {
    if (!opened) return;
    auto& door = need<orv::Clip>("door");
    // Once swinging or open, the door has left frame 1 and ignores further taps.
    if (door.currentFrame() != 1) return;
    door.gotoAndPlay(2);
    orv::sound().play("Creak", 1);
}

void DemoLevel::doorSwung() {
    need<orv::Clip>("door").stop();
    ph[2] = true;
    if (auto* shell = DemoMain::running()) shell->levelDone();
}

}  // namespace demo
