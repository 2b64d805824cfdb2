/*
 * Decides whether the selected item fits a use hotspot, fills the socket there and reacts when a
 * group or the whole set is full. A tap goes through socketFor and takes; fill then spends the
 * item, shows the look and leads to check, at once or after the delay. Progress is read back from
 * the host's flags and stack counts, which is why restore can rebuild the looks on a new scene
 * entry. The order inside fill matters, since spend and showFilled read what earlier steps
 * changed.
 */
#include "socket_set.h"

#include "platform/clip.h"
#include "platform/display_object.h"

namespace puzzles {

SocketSet::SocketSet(SocketHost& host, SocketSetMember member)
    : host_(host), member_(std::move(member)) {}

// Falls back to the first socket on the hotspot when none there wants the selected item, and
// returns -1 for an unknown hotspot. With sockets 0 (item 4) and 1 (item 7) on one hotspot,
// selecting 7 gives 1 and selecting 9 gives 0, which takes() then refuses.
int SocketSet::socketFor(const std::string& hotspot) const {
    // Sockets sharing a hotspot are told apart by the item they take.
    int any = -1;
    for (size_t i = 0; i < member_.sockets.size(); ++i) {
        const Socket& s = member_.sockets[i];
        if (s.hotspot != hotspot) continue;
        if (s.item == host_.selectedItem()) return static_cast<int>(i);
        if (any < 0) any = static_cast<int>(i);
    }
    return any;
}

bool SocketSet::filled(int socket) const {
    if (socket < 0 || socket >= static_cast<int>(member_.sockets.size())) return false;
    return host_.flag(member_.sockets[static_cast<size_t>(socket)].flag);
}

bool SocketSet::groupFull(const std::vector<int>& sockets) const {
    for (int i : sockets)
        if (!filled(i)) return false;
    return true;
}

bool SocketSet::full() const {
    for (size_t i = 0; i < member_.sockets.size(); ++i)
        if (!filled(static_cast<int>(i))) return false;
    return true;
}

bool SocketSet::takes(const Socket& s) const {
    // Item 0 means nothing is selected, so a socket left at 0 must not match an empty selection.
    if (host_.selectedItem() != s.item || s.item == 0) return false;
    for (const std::string& g : member_.gates)
        if (!host_.flag(g)) return false;
    if (!member_.scene.empty() && host_.sceneLabel() != member_.scene) return false;
    if (member_.when && !member_.when()) return false;
    if (s.neededFrame) {
        auto* c = dynamic_cast<orv::Clip*>(host_.find(s.look));
        if (!c || c->currentFrame() != s.neededFrame) return false;
    }
    switch (s.kind) {
        case SocketKind::Single:
        case SocketKind::Shared:
            return !host_.flag(s.flag);
        case SocketKind::StackUnit:
            return !host_.flag(s.flag) && host_.stackComplete(s.item) &&
                   host_.stackCount(s.item) > 0;
        case SocketKind::Counting:
            // The flag is not tested here: it goes up only when the stack runs out, and the count
            // already refuses an empty stack.
            return host_.stackComplete(s.item) && host_.stackCount(s.item) > 0;
    }
    return false;
}

bool SocketSet::accepts(const std::string& hotspot) const {
    int i = socketFor(hotspot);
    return i >= 0 && takes(member_.sockets[static_cast<size_t>(i)]);
}

void SocketSet::spend(const Socket& s) {
    switch (s.kind) {
        case SocketKind::Single:
            host_.removeobj(s.item);
            break;
        case SocketKind::StackUnit:
            host_.takeUnit(s.item);
            break;
        case SocketKind::Counting:
            host_.takeUnit(s.item);
            // Counted after the unit is taken, so the fill that uses the last one marks the socket
            // full.
            if (host_.stackCount(s.item) == 0) host_.setFlag(s.flag, true);
            break;
        case SocketKind::Shared: {
            // fill has already set this socket's flag. If item 5 serves two sockets, the first
            // fill finds the other flag unset and only hides the icon; the second finds both set
            // and spends the item.
            bool last = true;
            for (const Socket& o : member_.sockets)
                if (o.item == s.item && !host_.flag(o.flag)) last = false;
            if (last)
                host_.removeobj(s.item);
            else
                host_.hideIcon(s.item);
            break;
        }
    }
}

void SocketSet::showFilled(const Socket& s) {
    orv::DisplayObject* o = host_.find(s.look);
    if (!o) return;
    auto* c = dynamic_cast<orv::Clip*>(o);
    switch (s.filled) {
        case FilledLook::Frame:
            if (c) c->gotoAndStop(s.frame);
            break;
        case FilledLook::Opaque:
            o->alpha = 1;
            break;
        case FilledLook::Hidden:
            o->visible = false;
            break;
        case FilledLook::FramePerUnit:
            // Needs the count after the spend: with units 3, the first fill leaves 2 and shows
            // frame 2, and the last leaves 0 and shows frame 4.
            if (c) c->gotoAndStop(1 + s.units - host_.stackCount(s.item));
            break;
    }
}

bool SocketSet::fill(const std::string& hotspot) {
    int i = socketFor(hotspot);
    if (i < 0) return false;
    const Socket& s = member_.sockets[static_cast<size_t>(i)];
    if (!takes(s)) return false;
    if (s.kind != SocketKind::Counting) host_.setFlag(s.flag, true);
    spend(s);
    showFilled(s);
    if (s.effect) s.effect();
    if (member_.checkDelayMs <= 0)
        check();
    else
        host_.later(member_.checkDelayMs, [this] { check(); });
    return true;
}

void SocketSet::check() {
    for (const SocketGroup& g : member_.groups) {
        if (!groupFull(g.sockets)) continue;
        if (!g.once.empty()) {
            if (host_.flag(g.once)) continue;
            // Raised before the effect runs, so a check reached from inside the effect, or one
            // still pending from another fill, does not repeat it.
            host_.setFlag(g.once, true);
        }
        if (g.effect) g.effect();
    }
    if (!full()) return;
    if (!member_.once.empty()) {
        if (host_.flag(member_.once)) return;
        host_.setFlag(member_.once, true);
    }
    for (int item : member_.spendAtCompletion) host_.removeobj(item);
    if (!member_.open.path.empty())
        if (auto* c = dynamic_cast<orv::Clip*>(host_.find(member_.open.path)))
            c->gotoAndStop(member_.open.frame);
    if (member_.interstitial) host_.interstitial();
    if (member_.completed) member_.completed();
}

// Puts back looks only: no effect runs, no item is spent and no flag changes. Without a once flag
// nothing records the completion, so the open frame is then left alone.
void SocketSet::restore() {
    for (size_t i = 0; i < member_.sockets.size(); ++i) {
        const Socket& s = member_.sockets[i];
        // A counting socket has taken units once its stack was complete and has shrunk.
        bool some = s.kind == SocketKind::Counting
                        ? host_.stackComplete(s.item) && host_.stackCount(s.item) < s.units
                        : host_.flag(s.flag);
        if (some) showFilled(s);
    }
    if (!member_.once.empty() && host_.flag(member_.once) && !member_.open.path.empty())
        if (auto* c = dynamic_cast<orv::Clip*>(host_.find(member_.open.path)))
            c->gotoAndStop(member_.open.frame);
}

std::vector<std::string> SocketSet::hotspots() const {
    std::vector<std::string> out;
    for (const Socket& s : member_.sockets) {
        bool seen = false;
        for (const std::string& h : out) seen = seen || h == s.hotspot;
        if (!seen) out.push_back(s.hotspot);
    }
    return out;
}

}  // namespace puzzles
