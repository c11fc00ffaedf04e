// The request: one record of exactly what the client's "go" asked.
#pragma once
#include <cstdint>
#include <optional>

#include "board/board.h"
#include "board/ply_stack.h"

namespace vorpent {

// What one "go" asked for, word by word, and nothing else: a limit the
// client did not give is empty (or 0, or false).
struct SearchRequest {
    std::optional<int32_t> clock[2];  // each side's clock, by colour
    int32_t increment[2] = {0, 0};
    int32_t moves_to_go = 0;
    std::optional<int32_t> move_time;
    uint64_t nodes = 0;
    std::optional<int32_t> depth;
    int32_t mate = 0;
    bool ponder = false;
    bool infinite = false;
    // The root moves of "searchmoves"; add_search_move ignores a move listed twice.
    int32_t search_move_count = 0;
    Move search_moves[MAX_MOVES_PER_PLY] = {};
    void add_search_move(Move m);
};

}  // namespace vorpent
