#include "drag_puzzle.h"

#include "engine/names.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "puzzles/puzzle_host_access.h"
#include "puzzles/start_faces.h"

namespace {

const char* const kProxy = "addpuzzle";

// The success hand-off: the open flag comes at once, before the delay, so a player who leaves
// the scene during it still finds the cupboard open at the next visit.
puzzles::HandOff handOffSteps() {
    using namespace puzzles;
    return {.atDetection = {step::setFlag("opendrag"), step::lock(), step::interstitial()},
            .delayMs = 300,
            .delayed = {step::toFrame("dragcups", 3)}};
}

}  // namespace

puzzleidrag::puzzleidrag()
    : board_(need<orv::Container>("pusept1")),
      solution_(std::make_shared<puzzles::SolutionState>(1, false)) {
    // What a drag needs must be there from the start, not only at the first drag.
    for (int k = 1; k <= kCells; ++k) cell(k).need("hit");
    if (!orv::library().symbol(kProxy))
        throw orv::ContentError(
            (sourceFile().empty() ? std::string("(no content file)") : sourceFile()) +
            ": puzzle '" + name + "': the library has no symbol '" + kProxy +
            "' for the dragged piece");
    press_ = orv::Handler(this, "drag", [this](orv::Event& e) { dragFun(e); }).ownedBy(this);
    randarr_ = puzzles::drawShuffle(1, kCells);
    puzzle1fun();
}

puzzleidrag::~puzzleidrag() {
    // The puzzle is gone with its scene: its stage listeners and its drag go with it.
    if (orv::Runtime* rt = orv::Runtime::currentOrNull(); rt && rt->hasStage())
        for (auto& [type, h] : stageHandlers_) rt->stage().removeEventListener(type, h);
    if (proxy_) proxy_->stopDrag();
}

orv::Clip& puzzleidrag::cell(int k) const {
    return board_.need<orv::Clip>("c" + std::to_string(k));
}

void puzzleidrag::puzzle1fun() {
    for (int k = 1; k <= kCells; ++k) {
        orv::Clip& c = cell(k);
        c.gotoAndStop(randarr_[static_cast<size_t>(k - 1)]);
        c.buttonMode = true;
        c.addEventListener(orv::EventType::MouseDown, press_);
    }
}

void puzzleidrag::dragFun(orv::Event& e) {
    if (dragging() || !e.currentTarget) return;
    int k = engine::numberAfter(e.currentTarget->name, "c");
    if (k < 1 || k > kCells) return;
    orv::Clip& c = cell(k);
    orv::DisplayPtr proxy = orv::library().create(kProxy);
    auto* piece = dynamic_cast<orv::Clip*>(proxy.get());
    if (!piece) throw orv::ContentError("puzzle '" + path() + "': '" + kProxy + "' is not a clip");
    proxyHit_ = &piece->need("hit");
    piece->name = kProxy;
    st2_ = c.currentFrame();
    empStr_ = k;
    c.gotoAndStop(kGap);
    // The dragged piece never takes the pointer: the cells under it still do.
    piece->mouseEnabled = false;
    piece->mouseChildren = false;
    proxy_ = proxy;
    board_.addChild(proxy_);
    piece->gotoAndStop(st2_);
    orv::Point at = board_.globalToLocal({e.stageX, e.stageY});
    piece->x = at.x;
    piece->y = at.y;
    piece->startDrag();
    listenOnStage(true);
}

void puzzleidrag::moveDragFun(orv::Event&) {
    if (!dragging() || !proxyHit_) return;
    // One shift per move at most; where the piece covers several cells the first one wins.
    for (int k = 1; k <= kCells; ++k) {
        orv::Clip& c = cell(k);
        if (c.currentFrame() == kGap || !c.need("hit").hitTestObject(*proxyHit_)) continue;
        cell(empStr_).gotoAndStop(c.currentFrame());
        c.gotoAndStop(kGap);
        empStr_ = k;
        return;
    }
}

void puzzleidrag::stopDragFun(orv::Event&) {
    endDrag(true);
}

void puzzleidrag::endDrag(bool drop) {
    if (!dragging()) return;
    cell(empStr_).gotoAndStop(st2_);
    empStr_ = 0;
    st2_ = 0;
    listenOnStage(false);
    if (proxy_) {
        proxy_->stopDrag();
        board_.removeChild(proxy_.get());
        proxy_.reset();
    }
    proxyHit_ = nullptr;
    if (drop && solved()) handOff();
}

void puzzleidrag::listenOnStage(bool on) {
    orv::Stage& stage = orv::stage();
    for (auto& [type, h] : stageHandlers_) stage.removeEventListener(type, h);
    stageHandlers_.clear();
    if (!on) return;
    // The listeners live on the stage, not on the puzzle, so that a puzzle taken off the stage
    // still hears the end of its drag; one that has been destroyed hears nothing.
    std::weak_ptr<orv::DisplayObject> life = weak_from_this();
    auto add = [&](orv::EventType type, const char* key, void (puzzleidrag::*fn)(orv::Event&)) {
        orv::Handler h(this, key, [this, life, fn](orv::Event& e) {
            if (life.expired()) return;
            if (!onStage()) {
                endDrag(false);
                return;
            }
            (this->*fn)(e);
        });
        stage.addEventListener(type, h);
        stageHandlers_.emplace_back(type, std::move(h));
    };
    add(orv::EventType::StageMouseMove, "drag move", &puzzleidrag::moveDragFun);
    add(orv::EventType::StageMouseUp, "drag drop", &puzzleidrag::stopDragFun);
    add(orv::EventType::Deactivate, "drag away", &puzzleidrag::stopDragFun);
}

void puzzleidrag::lockCells(bool keepHandCursor) {
    for (int k = 1; k <= kCells; ++k) {
        orv::Clip& c = cell(k);
        c.removeEventListener(orv::EventType::MouseDown, press_);
        c.buttonMode = keepHandCursor;
    }
}

bool puzzleidrag::solved() const {
    for (int k = 1; k <= kCells; ++k)
        if (cell(k).currentFrame() != k) return false;
    return true;
}

void puzzleidrag::handOff() {
    static const puzzles::HandOff steps = handOffSteps();
    puzzles::PuzzleSide side;
    side.puzzle = this;
    side.lock = [this](int, bool keepHandCursor) { lockCells(keepHandCursor); };
    puzzles::onSolution(steps, puzzles::Gate{}, puzzles::requireHost(*this), std::move(side),
                        solution_, 0);
}
