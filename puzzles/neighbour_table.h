#pragma once

#include <vector>

namespace puzzles {

// The cells next to each cell of a board: entry k lists the neighbours of cell k, entry 0 is a
// placeholder.
using NeighbourTable = std::vector<std::vector<int>>;

// Whether b is listed as a neighbour of a (false for a cell the table does not cover).
bool areNeighbours(const NeighbourTable& table, int a, int b);

}  // namespace puzzles
