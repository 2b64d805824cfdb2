/*
 * Answers whether one cell's list names another; the link is one-way, so b in a's list says
 * nothing about a in b's.
 */
#include "neighbour_table.h"

#include <algorithm>

namespace puzzles {

bool areNeighbours(const NeighbourTable& table, int a, int b) {
    if (a < 0) return false;
    auto i = static_cast<size_t>(a);
    if (i >= table.size()) return false;
    return std::find(table[i].begin(), table[i].end(), b) != table[i].end();
}

}  // namespace puzzles
