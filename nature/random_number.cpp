/*
 * Shuffles a range by filling a pool and drawing elements from it until none are left.
 */
#include "nature/random_number.h"

#include <cmath>

#include "platform/runtime.h"

namespace nature {

std::vector<int> randomNumber::generateRandom(int lo, int hi) {
    std::vector<int> pool;
    for (int v = lo; v <= hi; ++v) pool.push_back(v);
    std::vector<int> out;
    out.reserve(pool.size());
    while (!pool.empty()) {
        double u = orv::random();
        auto last = static_cast<double>(pool.size() - 1);
        // With 4 left, u = 0.5 gives floor(1.5 + 0.5) = 2, the third element.
        auto i = static_cast<size_t>(std::floor(u * last + 0.5));
        if (i >= pool.size()) i = pool.size() - 1;
        out.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<long>(i));
    }
    return out;
}

}  // namespace nature
