/*
 * Moves one piece at a time: a press on a piece starts the drag and puts three listeners on the
 * stage, and endDrag() takes them off again. Only drop() goes on to test the piece against the
 * zones; on a hit the piece is marked in k_ and loses its press listener. When all are marked,
 * complete() hides them and sends the clip to frame 2, whose script leads to the reward on frame 3
 * after 400 ms.
 */
#include "rooms/level5/drag_puzzle.h"

#include "engine/names.h"
#include "platform/runtime.h"
#include "puzzles/puzzle_host_access.h"
#include "puzzles/reward_frame.h"

namespace level5 {

namespace {

constexpr int kStepMs = 400;

struct Zones {
    const char* prefix;
    int count;
    const char* dropArea;  // the child of a piece of this size that must overlap a zone
};
// A piece is tried only against zones of its own size: r7 uses its child r2h and bigpoint1 to
// bigpoint5.
constexpr Zones kSmallZones{"samllhit", 6, "r1h"};
constexpr Zones kBigZones{"bigpoint", 5, "r2h"};

}  // namespace

solve2::solve2()
    : pressed_(
          orv::Handler(this, "drag start", [this](orv::Event& e) { dragStart(e); }).ownedBy(this)),
      dropped_(orv::Handler(this, "drop", [this](orv::Event& e) { drop(e); }).ownedBy(this)),
      stagePressed_(orv::Handler(this, "second press", [this](orv::Event& e) { stagePressed(e); })
                        .ownedBy(this)),
      background_(
          orv::Handler(this, "background", [this](orv::Event&) { endDrag(); }).ownedBy(this)) {
    for (int n = 1; n <= kPieces; ++n) {
        orv::Clip& p = piece(n);
        p.buttonMode = true;
        p.addEventListener(orv::EventType::MouseDown, pressed_);
    }
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { orv::setTimeout(this, kStepMs, [this] { gotoAndStop(3); }); });
    puzzles::armRewardFrame(*this, "thing2", 3);
}

solve2::~solve2() {
    // The runtime or its stage can be gone before the puzzle is, and then there is nothing to take
    // listeners off.
    if (orv::Runtime* rt = orv::Runtime::currentOrNull(); rt && rt->hasStage())
        listenOnStage(false);
}

orv::Clip& solve2::piece(int n) const {
    return need<orv::Clip>("r" + std::to_string(n));
}

void solve2::listenOnStage(bool on) {
    orv::Stage& st = orv::stage();
    for (auto [type, h] : {std::pair{orv::EventType::StageMouseUp, &dropped_},
                           std::pair{orv::EventType::MouseDown, &stagePressed_},
                           std::pair{orv::EventType::Deactivate, &background_}}) {
        if (on)
            st.addEventListener(type, *h);
        else
            st.removeEventListener(type, *h);
    }
}

void solve2::dragStart(orv::Event& e) {
    if (!e.currentTarget) return;
    int n = engine::numberAfter(e.currentTarget->name, "r");
    if (n < 1 || n > kPieces) return;
    // Has to come before st1_ changes, because endDrag() stops the piece that st1_ names.
    if (dragging_) endDrag();
    st1_ = n;
    orv::Clip& p = piece(n);
    p.visible = true;
    // The last child is drawn on top, so the dragged piece passes over the others.
    setChildIndex(&p, numChildren() - 1);
    p.startDrag();
    dragging_ = true;
    startPress_ = &e;
    listenOnStage(true);
}

void solve2::stagePressed(orv::Event& e) {
    if (&e == startPress_) {
        // Cleared after one match, so a later event that happens to lie at the same address still
        // counts as a second press.
        startPress_ = nullptr;
        return;
    }
    endDrag();
}

void solve2::endDrag() {
    if (dragging_ && st1_ != 0)
        if (auto* p = child<orv::Clip>("r" + std::to_string(st1_))) p->stopDrag();
    dragging_ = false;
    startPress_ = nullptr;
    listenOnStage(false);
}

bool solve2::lies(int n) const {
    const Zones& zones = n <= kSmallPieces ? kSmallZones : kBigZones;
    const orv::DisplayObject& area = piece(n).need(zones.dropArea);
    for (int z = 1; z <= zones.count; ++z) {
        const auto& zone = need<orv::Container>(zones.prefix + std::to_string(z));
        if (area.hitTestObject(zone.need("s1"))) return true;
    }
    return false;
}

void solve2::drop(orv::Event&) {
    if (ddd_) return;
    int n = st1_;
    endDrag();
    if (n < 1 || !lies(n)) return;  // it stays where it was let go, free to move again
    // k_ has twelve entries, so piece numbers index it directly and entry 0 stays unused.
    k_[static_cast<size_t>(n)] = true;
    piece(n).removeEventListener(orv::EventType::MouseDown, pressed_);
    for (int i = 1; i <= kPieces; ++i)
        if (!k_[static_cast<size_t>(i)]) return;
    complete(n);
}

void solve2::complete(int last) {
    // From here on drop() returns at once, so the puzzle completes a single time.
    ddd_ = true;
    for (int i = 1; i <= kPieces; ++i) piece(i).visible = false;
    PuzzleHost& host = puzzles::requireHost(*this);
    host.setFlag("open7", true);
    gotoAndStop(2);
    if (last == kPieces) host.requestInterstitial();
}

}  // namespace level5
