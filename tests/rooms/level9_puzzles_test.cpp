// Room 9's puzzles of their own against content that lacks what they need: the puzzle stops
// at its creation, naming the file, the clip and the missing instance or symbol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "rooms/level9/drag_puzzle.h"
#include "rooms/level9/timing_puzzle.h"

namespace {

// Writes the placements c1 to c12, parted by commas, for the board's children. The cell numbered
// missingHit gets the symbol "bare", which has no children and so no 'hit'; the others get "cell",
// which has one. With 7 the seventh entry is {"name": "c7", "symbol": "bare"}; with 0 no number
// matches and each cell is whole.
std::string cells(int missingHit) {
    std::string out;
    for (int k = 1; k <= 12; ++k) {
        if (k > 1) out += ",";
        out += R"({"name": "c)" + std::to_string(k) + R"(", "symbol": )" +
               (k == missingHit ? R"("bare")" : R"("cell")") + "}";
    }
    return out;
}

// The two arguments are separate faults: missingHit spoils one cell, and withPiece false leaves
// "addpuzzle" out of the library. A row uses just one of them, so the error it expects has a
// single cause.
std::string dragSymbols(int missingHit, bool withPiece) {
    std::string s = R"({"symbols": {
      "puzzleidrag": {"children": [{"name": "pusept1", "symbol": "board"}]},
      "board": {"children": [)" +
                    cells(missingHit) + R"(]},
      "cell": {"frames": 13, "children": [{"name": "hit", "symbol": "bare"}]},
      "bare": {"size": [10, 10]})";
    if (withPiece)
        s += R"(, "addpuzzle": {"frames": 12, "children": [{"name": "hit", "symbol": "bare"}]})";
    return s + "}}";
}

// secondTrack is the symbol placed as puz2. "noMover" holds b2 but no k2, while track1 and track3
// stay complete, so 'puz2/k2' is the one instance that can't be found.
std::string timingSymbols(const std::string& secondTrack) {
    return R"({"symbols": {
      "puzzleimove": {"children": [{"name": "puz1", "symbol": "track1"},
                                   {"name": "puz2", "symbol": ")" +
           secondTrack + R"("}, {"name": "puz3", "symbol": "track3"}]},
      "track1": {"children": [{"name": "k1", "symbol": "mover"}, {"name": "b1", "symbol": "bare"}]},
      "track2": {"children": [{"name": "k2", "symbol": "mover"}, {"name": "b2", "symbol": "bare"}]},
      "noMover": {"children": [{"name": "b2", "symbol": "bare"}]},
      "track3": {"children": [{"name": "k3", "symbol": "mover"}, {"name": "b3", "symbol": "bare"}]},
      "mover": {"frames": 120},
      "bare": {"size": [10, 10]}}})";
}

struct Broken {
    const char* name;
    std::string symbols;
    const char* puzzle;
    std::string message;
};

void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

class BrokenPuzzle : public testing::TestWithParam<Broken> {};

TEST_P(BrokenPuzzle, StopsAtItsCreationNamingWhatIsMissing) {
    const Broken& b = GetParam();
    orv::Runtime rt;
    // The symbols carry no "class" field, so each puzzle's class is registered under its symbol's
    // own name.
    rt.library().registerClass<puzzleidrag>("puzzleidrag");
    rt.library().registerClass<puzzleimove>("puzzleimove");
    orv::loadSymbolText(b.symbols, "t.json", rt.library());
    try {
        rt.library().create(b.puzzle);
        // Without this a puzzle created in spite of its gap would pass, as the checks are in the
        // catch block.
        FAIL() << "the puzzle was made";
    } catch (const orv::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenPuzzle,
    testing::Values(Broken{"CellWithoutItsOverlapArea", dragSymbols(7, true), "puzzleidrag",
                           "t.json: clip '(unnamed)/pusept1/c7': missing instance 'hit'"},
                    Broken{"NoPieceToDrag", dragSymbols(0, false), "puzzleidrag",
                           "the library has no symbol 'addpuzzle' for the dragged piece"},
                    Broken{"TrackWithoutItsMover", timingSymbols("noMover"), "puzzleimove",
                           "missing instance 'puz2/k2'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
