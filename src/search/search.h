// The node: the alpha-beta search below the root and the quiescence search,
// with what their nodes share (the pick of the next move, the principal
// variation, the search of a child, the draw by rule).
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"
#include "search/game_rules.h"
#include "search/ordering.h"
#include "search/poll.h"

namespace vorpent {

// The principal variation and the history of one search thread
// (search/search_thread.h).
struct SearchTables {
    // Row p holds the line found below ply p, from column p up to pv_length[p].
    Move pv[MAX_PLY][MAX_PLY];
    int32_t pv_length[MAX_PLY];
    // By side, from-square and to-square: the depth of the quiet moves' cut-offs.
    uint32_t history[2][128][128];
    uint32_t max_hist;  // no counter above it
};
constinit extern PER_THREAD SearchTables tables;

// What the nodes of one search thread count.
struct SearchStats {
    int32_t check, prom, p7, single, mt, kt, simple;  // extensions made, by reason
    int32_t iid;  // internal iterative deepening searches
    // Nodes whose list the internal iterative deepening had emptied and that
    // generated it again.
    int32_t iid_list_refills;
    int32_t sel_depth;  // deepest ply a node of this iteration reached
};
constinit extern PER_THREAD SearchStats stats;

int32_t search(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok);
int32_t quiesce(int32_t alpha, int32_t beta);

// ---- Helpers shared by the root and the inner search --------------------------

// The next move in order, 0 when none is left (after score_moves or
// score_captures); inline, as every searched move passes through it.
inline Move pick_move() {
    PlyRecord& rec = stack.plies[stack.ply];
    MoveSlot* const last = rec.last_move;
    // A slot already found is taken without a scan.
    MoveSlot* best = rec.best_slot;
    if (best)
        rec.best_slot = nullptr;
    else
        best = best_unpicked(rec);
    VORPENT_CHECK(best == best_unpicked(rec));
    if (!best) return 0;
    const Move m = best->move;
    const int32_t score = best->score;
    *best = *last;
    last->move = m;
    last->score = -1;
    rec.last_move = last - 1;
    // The slot moved into the picked one's place comes next if it scores as
    // much: none scores more, and none before it as much. Runs of quiet moves
    // without history go this way.
    if (best != last && best->score == score) rec.best_slot = best;
    return m;
}

// A move at ply p raised alpha: it heads row p, followed by the line found
// below it.
inline void update_pv(int32_t p, Move m) {
    tables.pv[p][p] = m;
    for (int32_t k = p + 1; k < tables.pv_length[p + 1]; k++) tables.pv[p][k] = tables.pv[p + 1][k];
    tables.pv_length[p] = tables.pv_length[p + 1];
}

// The search of a child whose move has just been made: the first legal move
// with the full window; every later one with a null window, and again with
// the full window only when it lands inside it. After an abort the re-search
// is skipped: it would return at once and its result is thrown away.
// The inner search passes its own node function, so that each kind of
// search (one thread, or helpers beside it) recurses into itself.
using NodeSearch = int32_t (*)(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok);
template <NodeSearch Search = search>
inline int32_t search_child(int32_t depth, int32_t alpha, int32_t beta, bool first) {
    if (first) return -Search(depth, -beta, -alpha, 1);
    int32_t v = -Search(depth, -alpha - 1, -alpha, 1);
    if (v > alpha && v < beta && !abort_search) v = -Search(depth, -beta, -alpha, 1);
    return v;
}

// A draw by rule, with the node's score: the position occurred before since
// the last capture or pawn move, or the fifty-move count has run out where
// the rule is kept (a draw unless the side to move is mated). Both need four
// plies without a capture or pawn move, which most nodes below a capture
// lack, so those are done with one comparison.
//
// The key holds the side to move, so only positions an even number of plies
// back can match, and none two plies back: a position comes back after two
// moves of each side at the soonest, one away and one back (a null move
// changes only the side to move, and never follows another).
inline bool is_rule_draw(int32_t& score) {
    if (board.fifty < 4) return false;
    score = 0;
    if (board.fifty >= fifty_draw_plies) {
        score = fifty_move_score();
        return true;
    }
    int32_t first = board.ply - board.fifty;
    if (first < 0) first = 0;
    for (int32_t i = board.ply - 4; i >= first; i -= 2)
        if (board.history[i].key == board.key) return true;
    return false;
}

}  // namespace vorpent
