#include "rooms/level2/level2.h"

#include "engine/profiles.h"
#include "platform/clip.h"

namespace {

using puzzles::FilledLook;
using puzzles::Socket;
using puzzles::SocketKind;
using puzzles::SocketSetMember;

constexpr int kGemBag = 7;

Socket gemSocket(const char* name, const char* flag) {
    return {.hotspot = name,
            .item = kGemBag,
            .flag = flag,
            .kind = SocketKind::StackUnit,
            .look = name,
            .filled = FilledLook::Frame,
            .frame = 2,
            .neededFrame = 1};
}

// The three gem sockets of s15: one gem each, once all three gems are collected; 100 ms after
// the fill that completes them the gem box opens (offering the door key in its close-up) and
// the bag leaves the strip.
SocketSetMember gemSockets() {
    SocketSetMember m;
    m.sockets = {gemSocket("d1", "a19"), gemSocket("d2", "a20"), gemSocket("d3", "a21")};
    m.scene = "s15";
    m.checkDelayMs = 100;
    m.once = "a22";
    m.spendAtCompletion = {kGemBag};
    m.open = {"dam_mc", 2};
    m.interstitial = true;
    return m;
}

}  // namespace

level2::level2() : Level(engine::profiles::level2()), gems_(*this, gemSockets()) {
    sceneTable = {"",    "s10", "s3",  "s5",  "s4",  "s8",  "s9",
                  "s11", "s12", "s22", "s15", "s17", "s13", "s21"};
    setUpPanels();
    setUpRules();
    setUpScenes();
}

void level2::onSceneHotspot(int n) {
    // The note on the wall: seeing it is the drawer lock's gate.
    if (n == 12) a[29] = true;
}

void level2::frameIf(bool when, std::string_view path, int frame) {
    if (!when) return;
    if (auto* c = dynamic_cast<orv::Clip*>(find(path))) c->gotoAndStop(frame);
}

void level2::hideIf(bool when, std::string_view path) {
    if (!when) return;
    if (auto* o = find(path)) o->visible = false;
}

void level2::iconFrame(int item, int frame) {
    if (auto* c = dynamic_cast<orv::Clip*>(&icon(item))) c->gotoAndStop(frame);
}

// ---- One-tap containers (a repeated tap repeats the same settings) ----

void level2::bed_fun(orv::Event&) {
    a[11] = true;
    frameIf(true, "bed_mc", 2);
}

void level2::table_fun(orv::Event&) {
    a[14] = true;
    frameIf(true, "table1_mc/table_mc", 2);
}

// ---- Gem sockets ----

void level2::fillSocket(const char* socket) {
    if (!gems_.set().accepts(socket)) return;
    fillnull();
    gems_.set().fill(socket);
}

void level2::dim_hit(orv::Event&) {
    fillSocket("d1");
}

void level2::dim1_hit(orv::Event&) {
    fillSocket("d2");
}

void level2::dim2_hit(orv::Event&) {
    fillSocket("d3");
}
