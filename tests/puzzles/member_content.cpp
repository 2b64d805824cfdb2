/*
 * Builds the JSON fragments and the clip factories from which a puzzle test puts its content
 * together. The text functions return bare entries, either for a list of children or for the table
 * of symbols, and the caller joins them with commas. Face clips are tied to their symbols by name,
 * "f" followed by the number of frames. The factories wrap a member description and return a
 * callable that makes a new clip on each call.
 */
#include "member_content.h"

#include "puzzles/reward_frame.h"

namespace puzzletest {

namespace {

class TestDialMember : public puzzles::DialLockClip {
  public:
    // The base is complete before the body runs, so the reward is armed on a working clip. An
    // empty reward arms nothing.
    TestDialMember(puzzles::DialLockMember m, const std::string& reward)
        : DialLockClip(std::move(m)) {
        if (!reward.empty()) puzzles::armRewardFrame(*this, reward);
    }
};

class TestTileMember : public puzzles::TileSwapClip {
  public:
    TestTileMember(puzzles::TileSwapMember m, const std::string& reward)
        : TileSwapClip(std::move(m)) {
        if (!reward.empty()) puzzles::armRewardFrame(*this, reward);
    }
};

class TestSequenceMember : public puzzles::SequenceLockClip {
  public:
    TestSequenceMember(puzzles::SequenceLockMember m, const std::string& reward)
        : SequenceLockClip(std::move(m)) {
        if (!reward.empty()) puzzles::armRewardFrame(*this, reward);
    }
};

// Trims the six decimals of `to_string`: 581.250000 becomes 581.25, and 50.000000 becomes 50 once
// the bare point is dropped. The point stops the trimming, so the zeros of 100 survive.
std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// `faces` must be from 1 to 26, the face symbols that the puzzle world defines.
std::string family(const std::string& prefix, int count, int faces, double x, double y) {
    return R"({"name": ")" + prefix + R"(", "symbol": "f)" + std::to_string(faces) +
           R"(", "at": [)" + num(x) + ", " + num(y) + R"(], "repeat": {"from": 1, "to": )" +
           std::to_string(count) + R"(, "step": [50, 0], "wrap": 8, "wrapStep": [0, 50]}})";
}

std::string clipAt(const std::string& name, int faces, double x, double y) {
    return R"({"name": ")" + name + R"(", "symbol": "f)" + std::to_string(faces) + R"(", "at": [)" +
           num(x) + ", " + num(y) + "]}";
}

// Steps {2, 1} with prefix k give k1 at x 0 with step 2 and k2 at x 50 with step 1. No steps give
// an empty string.
std::string orderClips(const std::string& prefix, const std::vector<int>& steps, int frame) {
    std::string span = frame > 0 ? R"(, "frames": )" + std::to_string(frame) : "";
    std::string out;
    for (size_t i = 0; i < steps.size(); ++i)
        out += std::string(i ? "," : "") + R"({"name": ")" + prefix + std::to_string(i + 1) +
               R"(", "symbol": "f2", "at": [)" + num(50.0 * static_cast<double>(i)) + ", 0]" +
               span + R"(, "fields": {"step": )" + std::to_string(steps[i]) + "}}";
    return out;
}

// There is no trailing comma, because the puzzle world adds one after the symbols it is given.
std::string containerSymbol(const std::string& symbol, const std::string& children) {
    return "\"" + symbol + R"(": {"size": [10, 10], "children": [)" + children + "]}";
}

std::string containerChild(const std::string& name, const std::string& symbol, double x, double y) {
    return R"({"name": ")" + name + R"(", "symbol": ")" + symbol + R"(", "at": [)" + num(x) + ", " +
           num(y) + "]}";
}

// The lambda is not mutable, so each call copies the captured member. A clip made on a later visit
// to the scene therefore starts from the same description as the first.
std::function<orv::DisplayPtr()> dialMember(puzzles::DialLockMember m, std::string reward) {
    return [m = std::move(m), reward = std::move(reward)] {
        return std::make_shared<TestDialMember>(m, reward);
    };
}

std::function<orv::DisplayPtr()> tileMember(puzzles::TileSwapMember m, std::string reward) {
    return [m = std::move(m), reward = std::move(reward)] {
        return std::make_shared<TestTileMember>(m, reward);
    };
}

std::function<orv::DisplayPtr()> sequenceMember(puzzles::SequenceLockMember m, std::string reward) {
    return [m = std::move(m), reward = std::move(reward)] {
        return std::make_shared<TestSequenceMember>(m, reward);
    };
}

}  // namespace puzzletest
