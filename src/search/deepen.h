// The driver: iterative deepening over the root lines, the root search
// below it, and what a search found and why it stopped.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/ply_stack.h"
#include "search/limits.h"

namespace vorpent {

// A search for several root lines keeps each one found by the last finished
// iteration, best first.
constexpr int32_t MAX_MULTIPV = 256;  // more than any position's legal moves
struct RootLine {
    int32_t score;
    int32_t depth;
    int32_t length;
    Move pv[MAX_PLY];
};
// How an iterative deepening runs: the half-width of the window around a
// line's last score (0: the full window throughout), the first iteration
// whose lines are reported, and whether the deepest ply reached is counted
// afresh at each iteration. The console's bench searches with the full
// window, reports from the sixth iteration on, and reports the deepest ply
// of all its searches.
// A line's score seldom moves more than a pawn from one iteration to the
// next; a narrower window fails too often, a wider one cuts less.
constexpr int32_t ASPIRATION_WINDOW = 100;
struct Deepening {
    int32_t window = ASPIRATION_WINDOW;
    int32_t first_reported = 3;
    bool sel_depth_per_iteration = true;
};
// What a search found: the line to play (its first move, and the reply to
// ponder on; empty when the root has no legal move or depth 0 was asked)
// and why it stopped.
struct SearchResult {
    RootLine line;
    StopReason reason;
};
// The root of one search thread's search (search/search_thread.h).
struct RootState {
    // The lines of a search for several (limits.multipv > 1), best first, and
    // the first moves the root leaves out while it looks for the next line.
    RootLine lines[MAX_MULTIPV];
    int32_t line_count;
    Move excluded[MAX_MULTIPV];
    int32_t excluded_count;
    int32_t iteration_depth;
    // Of the root search under way: its best score and its legal moves so far.
    int32_t best_score;
    int32_t moves_searched;
    RootLine found[MAX_MULTIPV];  // the lines of the iteration under way
};
constinit extern PER_THREAD RootState root;

// A fresh search of limits.multipv root lines under `limits`; row 0 of the PV
// table holds the result's line at the end.
SearchResult iterative_deepening(const Deepening& how = {});

// The first legal root move, in generation order, among the moves
// "searchmoves" allows; 0 for none.
Move first_legal_move();
// A root without a legal move among those "searchmoves" allows has no line
// to search: full UCI does not search it (go_full.cpp reports its score and
// answers 0000), a search for several lines searches it as for one, whose
// line says so, and the default mode searches it as any other root.
bool root_without_legal_move();
void init_search();
int32_t search_root(int32_t depth, int32_t alpha, int32_t beta);

}  // namespace vorpent
