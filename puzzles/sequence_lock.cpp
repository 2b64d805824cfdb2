/*
 * Runs a puzzle that opens on taps made in a required order. The frame-1 script triggers the start
 * step, which applies the starting faces, records them for later resets and arms the controls.
 * From then on each tap goes through onTap: take shows its look and yields an input, judge moves
 * the progress, and complete decides between the hand-off and carrying on. Depending on the
 * member, progress lives in done_, in level flags or in the faces themselves, so judge, complete
 * and throwProgressAway must agree on that choice.
 */
#include "sequence_lock.h"

#include <algorithm>

#include "control_steps.h"
#include "level_copy.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "puzzle_host_access.h"

namespace puzzles {

namespace {

constexpr int kOff = 1;
constexpr int kOn = 2;  // a switch's on look, a button's lit look

}  // namespace

std::vector<SequenceInput> inputsInOrder(const std::vector<int>& controls) {
    std::vector<SequenceInput> steps;
    for (int k : controls) steps.push_back({k});
    return steps;
}

// The initialisers read member_ because the parameter has already been moved from. This needs
// member_ to stay declared before handler_, solution_ and start_ in the class.
SequenceLock::SequenceLock(orv::Clip& puzzle, SequenceLockMember member)
    : puzzle_(puzzle),
      member_(std::move(member)),
      handler_(orv::Handler(this, "sequence controls", [this](orv::Event& e) { onTap(e); })
                   .ownedBy(&puzzle)),
      solution_(std::make_shared<SolutionState>(1, false)),
      start_(puzzle, member_.armingDelayMs, member_.initGuard, [this] { startStep(); }) {
    // Pairs are refused because judgeOrderFlag looks at the first control alone and each control
    // carries a single step.
    if (member_.progress == Progress::OrderFlags &&
        (member_.orderFlags.empty() || member_.input == InputKind::Pair))
        throw orv::PlatformError("sequence lock '" + member_.controls.prefix +
                                 "': order flags need a flag prefix and press or switch inputs");
    puzzle_.addFrameScript(1, [this] {
        puzzle_.stop();
        firstFrameEntered();
    });
}

void SequenceLock::startStep() {
    const ClipFamily& controls = member_.controls;
    // Only a start taken from the level needs the host here; other kinds pass null to applyStart.
    PuzzleHost* host =
        member_.start.kind == StartFaces::Kind::FromLevel ? &requireHost(puzzle_) : nullptr;
    applyStart(member_.start, puzzle_, controls, host);
    // Recorded after applyStart and before arming, so a reset returns to the starting faces and
    // not to a tapped look.
    startLook_.clear();
    for (int k = 1; k <= controls.count; ++k)
        startLook_.push_back(needClip(puzzle_, controls, k).currentFrame());
    // Must be filled before a tap can arrive: judgeOrderFlag indexes it by control without a
    // bounds check.
    if (member_.progress == Progress::OrderFlags) stepOf_ = readControlSteps(puzzle_, controls);
    armFamily(puzzle_, controls, member_.tap, handler_);
}

void SequenceLock::lock(bool keepHandCursor) {
    disarmFamily(puzzle_, member_.controls, member_.tap, handler_, keepHandCursor);
}

std::string SequenceLock::orderFlag(int step) const {
    return member_.orderFlags + std::to_string(step);
}

bool SequenceLock::allOn() const {
    for (int k = 1; k <= member_.controls.count; ++k)
        if (needClip(puzzle_, member_.controls, k).currentFrame() != kOn) return false;
    return true;
}

// True when the gate is not this test's business, either because it belongs to the end of the
// order or because taps do not test it. For one member, at most one of stepGateOpen and
// endGateOpen consults the flags.
bool SequenceLock::stepGateOpen(const PuzzleHost& host) const {
    if (member_.gateAt != GateAt::EveryStep || !member_.gate.testedWithTaps()) return true;
    return member_.gate.open(host);
}

bool SequenceLock::endGateOpen(const PuzzleHost& host) const {
    if (member_.gateAt != GateAt::End || !member_.gate.testedWithTaps()) return true;
    return member_.gate.open(host);
}

std::optional<SequenceInput> SequenceLock::take(int k) {
    const ClipFamily& controls = member_.controls;
    orv::Clip& c = needClip(puzzle_, controls, k);
    switch (member_.input) {
        case InputKind::Press:
            if (member_.lookPlays)
                c.gotoAndPlay(kOn);
            else
                c.gotoAndStop(kOn);
            return SequenceInput{k};
        case InputKind::Switch:
            // Turning a switch off yields no input, so judge never sees it and the progress stays.
            if (c.currentFrame() == kOn) {
                c.gotoAndStop(kOff);
                return std::nullopt;
            }
            c.gotoAndStop(kOn);
            return SequenceInput{k};
        case InputKind::Pair: {
            if (!pair_.isOpen()) {
                pair_.open(puzzle_, controls, k);
                return std::nullopt;
            }
            // Taken before the pair is closed or exchanged, since the input returned below still
            // needs the first cell.
            int a = pair_.first;
            // If cell 1 lists {2, 4}, tapping 1 and then 3 closes the pair without an exchange.
            // Cell 3 does not become the first cell of a new pair; that takes another tap.
            if (!member_.neighbours.empty() && !areNeighbours(member_.neighbours, a, k)) {
                pair_.close();
                return std::nullopt;
            }
            pair_.exchangeWith(puzzle_, controls, k);
            return SequenceInput{a, k};
        }
    }
    return std::nullopt;
}

// With prefix "pv", a control carrying step 3 needs pv2 set. If pv3 is already set the result is
// Again, otherwise pv3 is set and the step is accepted. Step 1 has no earlier flag, so it tests
// its own.
SequenceLock::Verdict SequenceLock::judgeOrderFlag(int control, PuzzleHost& host) {
    if (!stepGateOpen(host)) return Verdict::Wrong;
    int s = stepOf_[static_cast<size_t>(control - 1)];
    if (s == 1) {
        if (host.flag(orderFlag(1))) return Verdict::Wrong;
    } else {
        if (!host.flag(orderFlag(s - 1))) return Verdict::Wrong;
        if (host.flag(orderFlag(s))) return Verdict::Again;
    }
    host.setFlag(orderFlag(s), true);
    return Verdict::Accepted;
}

SequenceLock::Verdict SequenceLock::judge(const SequenceInput& in, PuzzleHost& host) {
    const std::vector<SequenceInput>& steps = member_.steps;
    switch (member_.progress) {
        case Progress::OrderFlags:
            return judgeOrderFlag(in.first, host);
        case Progress::Board: {
            bool listed = std::find(steps.begin(), steps.end(), in) != steps.end();
            return listed && stepGateOpen(host) ? Verdict::Accepted : Verdict::Wrong;
        }
        case Progress::InPuzzle: {
            auto done = static_cast<size_t>(done_);
            // The bound comes first because done_ equals steps.size() after a finished order; a
            // further input then matches no step.
            if (done < steps.size() && steps[done] == in && stepGateOpen(host)) {
                ++done_;
                return Verdict::Accepted;
            }
            // Only steps already done are searched, and only after the next-step test, so a
            // control due again counts as progress. With steps 1, 2, 3, 4 and two done, input 1 is
            // Again under NoInput, while 4 is Wrong.
            auto doneEnd = steps.begin() + static_cast<long>(std::min(done, steps.size()));
            if (member_.repeat == RepeatedInput::NoInput &&
                std::find(steps.begin(), doneEnd, in) != doneEnd)
                return Verdict::Again;
            return Verdict::Wrong;
        }
    }
    return Verdict::Wrong;
}

bool SequenceLock::complete(const SequenceInput& in, PuzzleHost& host) const {
    bool switches = member_.input == InputKind::Switch;
    switch (member_.progress) {
        case Progress::InPuzzle:
            return done_ == static_cast<int>(member_.steps.size()) && (!switches || allOn());
        case Progress::OrderFlags:
            // The last flag stands for the whole order, as judgeOrderFlag sets flag s only while
            // flag s-1 is set.
            return host.flag(orderFlag(member_.controls.count)) && (!switches || allOn());
        case Progress::Board: {
            // Only the last listed input triggers the face test; other accepted inputs just leave
            // their look.
            if (member_.steps.empty() || !(in == member_.steps.back())) return false;
            const ClipFamily& controls = member_.controls;
            // Controls beyond the end of a short target are left untested, like those whose target
            // is 0.
            int n = std::min(controls.count, static_cast<int>(member_.target.size()));
            for (int k = 1; k <= n; ++k) {
                int want = member_.target[static_cast<size_t>(k - 1)];
                if (want > 0 && needClip(puzzle_, controls, k).currentFrame() != want) return false;
            }
            return true;
        }
    }
    return false;
}

void SequenceLock::throwProgressAway(PuzzleHost& host) {
    done_ = 0;
    if (member_.progress != Progress::OrderFlags) return;
    for (int s = 1; s <= member_.controls.count; ++s)
        if (host.flag(orderFlag(s))) host.setFlag(orderFlag(s), false);
}

void SequenceLock::showResetLook() {
    const ClipFamily& controls = member_.controls;
    // The faces are chosen when the reset is shown, not when it is scheduled, so a level copy
    // rewritten by later taps is the one that appears.
    std::vector<int> faces = startLook_;
    if (!member_.reset.levelCopy.empty())
        faces = facesOnLevel(controls, requireHost(puzzle_), member_.reset.levelCopy);
    for (int k = 1; k <= controls.count && k <= static_cast<int>(faces.size()); ++k)
        if (orv::Clip* c = findClip(puzzle_, controls, k))
            c->gotoAndStop(faces[static_cast<size_t>(k - 1)]);
}

void SequenceLock::resetLook() {
    if (member_.reset.delayMs <= 0) {
        showResetLook();
        return;
    }
    // The reset belongs to the puzzle: once it has left the stage, there is nothing to reset.
    orv::setTimeout(&puzzle_, member_.reset.delayMs, [this] { showResetLook(); });
}

void SequenceLock::onTap(orv::Event& e) {
    if (!e.currentTarget) return;
    int k = numberInFamily(member_.controls, *e.currentTarget);
    if (k == 0) return;
    PuzzleHost& host = requireHost(puzzle_);
    // Must come before take, which changes the look: a control at frame 1 is stored as 1 before
    // the tap turns it to 2.
    if (!member_.reset.levelCopy.empty())
        copyFacesToLevel(puzzle_, member_.controls, host, member_.reset.levelCopy);
    std::optional<SequenceInput> in = take(k);
    if (!in) return;
    Verdict verdict = judge(*in, host);
    // The wrong input is not kept as a first step: with steps 1, 2, the inputs 1, 1 leave the
    // progress at 0, and 1 must be tapped again.
    if (verdict == Verdict::Wrong) {
        throwProgressAway(host);
        resetLook();
        return;
    }
    // Again gets here as well as Accepted. With order flags, turning the one missing switch back
    // on can therefore open the lock although no flag changes.
    if (complete(*in, host)) {
        // A complete order without its gate flags does nothing more: the next input, matching
        // no step, throws it away.
        if (!endGateOpen(host)) return;
        PuzzleSide side;
        side.puzzle = &puzzle_;
        // The first argument is ignored because lock disarms the whole family at once.
        side.lock = [this](int, bool keep) { lock(keep); };
        // Last: a hand-off at once may move the puzzle or its controls off the stage.
        onSolution(member_.handOff, member_.gate, host, std::move(side), solution_, 0);
        return;
    }
    if (member_.reset.afterEveryInput) resetLook();
}

}  // namespace puzzles
