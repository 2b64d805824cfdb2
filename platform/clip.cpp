#include "clip.h"

#include <algorithm>

#include "library.h"
#include "runtime.h"
#include "symbol.h"

namespace orv {

Clip::Clip() {
    if (const SymbolDef* s = symbol()) {
        frames_ = std::max(1, s->frames);
        playing_ = s->autoplay;
        suppressed_.assign(s->children.size(), 0);
    }
    scripts_.resize(static_cast<size_t>(frames_) + 1);
    std::vector<DisplayPtr> entering;
    buildChildren(0, 1, entering);
}

Clip::~Clip() = default;

std::string Clip::currentLabel() const {
    return symbol() ? symbol()->labelOf(frame_) : std::string();
}

bool Clip::hasLabel(std::string_view label) const {
    return symbol() && symbol()->labels.count(std::string(label)) > 0;
}

int Clip::frameOfLabel(std::string_view label) const {
    if (symbol()) {
        auto it = symbol()->labels.find(std::string(label));
        if (it != symbol()->labels.end()) return it->second;
    }
    std::string file = sourceFile().empty() ? std::string("(no content file)") : sourceFile();
    throw ContentError(file + ": clip '" + path() + "': unknown label '" + std::string(label) +
                       "'");
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    moveTo(frame);
}

void Clip::gotoAndStop(std::string_view label) {
    int f = frameOfLabel(label);
    playing_ = false;
    moveTo(f);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    moveTo(frame);
}

void Clip::gotoAndPlay(std::string_view label) {
    int f = frameOfLabel(label);
    playing_ = true;
    moveTo(f);
}

void Clip::nextFrame() {
    playing_ = false;
    moveTo(frame_ + 1);
}

void Clip::prevFrame() {
    playing_ = false;
    moveTo(frame_ - 1);
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > frames_) return;
    scripts_[static_cast<size_t>(frame)] = std::move(script);
}

void Clip::advanceOnTick() {
    if (!playing_) return;
    int next = frame_ >= frames_ ? 1 : frame_ + 1;
    moveTo(next);
}

void Clip::onAttachedToStage() {
    if (entered_) return;
    entered_ = true;
    runScript(frame_);
}

void Clip::moveTo(int target) {
    target = std::clamp(target, 1, frames_);
    if (target == frame_) return;
    DisplayPtr keep = weak_from_this().lock();
    int old = frame_;
    frame_ = target;
    unsigned gen = ++generation_;
    std::vector<DisplayPtr> entering;
    buildChildren(old, target, entering);
    // Entering children under the stage are entered now, also while this clip waits for its own
    // first entry (a child's frame-1 script that moves this clip during its first attach).
    if (onStage()) {
        for (auto& child : entering) toEnter_.push_back(child);
        enterWaiting();
    }
    // A script that moved this clip on has run the newer frame's script: this entry is over.
    if (entered_ && generation_ == gen) runScript(frame_);
}

void Clip::enterWaiting() {
    // One queue for nested moves: a goto from an entering child's script enters the children
    // still waiting from the interrupted move too, before the new frame's script runs.
    while (!toEnter_.empty()) {
        DisplayPtr child = toEnter_.front().lock();
        toEnter_.pop_front();
        if (child && child->parent() == this && onStage()) notifyAttached(child.get());
    }
}

DisplayObject* Clip::placedInstance(int placement) const {
    for (auto& c : children_)
        if (c->placement_ == placement) return c.get();
    return nullptr;
}

void Clip::onChildRemovedByCode(int placement) {
    if (placement >= 0 && static_cast<size_t>(placement) < suppressed_.size())
        suppressed_[static_cast<size_t>(placement)] = 1;
}

void Clip::buildChildren(int oldFrame, int newFrame, std::vector<DisplayPtr>& entering) {
    const SymbolDef* s = symbol();
    if (!s) return;
    const auto& places = s->children;
    // Leavers first.
    for (size_t i = 0; i < children_.size();) {
        DisplayObject* c = children_[i].get();
        if (c->placement_ >= 0 && !places[static_cast<size_t>(c->placement_)].spans(newFrame)) {
            DisplayPtr keep = children_[i];
            children_.erase(children_.begin() + static_cast<long>(i));
            keep->parent_ = nullptr;
            keep->placement_ = -1;
            continue;
        }
        ++i;
    }
    // A placement removed by code stays away until its span is left.
    for (size_t p = 0; p < places.size(); ++p)
        if (!places[p].spans(newFrame)) suppressed_[p] = 0;
    (void)oldFrame;
    // Enterers, depth-first, in depth order.
    for (size_t p = 0; p < places.size(); ++p) {
        const ChildPlacement& pl = places[p];
        if (!pl.spans(newFrame) || suppressed_[p]) continue;
        int pi = static_cast<int>(p);
        if (placedInstance(pi)) continue;
        DisplayPtr obj = Runtime::current().library().instantiate(pl, *s);
        // Depth: below the first timeline child placed later, else above the last one placed
        // earlier, else at the bottom (code-added children stay on top).
        int index = -1;
        for (size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->placement_ > pi) {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0) {
            index = 0;
            for (size_t i = 0; i < children_.size(); ++i)
                if (children_[i]->placement_ >= 0) index = static_cast<int>(i) + 1;
        }
        insertAt(obj, index);
        obj->placement_ = pi;
        entering.push_back(std::move(obj));
    }
}

void Clip::runScript(int frame) {
    if (frame < 1 || frame > frames_) return;
    std::function<void()> script = scripts_[static_cast<size_t>(frame)];
    if (!script) return;
    DisplayPtr keep = weak_from_this().lock();
    script();
}

}  // namespace orv
