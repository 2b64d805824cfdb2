#pragma once

#include <functional>
#include <string>
#include <vector>

#include "clip_family.h"
#include "engine/puzzle_host.h"

namespace puzzles {

// How a puzzle's dials or tiles start. Lists are 0-based: clip k takes element k-1, and a
// face above a clip's last frame shows its last frame.
struct StartFaces {
    enum class Kind {
        AsPlaced,   // every clip keeps the face it was created with
        Fixed,      // the member's own list
        FromLevel,  // a list the running level holds, read when the start step runs
        Shuffle,    // shuffle(lo, hi), drawn when the start step runs, then `list`
    };
    Kind kind = Kind::AsPlaced;
    std::vector<int> list{};  // Fixed; Shuffle: the faces of the clips after the shuffled ones
    std::string levelList{};  // FromLevel
    int shuffleLo = 1;        // Shuffle: the numbers drawn; hi 0 stands for N
    int shuffleHi = 0;

    static StartFaces asPlaced() { return {}; }
    static StartFaces fixed(std::vector<int> faces) { return {Kind::Fixed, std::move(faces), {}}; }
    static StartFaces fromLevel(std::string name) { return {Kind::FromLevel, {}, std::move(name)}; }
    static StartFaces shuffle() { return {Kind::Shuffle, {}, {}}; }
    // The first clips take the faces of a shuffle of lo..hi, the clips after them `then`.
    static StartFaces shuffle(int lo, int hi, std::vector<int> then = {}) {
        return {Kind::Shuffle, std::move(then), {}, lo, hi};
    }
};

// The shuffle a start draws: the numbers lo..hi in random order, from the shuffle helper
// unless a test installs its own.
using ShuffleFn = std::function<std::vector<int>(int lo, int hi)>;
void setShuffle(ShuffleFn shuffle);
// Draws with the installed shuffle, or the shuffle helper's when none is installed.
std::vector<int> drawShuffle(int lo, int hi);

// Sends the family's clips to their start faces (nothing for AsPlaced). `host` is read only
// for a list held by the level.
void applyStart(const StartFaces& start, const orv::Clip& puzzle, const ClipFamily& family,
                PuzzleHost* host);

// Clip k of the family goes to faces[k-1], for as many clips as the list covers.
void showFaces(const orv::Clip& puzzle, const ClipFamily& family, const std::vector<int>& faces);

}  // namespace puzzles
