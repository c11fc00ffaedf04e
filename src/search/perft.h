// Perft and divide: the legal move tree below the current position.
#pragma once
#include <cstdint>

#include "board/board.h"

namespace vorpent {

// One root move of a divide and the positions its subtree reaches.
struct DivideLine {
    Move move;
    uint64_t leaves;
};

// Perft: adds to counters.nodes every legal move sequence of 1..depth plies.
int32_t perft(int32_t depth);
// Divide: one line per legal root move, in generation order, with the number
// of positions depth plies below the root through it; returns the number of
// lines (at most MAX_MOVES_PER_PLY). The board, the order of its piece lists
// and the stack's ply are as before; the node count is not touched.
int32_t divide(int32_t depth, DivideLine* lines);

}  // namespace vorpent
