// Slide puzzles as tables of members (see dial_lock_test.cpp for the form of a row): the
// room 5 board of two kinds of piece and the room 7 ring board, with their neighbour tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "member_content.h"
#include "platform/errors.h"
#include "puzzle_world.h"
#include "puzzles/reward_frame.h"
#include "puzzles/slide_puzzle.h"

using namespace puzzles;
using puzzletest::Content;

namespace {

// Plays scripted taps on two sliding-piece boards and checks faces, log and timing, then checks
// the board data itself. The member builders return plain configuration values, and the variants
// change a field or two of a fresh one. A table row pairs such a value with content and a script;
// the fixture wraps the value in a clip factory, hands it to a puzzle world and runs the script
// there. Other tests read the neighbour tables directly, or search the boards for a shortest
// solution and turn it into a script. Cells count from 1 throughout, while the face lists are
// vectors that start at 0.
std::vector<int> repeated(int n, int face) {
    // Parentheses pick the constructor that takes a count and a value, so repeated(8, 1) is eight
    // 1s; braces would ask for a list of two elements.
    return std::vector<int>(static_cast<size_t>(n), face);
}

// Joins the parts in the order given, so a position in the result plus one is the cell number. A
// bare {3} among the parts is a vector holding the single face 3.
std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Room 5: seventeen cells, eight pieces of each kind changing sides around the empty middle
// cell; clicked, either order, tested after each pair, no lock, every solution handed off.
SlidePuzzleMember solve5() {
    // The neighbour table starts with a blank entry so that its index is the cell number. The
    // target names only f1 to f9, and that is enough: a move swaps a piece with the empty cell, so
    // the eight 1s, eight 2s and one 3 are kept, and f10 to f17 must hold the 1s. The delayed
    // steps set svar, which is also the init guard: a board built after that keeps its cells as
    // placed and takes no taps.
    return {.cells = {"", "f", 17},
            .emptyFace = 3,
            .neighbours = {{},
                           {2, 3, 4, 9, 12, 15},
                           {1, 3, 5, 8},
                           {1, 2, 6, 7},
                           {1, 5, 6, 9, 12, 15},
                           {2, 4, 6, 8},
                           {3, 4, 5, 7},
                           {3, 6, 8, 9, 10, 11},
                           {2, 5, 7, 9, 10, 11},
                           {1, 4, 7, 8, 10, 11, 12, 15},
                           {7, 8, 9, 11, 13, 16},
                           {7, 8, 9, 10, 14, 17},
                           {1, 4, 9, 13, 14, 15},
                           {10, 12, 14, 16},
                           {11, 12, 13, 17},
                           {1, 4, 9, 12, 16, 17},
                           {10, 13, 15, 17},
                           {11, 14, 15, 16}},
            .start = StartFaces::fixed(concat({repeated(8, 1), {3}, repeated(8, 2)})),
            .target = concat({repeated(8, 2), {3}}),
            .tap = TapEvent::Click,
            .order = TapOrder::Either,
            .test = BoardTest::AfterPair,
            .initGuard = "svar",
            .handOff = {.atDetection = {step::interstitial()},
                        .delayMs = 500,
                        .delayed = {step::setFlag("svar"), step::setFlag("open9"),
                                    step::toFrame("m", 2)}},
            .handOffEverySolution = true};
}

// The same board one move from its target: the piece on f9 goes into the empty f8.
SlidePuzzleMember solve5OneMoveLeft(bool handOffEverySolution = true) {
    SlidePuzzleMember m = solve5();
    // Gives f1 to f7 face 2, f8 the empty face 3, f9 face 2 and f10 to f17 face 1, seventeen in
    // all. Sliding f9 into f8 leaves 2 on f1 to f8 and 3 on f9, which is the target.
    m.start = StartFaces::fixed(concat({repeated(7, 2), {3, 2}, repeated(8, 1)}));
    // When true, a board solved again while the delayed steps are pending starts a second
    // hand-off: solutions at 0 and 200 ms run the delayed steps at 500 and 700 ms. When false, the
    // second solution adds nothing and the steps run once, at 500 ms.
    m.handOffEverySolution = handOffEverySolution;
    return m;
}

// Room 7: three rings of eight around a centre, eight distinct pieces shuffled on the outer
// ring; pressed, piece first, tested after every tap, locked, gated by a clue. The level's
// reward scene stands as "s3" in the test level.
SlidePuzzleMember puzzlegrand() {
    // The shuffle deals the eight faces 4 to 11 to the outer cells s1 to s8; the list after it
    // puts 2 on s9 to s16 and 3 on s17 to s24, and the centre s25 is the empty cell. Pieces within
    // the middle ring are alike, as are those of the inner ring, so they may trade places and
    // still meet the target. A matching board counts only while flag ph11 is set, and it is tested
    // after taps, so setting the flag detects nothing until the next tap.
    return {.cells = {"", "s", 25},
            .emptyFace = 1,
            .neighbours = {{},
                           {2, 8, 9},
                           {1, 3, 10},
                           {2, 4, 11},
                           {3, 5, 12},
                           {4, 6, 13},
                           {5, 7, 14},
                           {6, 8, 15},
                           {1, 7, 16},
                           {1, 16, 10, 17},
                           {2, 9, 11, 18},
                           {3, 10, 12, 19},
                           {4, 11, 13, 20},
                           {5, 14, 12, 21},
                           {6, 15, 13, 22},
                           {7, 14, 16, 23},
                           {15, 9, 8, 24},
                           {24, 18, 25, 9},
                           {17, 19, 10, 25},
                           {18, 20, 11, 25},
                           {19, 21, 12, 25},
                           {22, 20, 13, 25},
                           {23, 21, 14, 25},
                           {24, 22, 15, 25},
                           {23, 17, 16, 25},
                           {17, 18, 19, 20, 21, 22, 23, 24}},
            .start = StartFaces::shuffle(4, 11, concat({repeated(8, 2), repeated(8, 3)})),
            .target = concat({{10, 9, 8, 7, 6, 5, 11, 4}, repeated(8, 2), repeated(8, 3), {1}}),
            .tap = TapEvent::Press,
            .order = TapOrder::PieceFirst,
            .test = BoardTest::EveryTap,
            .gate = {{"ph11"}},
            .handOff = {.atDetection = {step::lock(), step::interstitial()},
                        .delayMs = 300,
                        .delayed = {step::setFlag("openneckles"), step::consume("freefun3"),
                                    step::scene("s3")}}};
}

SlidePuzzleMember puzzlegrandArmedLate() {
    SlidePuzzleMember m = puzzlegrand();
    // Taps made before the delay is over are dropped and do not count as the first half of a pair:
    // one at 299 ms is lost, and the tap at 300 ms opens a new pair.
    m.armingDelayMs = 300;
    return m;
}

class TestSlideMember : public SlidePuzzleClip {
  public:
    TestSlideMember(SlidePuzzleMember m, const std::string& reward)
        : SlidePuzzleClip(std::move(m)) {
        // Runs after the base class has taken the member, since the reward is armed on this very
        // clip. An empty name arms none.
        if (!reward.empty()) armRewardFrame(*this, reward);
    }
};

// Returns a factory, not a clip. The captured values are const inside the lambda, so each call
// copies them, and a clip built later starts from the same configuration as the first.
std::function<orv::DisplayPtr()> slideMember(SlidePuzzleMember m, std::string reward = "") {
    return [m = std::move(m), reward = std::move(reward)] {
        return std::make_shared<TestSlideMember>(m, reward);
    };
}

// Cells f1 to f17 with three faces, enough for the two kinds of piece and the empty face 3. The
// ring board below needs eleven, as its distinct pieces go up to face 11.
Content board17() {
    return {puzzletest::family("f", 17, 3), "", false};
}
Content board25() {
    return {puzzletest::family("s", 25, 11), "", false};
}

// One row of the table: the name becomes the test's name, and the script runs against the member
// placed in the content. Rows that leave out the reward play without one.
struct SlideCase {
    std::string name;
    SlidePuzzleMember member;
    Content content;
    std::string script;
    std::string reward = "";
};

// Script openings that fix the shuffle, giving the faces of s1 to s8 in order. The raw string
// appended to them begins with a line break, which ends this command.
const char* inOrder = "shuffle 4,5,6,7,8,9,10,11";
// Deals the first eight faces of the target, so the board matches from the start and only the
// closed gate holds back detection.
const char* onTarget = "shuffle 10,9,8,7,6,5,11,4";

// The table is a local static, built on the first call, so it is ready when the suite below asks
// for it during static initialization. Scripts follow the empty cell: in the ring neighbour case
// it travels s25, s17, s9, s16, s8, s1, which leaves piece 11 on s16 and piece 4 on s8, while the
// pairs in between that are not linked, or end on a full cell, change nothing.
const std::vector<SlideCase>& slideCases() {
    static const std::vector<SlideCase> cases = {
        {"Solve5StartsWithTheKindsApartAndTheMiddleEmpty", solve5(), board17(), R"(
            expect faces m/f 1 1 1 1 1 1 1 1 3 2 2 2 2 2 2 2 2
            expect hand m/f1 1; expect listens m/f17 1)"},
        {"EitherOrderMovesANeighbourIntoTheEmptyCell", solve5(), board17(), R"(
            tap m/f1; tap m/f9; expect faces m/f 3 1 1 1 1 1 1 1 1 2
            tap m/f1; tap m/f4; expect faces m/f 1 1 1 3 1 1 1 1 1 2)"},
        {"PairsThatMoveNothingStillEndThePair", solve5(), board17(), R"(
            # not neighbours, in both orders
            tap m/f9; tap m/f2; expect faces m/f 1 1 1 1 1 1 1 1 3
            tap m/f2; tap m/f9; expect faces m/f 1 1 1 1 1 1 1 1 3
            # one piece twice, the empty cell twice, two pieces next to each other
            tap m/f1; tap m/f1; tap m/f9; tap m/f9; tap m/f1; tap m/f2
            expect faces m/f 1 1 1 1 1 1 1 1 3 2 2 2 2 2 2 2 2
            tap m/f10; tap m/f9; expect faces m/f 1 1 1 1 1 1 1 1 2 3 2)"},
        {"Solve5TakesClicksNotPresses", solve5(), board17(), R"(
            down m/f10; up m/f10; down m/f9; expect faces m/f 1 1 1 1 1 1 1 1 3 2
            up m/f9; expect faces m/f 1 1 1 1 1 1 1 1 2 3)"},
        {"TestedOnlyAfterThePairWhetherOrNotItMoved", solve5OneMoveLeft(), board17(), R"(
            tap m/f9; expect log -
            tap m/f8; expect faces m/f 2 2 2 2 2 2 2 2 3; expect log ad
            expect listens m/f1 1
            # a pair that moves nothing leaves the board solved: detected again
            tap m/f1; expect log -; tap m/f1; expect log ad)"},
        {"EverySolutionDuringTheDelayHandsOffAgain", solve5OneMoveLeft(), board17(), R"(
            tap m/f9; tap m/f8; expect log ad
            wait 100; tap m/f8; tap m/f9; expect faces m/f 2 2 2 2 2 2 2 3 2; expect log -
            wait 100; tap m/f9; tap m/f8; expect log ad; expect adtimes 0,200
            wait 300; expect log set_svar,set_open9,pickup_thing; expect frame m 2
            wait 199; expect log -
            wait 1; expect log set_svar,set_open9; wait 1000; expect ads 2)",
         "thing"},
        {"WithoutTheOptionASolutionDuringTheDelayIsFoldedIn", solve5OneMoveLeft(false), board17(),
         R"(
            tap m/f9; tap m/f8; wait 100; tap m/f8; tap m/f9; tap m/f9; tap m/f8
            wait 400; expect log ad,set_svar,set_open9,pickup_thing
            wait 1000; expect log -)",
         "thing"},
        {"SolvedAndLeftDuringTheDelayTheGuardKeepsTheNextBoardUnarmed", solve5OneMoveLeft(),
         board17(), R"(
            tap m/f9; tap m/f8; expect log ad
            wait 100; scene s2; wait 400; expect log enter_s2,set_svar,set_open9
            scene s1; expect log enter_s1
            expect faces m/f 1 1 1 1 1 1 1 1 1 1 1; expect hand m/f8 0; expect listens m/f8 0
            tap m/f9; tap m/f8; expect faces m/f 1 1 1 1 1 1 1 1 1; wait 1000; expect log -)",
         "thing"},
        {"InitGuardSetLeavesTheCellsAsPlacedAndUnarmed", solve5(), board17(), R"(
            flag svar 1; expect faces m/f 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1
            expect hand m/f9 0; tap m/f10; tap m/f9; expect faces m/f 1 1 1 1 1 1 1 1 1 1
            expect log -)"},
        {"PuzzlegrandStartsWithTheShuffleOutsideAndTheCentreEmpty", puzzlegrand(), board25(),
         R"(
            shuffle 5,4,6,7,8,9,10,11; start; expect shuffled 4 11; expect shuffles 1
            expect faces m/s 5 4 6 7 8 9 10 11 2 2 2 2 2 2 2 2 3 3 3 3 3 3 3 3 1
            expect hand m/s25 1; expect listens m/s1 1)"},
        {"OnlyThePieceFirstMoves", puzzlegrand(), board25(), std::string(inOrder) + R"(
            tap m/s25; tap m/s17
            expect faces m/s 4 5 6 7 8 9 10 11 2 2 2 2 2 2 2 2 3 3 3 3 3 3 3 3 1
            tap m/s17; tap m/s25
            expect faces m/s 4 5 6 7 8 9 10 11 2 2 2 2 2 2 2 2 1 3 3 3 3 3 3 3 3)"},
        {"RingOrderNeighboursMoveAndCellsFartherOffDoNot", puzzlegrand(), board25(),
         std::string(inOrder) + R"(
            tap m/s17; tap m/s25
            # not linked, then linked by the middle and inner rings
            tap m/s16; tap m/s17; tap m/s9; tap m/s17
            # the middle ring closes into a loop, and the outer ring links to the middle one
            tap m/s16; tap m/s9; tap m/s8; tap m/s16
            # two cells away, then the outer loop's closing link, then a full second cell
            tap m/s6; tap m/s8; tap m/s1; tap m/s8; tap m/s2; tap m/s3
            expect faces m/s 1 5 6 7 8 9 10 4 2 2 2 2 2 2 2 11 2 3 3 3 3 3 3 3 3)"},
        {"TestedAfterEveryTapOnceTheGateIsSetThenLocked", puzzlegrand(), board25(),
         std::string(onTarget) + R"(
            # the board matches, but the gate is closed: pieces still move
            tap m/s17; tap m/s25; tap m/s25; tap m/s17; expect log -
            expect faces m/s 10 9 8 7 6 5 11 4 2 2 2 2 2 2 2 2 3 3 3 3 3 3 3 3 1
            # the gate is read after a tap only
            flag ph11 1; wait 1000; expect log -
            tap m/s5; expect log ad; expect listens m/s1 0; expect hand m/s25 0
            tap m/s17; tap m/s25; expect faces m/s 10 9 8 7 6 5 11 4 2 2 2 2 2 2 2 2 3
            wait 299; expect log -
            wait 1; expect log set_openneckles,consume_freefun3,enter_s3)"},
        {"SolvedByTheLastSlide", puzzlegrand(), board25(), std::string(onTarget) + R"(
            # the inner pieces are alike: any of them may end on any inner cell
            tap m/s17; tap m/s25; tap m/s18; tap m/s17; flag ph11 1
            tap m/s25; expect log -; tap m/s18; expect log ad
            expect faces m/s 10 9 8 7 6 5 11 4 2 2 2 2 2 2 2 2 3 3 3 3 3 3 3 3 1)"},
        {"AnArmingDelayIgnoresEarlierTaps", puzzlegrandArmedLate(), board25(),
         std::string(inOrder) + R"(
            start; expect faces m/s 1 1; expect hand m/s17 0
            # a tap before the arming opens no pair: the next two taps begin with the centre
            wait 299; tap m/s17; wait 1; tap m/s25; tap m/s17
            expect faces m/s 4 5 6 7 8 9 10 11 2 2 2 2 2 2 2 2 3 3 3 3 3 3 3 3 1
            tap m/s17; tap m/s25; expect faces m/s 4 5 6 7 8 9 10 11 2 2 2 2 2 2 2 2 1)"},
    };
    return cases;
}

// GoogleTest finds this overload by the argument's type and prints the name for a failing row in
// place of the raw bytes of the struct.
void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class SlidePuzzleMembers : public testing::TestWithParam<SlideCase> {};

TEST_P(SlidePuzzleMembers, PlayTheScript) {
    const SlideCase& c = GetParam();
    // Each row gets a world of its own, so flags, timers and faces do not carry over from one
    // script to the next.
    puzzletest::PuzzleWorld world(c.content, slideMember(c.member, c.reward));
    world.run(c.script);
}

INSTANTIATE_TEST_SUITE_P(Table, SlidePuzzleMembers, testing::ValuesIn(slideCases()),
                         [](const testing::TestParamInfo<SlideCase>& info) {
                             // GoogleTest needs these names to be unique and free of spaces and
                             // punctuation, so a new row must keep to letters and digits.
                             return info.param.name;
                         });

// Both members' tables: entry 0 a placeholder, every link between two different cells of the
// board, listed once on each side.
TEST(SlideNeighbourTables, EveryLinkGoesBothWays) {
    struct Table {
        const char* member;
        SlidePuzzleMember m;
        // Number of undirected links, each counted once although the table lists it under both of
        // its cells.
        int links;
    };
    for (const Table& t :
         {Table{"solve5", solve5(), 44}, Table{"puzzlegrand", puzzlegrand(), 48}}) {
        SCOPED_TRACE(t.member);
        const NeighbourTable& table = t.m.neighbours;
        const int n = t.m.cells.count;
        // Must stop the test on a mismatch, because the loop below indexes the table up to n.
        ASSERT_EQ(static_cast<int>(table.size()), n + 1);
        EXPECT_TRUE(table[0].empty());
        int entries = 0;
        for (int a = 1; a <= n; ++a) {
            const auto& list = table[static_cast<size_t>(a)];
            // A set drops repeats, so the sizes differ when a cell lists the same neighbour twice.
            EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), list.size()) << a;
            for (int b : list) {
                ++entries;
                // Checked before b is used as an index in the next step, hence an assertion that
                // ends the test.
                ASSERT_TRUE(b >= 1 && b <= n && b != a) << a << " lists " << b;
                const auto& back = table[static_cast<size_t>(b)];
                EXPECT_NE(std::find(back.begin(), back.end(), a), back.end())
                    << a << " lists " << b << " but " << b << " does not list " << a;
            }
        }
        // Each link was met from both ends: 88 entries for the 44 links of solve5, 96 for the 48
        // of puzzlegrand. This catches a link missing from both sides, which the look back cannot
        // see.
        EXPECT_EQ(entries, 2 * t.links);
    }
}

// The ring board's table is what its shape says: three closed rings of eight, each cell of
// the outer two rings linked to the cell eight higher, the inner ring to the centre.
TEST(SlideNeighbourTables, TheRingTableFollowsItsRings) {
    // Twenty-six sets, so that cells 1 to 25 index directly; entry 0 stays unused.
    std::vector<std::set<int>> rings(26);
    auto link = [&](int a, int b) {
        rings[static_cast<size_t>(a)].insert(b);
        rings[static_cast<size_t>(b)].insert(a);
    };
    // The remainder closes each ring: for ring 0 and i = 7 it links 8 to 1, and for ring 2 it
    // links 24 to 17.
    for (int ring = 0; ring < 3; ++ring)
        for (int i = 0; i < 8; ++i) link(ring * 8 + i + 1, ring * 8 + (i + 1) % 8 + 1);
    // Joins the outer ring to the middle one (1 to 9, 8 to 16) and the middle to the inner one (9
    // to 17, 16 to 24).
    for (int k = 1; k <= 16; ++k) link(k, k + 8);
    for (int k = 17; k <= 24; ++k) link(k, 25);
    const NeighbourTable table = puzzlegrand().neighbours;
    for (int k = 1; k <= 25; ++k) {
        const auto& list = table[static_cast<size_t>(k)];
        // Compared as sets, so the order in which the member lists its neighbours is free. Cell 9,
        // for example, must have 1, 10, 16 and 17.
        EXPECT_EQ(std::set<int>(list.begin(), list.end()), rings[static_cast<size_t>(k)]) << k;
    }
}

// A move of the room 5 board: the piece on `from` slides into the empty `to`.
struct Move {
    int from;
    int to;
};

// The shortest list of moves from the member's start to a board that meets its target,
// by a breadth-first search over the boards (two bits a cell).
std::vector<Move> shortestSolution(const SlidePuzzleMember& m) {
    // The seventeen cells take 34 of the 64 bits. The packing holds faces up to 3 and at most 32
    // cells, so the ring board, with faces up to 11, cannot be searched this way.
    const int n = m.cells.count;
    // Cell k sits at bits 2(k - 1) and the one above, so f9 is read from bits 16 and 17.
    auto faceAt = [](uint64_t b, int k) { return static_cast<int>((b >> (2 * (k - 1))) & 3); };
    // Clears the cell's two bits before setting them; without that the old face would mix with the
    // new one.
    auto withFace = [](uint64_t b, int k, int f) {
        int s = 2 * (k - 1);
        return (b & ~(uint64_t{3} << s)) | (static_cast<uint64_t>(f) << s);
    };
    // Compares only the cells the target names; those past its end may hold anything.
    auto solved = [&](uint64_t b) {
        for (size_t k = 1; k <= m.target.size(); ++k)
            if (faceAt(b, static_cast<int>(k)) != m.target[k - 1]) return false;
        return true;
    };
    // Reads one face per cell from the start list, so the member needs a fixed start with at least
    // n faces.
    uint64_t start = 0;
    for (int k = 1; k <= n; ++k)
        start = withFace(start, k, m.start.list[static_cast<size_t>(k - 1)]);
    struct Came {
        uint64_t board;
        Move move;
    };
    // Serves both as the set of boards already seen and as the way back, holding for each board
    // the one before it and the move between them. The start is its own predecessor, so no route
    // re-enters it, and its 0, 0 move is never read.
    std::unordered_map<uint64_t, Came> came{{start, {start, {0, 0}}}};
    std::vector<uint64_t> frontier{start};
    uint64_t goal = 0;
    bool found = solved(start);
    if (found) goal = start;
    // Each round takes the boards that lie one move farther from the start. Boards are tested when
    // first reached, so the first solved one has the fewest moves.
    while (!found && !frontier.empty()) {
        std::vector<uint64_t> next;
        for (uint64_t b : frontier) {
            // Relies on the board having an empty cell. Moves keep that true, as they only swap a
            // piece with the empty face.
            int empty = 1;
            while (faceAt(b, empty) != m.emptyFace) ++empty;
            for (int from : m.neighbours[static_cast<size_t>(empty)]) {
                // The inner call puts the piece into the empty cell, the outer one empties the
                // cell it left. The face is read from the untouched b, so the order loses nothing.
                uint64_t after = withFace(withFace(b, empty, faceAt(b, from)), from, m.emptyFace);
                // A board seen before was reached in as few moves or fewer, so its first entry
                // stays.
                if (!came.emplace(after, Came{b, {from, empty}}).second) continue;
                if (solved(after)) {
                    goal = after;
                    found = true;
                    break;
                }
                next.push_back(after);
            }
            if (found) break;
        }
        frontier = std::move(next);
    }
    std::vector<Move> moves;
    // An unsolvable board gives an empty list, and so does a start that is already solved; a
    // caller cannot tell them apart.
    if (!found) return moves;
    // Walks from the goal back to the start, so the moves come out last first and are reversed
    // afterwards.
    for (uint64_t b = goal; b != start; b = came.at(b).board) moves.push_back(came.at(b).move);
    std::reverse(moves.begin(), moves.end());
    return moves;
}

TEST(Solve5, TheStartIsSolvedInItsShortestThirtyFiveMoves) {
    const SlidePuzzleMember m = solve5();
    const std::vector<Move> moves = shortestSolution(m);
    ASSERT_EQ(moves.size(), 35u);
    // Played by clicks, alternating which cell of the pair comes first.
    std::string script;
    for (size_t i = 0; i < moves.size(); ++i) {
        std::string piece = "m/f" + std::to_string(moves[i].from);
        std::string empty = "m/f" + std::to_string(moves[i].to);
        // Even moves tap the piece first and odd ones the empty cell, so a single run covers both
        // orders this member accepts.
        bool pieceFirst = i % 2 == 0;
        script += "tap " + (pieceFirst ? piece : empty) + "\n";
        // Placed between the last two taps: it shows that nothing was logged on the way, not even
        // with the final pair half made.
        if (i + 1 == moves.size()) script += "expect log -\n";
        script += "tap " + (pieceFirst ? empty : piece) + "\n";
    }
    // Detection logs the interstitial at once; the flags, the frame change and the reward pickup
    // follow 500 ms later.
    script += R"(
        expect faces m/f 2 2 2 2 2 2 2 2 3 1 1 1 1 1 1 1 1; expect log ad
        wait 500; expect log set_svar,set_open9,pickup_thing; expect frame m 2
        expect hand m/thing 1)";
    puzzletest::PuzzleWorld world(board17(), slideMember(m, "thing"));
    world.run(script);
}

TEST(SlidePuzzleContent, AMissingCellIsALoudContentErrorNamingIt) {
    SlidePuzzleMember m = solve5();
    m.cells.count = 18;  // the content places f1 .. f17 only
    puzzletest::PuzzleWorld world(board17(), slideMember(m));
    try {
        // The error is expected while the world starts, before any tap. If none is thrown, the
        // next line records the failure, as leaving the try block quietly would pass.
        world.start();
        ADD_FAILURE() << "no content error";
    } catch (const orv::ContentError& e) {
        // The message must name both the missing cell and the clip that lacks it, so that whoever
        // edits the content can find the place.
        EXPECT_NE(std::string(e.what()).find("'f18'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("level/m"), std::string::npos) << e.what();
    }
}

}  // namespace
