// The request: one record of exactly what the client's "go" asked.
#pragma once
#include <cstdint>
#include <optional>

#include "board/board.h"
#include "board/ply_stack.h"

namespace vorpent {

// What one "go" asked for, word by word, and nothing else: a limit the
// client did not give is empty (or 0, or false). The limits of the search
// keep it whole (SearchLimits::request), so that the search can read any
// word of it.
struct SearchRequest {
    std::optional<int32_t> clock[2];  // each side's clock, by colour
    int32_t increment[2] = {0, 0};
    int32_t moves_to_go = 0;
    std::optional<int32_t> move_time;
    uint64_t nodes = 0;
    std::optional<int32_t> depth;
    int32_t mate = 0;  // moves: the search stops once a mate this near is proved
    bool ponder = false;
    bool infinite = false;
    // A word that ends the search was given, the clocks aside (which end it
    // only for the side to move): without one, and without the mover's
    // clock or a move time, a full-UCI "go" searches until "stop".
    bool limited = false;
    // The root moves of "searchmoves"; add_search_move ignores a move listed
    // twice. With none listed the root searches all.
    int32_t search_move_count = 0;
    Move search_moves[MAX_MOVES_PER_PLY] = {};
    void add_search_move(Move m);
    bool search_move_allowed(Move m) const;
};

}  // namespace vorpent
