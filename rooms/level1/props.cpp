#include "rooms/level1/props.h"

#include <map>
#include <string>

#include "engine/names.h"
#include "platform/runtime.h"
#include "rooms/level1/level1.h"
#include "shell/shell_api.h"

namespace room1 {

namespace {

// The pictures the room's copies show, by instance name, and the item each one is.
const std::map<std::string, int, std::less<>> kPictures = {
    {"thinks2", 2}, {"sym", 20}, {"ss", 20},      {"paper", 18}, {"screw", 14},
    {"di", 22},     {"di3", 10}, {"diamond", 15}, {"k", 23},
};

template <class F>
void eachFrame(orv::Clip& c, F f) {
    for (int k = 1; k <= c.totalFrames(); ++k) c.addFrameScript(k, [f, k] { f(k); });
}

}  // namespace

level1* levelOf(orv::DisplayObject& prop) {
    for (orv::DisplayObject* p = prop.parent(); p; p = p->parent())
        if (auto* lv = dynamic_cast<level1*>(p)) return lv;
    return dynamic_cast<level1*>(theShell().bgClip());
}

// ---- Offers and reveals ----

OfferClip::OfferClip(bool plain) : plain_(plain) {
    eachFrame(*this, [this](int f) {
        offer();
        onFrame(f);
    });
}

void OfferClip::offer() {
    level1* lv = levelOf(*this);
    if (!lv) return;
    for (const auto& c : children()) {
        if (engine::numberAfter(c->name, "thinks") == 0) continue;
        if (plain_)
            c->addEventListener(orv::EventType::Click,
                                orv::on<&engine::Level::addfun>(static_cast<engine::Level*>(lv)));
        else
            lv->armPickup(*c);
    }
}

RevealClip::RevealClip(int delayMs, bool plain) : OfferClip(plain), delayMs_(delayMs) {}

void RevealClip::onFrame(int f) {
    // A reveal still waiting when its scene is left goes with the prop.
    if (f == 2) orv::setTimeout(this, delayMs_, [this] { gotoAndStop(3); });
}

// ---- Display copies ----

CopyClip::CopyClip() {
    eachFrame(*this, [this](int f) {
        hideTaken();
        onFrame(f);
    });
}

void CopyClip::hideTaken() {
    level1* lv = levelOf(*this);
    if (!lv) return;
    for (const auto& c : children()) {
        auto it = kPictures.find(c->name);
        if (it != kPictures.end() && lv->temp[static_cast<size_t>(it->second)]) c->visible = false;
    }
}

namespace {
void frameIf(orv::Clip& owner, bool when, const char* child, int frame) {
    if (!when) return;
    if (auto* c = dynamic_cast<orv::Clip*>(owner.find(child))) c->gotoAndStop(frame);
}
}  // namespace

void PictureCopy::onFrame(int f) {
    level1* lv = levelOf(*this);
    if (f != 1 || !lv) return;
    frameIf(*this, lv->a[16], "g2_mc", 2);
    frameIf(*this, lv->a[17], "g3_mc", 2);
    if (lv->b[5]) gotoAndStop(2);
}

void GemLock::onFrame(int f) {
    level1* lv = levelOf(*this);
    if (f == 1 && lv) lv->gemLock().restore();
}

void GemLockCopy::onFrame(int f) {
    level1* lv = levelOf(*this);
    if (f != 1 || !lv) return;
    frameIf(*this, lv->b[1], "p1", 2);
    frameIf(*this, lv->b[2], "p2", 3);
    frameIf(*this, lv->b[3], "p3", 4);
    if (lv->b[4]) gotoAndStop(2);
}

void Drawer::onFrame(int f) {
    level1* lv = levelOf(*this);
    if (f != 1 || !lv) return;
    if (lv->a[22]) {
        gotoAndStop(2);
        return;
    }
    lv->armUse(need("draw2_mc"));
}

// ---- The bed, the panels, the door ----

Bed::Bed() {
    addFrameScript(1, [this] {
        level1* lv = levelOf(*this);
        if (!lv) return;
        auto& pillow = need("pillow_mc");
        pillow.addEventListener(orv::EventType::Click, orv::on<&level1::pillow_fun>(lv));
        pillow.buttonMode = true;
    });
}

BedFrame::BedFrame() {
    addFrameScript(1, [this] {
        level1* lv = levelOf(*this);
        if (!lv) return;
        auto& bed = need("bed1_mc");
        bed.addEventListener(orv::EventType::Click, orv::on<&level1::bed1_fun>(lv));
        bed.buttonMode = true;
    });
}

BagPanel::BagPanel() {
    addFrameScript(1, [this] {
        level1* lv = levelOf(*this);
        if (lv && lv->a[10]) gotoAndStop(3);
    });
}

JarPanel::JarPanel() {
    addFrameScript(1, [this] {
        level1* lv = levelOf(*this);
        if (!lv) return;
        for (const char* s : {"jar/star1", "jar/star2", "jar/star3"})
            if (auto* star = find(s)) lv->armUse(*star);
        frameIf(*this, lv->a[21], "jar", 2);
    });
}

Door::Door() {
    addFrameScript(3, [this] {
        if (level1* lv = levelOf(*this)) lv->runExitSequence();
    });
}

}  // namespace room1
