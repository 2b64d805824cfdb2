#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "container.h"

namespace orv {

// A timeline clip: numbered frames from 1, optional labels, one script per frame, and children
// that its symbol places on spans of frames.
//
// Rules the game relies on:
// - gotoAndStop / gotoAndPlay are synchronous: when they return, the target frame's children are
//   in place and its script has run. A goto from inside a frame script works; the rest of the
//   outer script sees the new frame. A frame number past the last shows the last frame; below 1,
//   frame 1. An unknown label throws ContentError. A goto to the frame already shown does
//   nothing (no script, no rebuild).
// - On a frame change: children whose span leaves are removed; entering children are built
//   depth-first (a symbol bound to a C++ class is created as that class, its own frame-1
//   children in place before its constructor body runs); the entering children's frame-1 scripts
//   run, children before parents; then this clip's frame script. A child whose span holds both
//   frames stays the same object. Children added by code are never touched by the timeline.
// - A clip enters its first frame (runs its frame-1 script, children first) when it is first
//   attached under the stage, not at construction. A goto before that moves the playhead and
//   the children; the script of the frame then shown runs at the first attach.
// - A playing clip advances one frame per stage frame tick and wraps to frame 1 after its last.
class Clip : public Container {
  public:
    // Builds the clip from the symbol the library is creating (see Library::create); a clip
    // made directly by code has one empty frame.
    Clip();
    ~Clip() override;

    int currentFrame() const { return frame_; }
    // The label placed exactly on the current frame, or "".
    std::string currentLabel() const;
    int totalFrames() const { return frames_; }
    bool isPlaying() const { return playing_; }
    // The frame a label names; throws ContentError for an unknown label.
    int frameOfLabel(std::string_view label) const;
    bool hasLabel(std::string_view label) const;

    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    // String literals name labels, not frame numbers.
    void gotoAndStop(const char* label) { gotoAndStop(std::string_view(label)); }
    void gotoAndPlay(const char* label) { gotoAndPlay(std::string_view(label)); }
    void stop() { playing_ = false; }
    void play() { playing_ = true; }
    void nextFrame();
    void prevFrame();

    // Registers the script of a frame (one per frame; a later call replaces it). Scripts are
    // normally registered by the constructor of the class bound to the symbol.
    void addFrameScript(int frame, std::function<void()> script);

    // Whether the first frame has been entered (the clip has been attached under the stage).
    bool entered() const { return entered_; }

    // Internal: one stage frame tick for a playing clip.
    void advanceOnTick();

  protected:
    void onAttachedToStage() override;

  private:
    void moveTo(int frame);
    void buildChildren(int oldFrame, int newFrame, std::vector<DisplayPtr>& entering);
    void enterWaiting();
    void runScript(int frame);
    DisplayObject* placedInstance(int placement) const;
    void onChildRemovedByCode(int placement) override;

    int frames_ = 1;
    int frame_ = 1;
    bool playing_ = false;
    bool entered_ = false;
    unsigned generation_ = 0;  // bumped on every frame change, to notice nested gotos
    std::vector<std::function<void()>> scripts_;  // index = frame
    std::vector<char> suppressed_;  // per placement: removed by code while its span lasts
    std::deque<std::weak_ptr<DisplayObject>> toEnter_;  // entering children not yet entered
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace orv
