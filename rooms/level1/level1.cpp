/*
 * Builds the first room and supplies the tap and timer steps that move it forward. Three helpers
 * describe the socket sets, which the constructor binds to the level before it sets up panels,
 * rules and scenes. Steps communicate through the flag banks: container taps set a[1] to a[8],
 * while knife_fun waits for flags set elsewhere in the room. frameIf and hideIf look children up
 * by path and skip any they don't find.
 */
#include "rooms/level1/level1.h"

#include "engine/profiles.h"
#include "platform/clip.h"
#include "platform/runtime.h"

namespace {

using puzzles::FilledLook;
using puzzles::Socket;
using puzzles::SocketKind;
using puzzles::SocketSetMember;

Socket piece(const char* hotspot, int item, const char* flag) {
    return {hotspot,           item, flag, SocketKind::Single, std::string("puzzle/") + hotspot,
            FilledLook::Opaque};
}

// The parent path and the hotspot name join into the socket's look path: "jar_penal/jar" and
// "star1" give "jar_penal/jar/star1", which goes with frame 2.
Socket framed(const char* parent, const char* hotspot, int item, const char* flag, int frame) {
    return {hotspot,           item, flag, SocketKind::Single, std::string(parent) + "/" + hotspot,
            FilledLook::Frame, frame};
}

// The picture in s4: pieces 6, 9 and 3; complete, it offers the gem (item 10).
SocketSetMember pictureSet() {
    SocketSetMember m;
    m.sockets = {piece("img1", 6, "a15"), piece("img2", 9, "a16"), piece("img3", 3, "a17")};
    m.scene = "s4";
    m.checkDelayMs = 100;
    m.once = "b5";
    m.open = {"puzzle", 2};
    return m;
}

// The jar's stars 19, 20 and 16; open, the jar offers the knife (item 21).
SocketSetMember jarSet() {
    SocketSetMember m;
    m.sockets = {framed("jar_penal/jar", "star1", 19, "a18", 2),
                 framed("jar_penal/jar", "star2", 20, "a19", 2),
                 framed("jar_penal/jar", "star3", 16, "a20", 2)};
    m.checkDelayMs = 100;
    m.once = "a21";
    m.open = {"jar_penal/jar", 2};
    m.interstitial = true;
    return m;
}

// The gem lock in s4: gems 10, 15 and 22, only once the paper has been looked at; open, it
// offers the door key (item 23) and the paper leaves the strip.
SocketSetMember gemSet() {
    SocketSetMember m;
    m.sockets = {framed("diam_mc", "pp1", 10, "b1", 2), framed("diam_mc", "pp2", 15, "b2", 3),
                 framed("diam_mc", "pp3", 22, "b3", 4)};
    // b7 is set when the paper's panel (item 18) opens, so that look has to come before any gem is
    // placed.
    m.gates = {"b7"};
    m.scene = "s4";
    m.checkDelayMs = 100;
    m.once = "b4";
    m.spendAtCompletion = {18};
    m.open = {"diam_mc", 2};
    return m;
}

}  // namespace

level1::level1()
    : Level(engine::profiles::level1()),
      picture_(*this, pictureSet()),
      jarStars_(*this, jarSet()),
      gemLock_(*this, gemSet()) {
    fields.add("knifeLeft", knifeLeft);
    sceneTable = {"",   "s11", "s11", "s12", "s12", "s10", "s10", "s6", "s6",
                  "s8", "s8",  "s9",  "s9",  "s4",  "s2",  "s13", "s3", "s7"};
    setUpPanels();
    setUpRules();
    setUpScenes();
}

void level1::frameIf(bool when, std::string_view path, int frame) {
    if (!when) return;
    if (auto* c = dynamic_cast<orv::Clip*>(find(path))) c->gotoAndStop(frame);
}

void level1::hideIf(bool when, std::string_view path) {
    if (!when) return;
    if (auto* o = find(path)) o->visible = false;
}

// ---- Tap containers ----

void level1::openContainer(orv::Event& e, int step) {
    // The flag is set even if the tapped object is not a clip; only the frame change depends on
    // the cast.
    a[static_cast<size_t>(step)] = true;
    if (auto* c = dynamic_cast<orv::Clip*>(e.currentTarget)) c->gotoAndStop(2);
}

void level1::bed1_fun(orv::Event& e) {
    openContainer(e, 1);
}
void level1::pillow_fun(orv::Event& e) {
    openContainer(e, 2);
}
void level1::shoba_fun(orv::Event& e) {
    openContainer(e, 3);
}
void level1::mat_fun(orv::Event& e) {
    openContainer(e, 4);
}
void level1::broom_fun(orv::Event& e) {
    openContainer(e, 5);
}
void level1::bascut_fun(orv::Event& e) {
    openContainer(e, 6);
}
void level1::shoe_fun(orv::Event& e) {
    openContainer(e, 7);
}
void level1::berow_fun(orv::Event& e) {
    openContainer(e, 8);
}

// ---- Follow-ups ----

void level1::dr_fun() {
    // This runs from a timer, so the drawer may no longer be shown; the interstitial is requested
    // either way.
    frameIf(true, "draw_mc", 2);
    requestInterstitial();
}

// Both uses start a timer that ends here, and they can come in either order. If the tile opens
// first, b[8] is still false and the call returns; closing the opened doll later sets b[8] and
// calls again, and that call removes the knife. knifeLeft turns later calls, such as those from
// closing the doll again, into no-ops.
void level1::knife_fun() {
    if (!b[8] || !a[25] || knifeLeft) return;
    fillnull();
    knifeLeft = true;
    removeobj(21);
    requestInterstitial();
}
