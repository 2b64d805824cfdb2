#include "random.h"

namespace orv {

double SeededRandom::next() {
    // 53 random bits, so the result is always below 1.
    return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
}

double ScriptedRandom::next() {
    if (draws_.empty()) return 0;
    double v = at_ < draws_.size() ? draws_[at_] : draws_.back();
    ++at_;
    return v;
}

}  // namespace orv
