#include "rooms/level1/props.h"

#include "platform/clip.h"
#include "rooms/level1/level1.h"
#include "shell/shell_api.h"

namespace room1 {

level1* levelOf(orv::DisplayObject& prop) {
    for (orv::DisplayObject* p = prop.parent(); p; p = p->parent())
        if (auto* lv = dynamic_cast<level1*>(p)) return lv;
    return dynamic_cast<level1*>(theShell().bgClip());
}

namespace {

using engine::ChildUse;
using engine::kEveryFrame;
using engine::PickupArming;
using engine::Prop;
using engine::PropChild;
using engine::PropSpec;

// Pickups whose container leaves the strip with them: never shown again once taken.
const PickupArming kPlain{.tap = engine::Tap::Click, .hand = false, .hideTaken = false};

// Every child "thinks" + N a frame shows is the pickup of item N.
PropChild offers(PickupArming how = {}) {
    return {.name = "thinks", .use = ChildUse::Pickup, .numbered = true, .arming = how};
}

// The pictures the room's copies show, by instance name, and the item each one is.
std::vector<PropChild> pictures() {
    struct Picture {
        const char* name;
        int item;
    };
    static const Picture kPictures[] = {
        {"thinks2", 2}, {"sym", 20}, {"ss", 20},      {"paper", 18}, {"screw", 14},
        {"di", 22},     {"di3", 10}, {"diamond", 15}, {"k", 23},
    };
    std::vector<PropChild> v;
    for (const Picture& p : kPictures) v.push_back({kEveryFrame, p.name, ChildUse::Mirror, p.item});
    return v;
}

PropSpec offer(PickupArming how = {}) {
    return {.children = {offers(how)}};
}

PropSpec reveal(int ms, PickupArming how = {}) {
    return {.steps = {{2, ms}}, .children = {offers(how)}};
}

PropSpec copy() {
    return {.children = pictures()};
}

PropSpec withFrameScript(PropSpec spec, std::function<void(Prop&, int)> script) {
    spec.onFrame = std::move(script);
    return spec;
}

// A frame script for one frame only, with the room's level.
std::function<void(Prop&, int)> atFrame(int frame, std::function<void(Prop&, level1&)> script) {
    return [frame, script](Prop& p, int f) {
        if (f != frame) return;
        if (level1* lv = levelOf(p)) script(p, *lv);
    };
}

void frameIf(orv::Clip& owner, bool when, const char* child, int frame) {
    if (!when) return;
    if (auto* c = dynamic_cast<orv::Clip*>(owner.find(child))) c->gotoAndStop(frame);
}

template <auto Handler>
void armTap(level1& lv, orv::DisplayObject& o) {
    o.addEventListener(orv::EventType::Click, orv::on<Handler>(&lv));
    o.buttonMode = true;
}

// The main view's copy of the picture: the pieces placed so far, complete once the picture is.
void pictureCopy(Prop& p, level1& lv) {
    frameIf(p, lv.a[16], "g2_mc", 2);
    frameIf(p, lv.a[17], "g3_mc", 2);
    if (lv.b[5]) p.gotoAndStop(2);
}

// The main view's copy of the gem lock.
void gemLockCopy(Prop& p, level1& lv) {
    frameIf(p, lv.b[1], "p1", 2);
    frameIf(p, lv.b[2], "p2", 3);
    frameIf(p, lv.b[3], "p3", 4);
    if (lv.b[4]) p.gotoAndStop(2);
}

// The drawer in s9: open once unlocked (offering the screw), else its lock takes item 13.
void drawer(Prop& p, level1& lv) {
    if (lv.a[22]) {
        p.gotoAndStop(2);
        return;
    }
    lv.armUse(p.need("draw2_mc"));
}

// The jar's panel arms the jar's star sockets and shows the jar open once it is.
void jarPanel(Prop& p, level1& lv) {
    for (const char* s : {"jar/star1", "jar/star2", "jar/star3"})
        if (auto* star = p.find(s)) lv.armUse(*star);
    frameIf(p, lv.a[21], "jar", 2);
}

std::vector<engine::PropBinding> makeTable() {
    return {
        {"l1Offer", offer()},
        {"l1OfferPlain", offer(kPlain)},
        {"l1Reveal100", reveal(100)},
        {"l1Reveal200", reveal(200)},
        {"l1BagReveal", reveal(100, kPlain)},
        {"l1Copy", copy()},
        {"l1PictureCopy", withFrameScript(copy(), atFrame(1, pictureCopy))},
        // The gem lock in s4: its sockets and its open frame from the flags; open, it offers
        // the key.
        {"l1GemLock",
         withFrameScript(offer(), atFrame(1, [](Prop&, level1& lv) { lv.gemLock().restore(); }))},
        {"l1GemLockCopy", withFrameScript(copy(), atFrame(1, gemLockCopy))},
        {"l1Drawer", withFrameScript(offer(), atFrame(1, drawer))},
        // The bed in s6 arms its pillow; its frame `bead1_mc` arms the compartment.
        {"l1Bed",
         {.onFrame = atFrame(
              1,
              [](Prop& p, level1& lv) { armTap<&level1::pillow_fun>(lv, p.need("pillow_mc")); })}},
        {"l1BedFrame",
         {.onFrame = atFrame(
              1, [](Prop& p, level1& lv) { armTap<&level1::bed1_fun>(lv, p.need("bed1_mc")); })}},
        // The bag's panel shows its frame 3 once the bag is open.
        {"l1BagPanel",
         {.onFrame = atFrame(1,
                             [](Prop& p, level1& lv) {
                                 if (lv.a[10]) p.gotoAndStop(3);
                             })}},
        {"l1JarPanel", {.onFrame = atFrame(1, jarPanel)}},
        // The door: its frame 3 (open) runs the level's exit.
        {"l1Door", {.onFrame = atFrame(3, [](Prop&, level1& lv) { lv.runExitSequence(); })}},
    };
}

}  // namespace

const std::vector<engine::PropBinding>& level1Props() {
    static const std::vector<engine::PropBinding> table = makeTable();
    return table;
}

}  // namespace room1
