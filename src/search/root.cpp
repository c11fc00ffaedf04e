// The entry into a search: its preparation, and the search of the root moves.
#include <cstring>

#include "eval/eval.h"
#include "movegen/movegen.h"
#include "search/clock.h"
#include "search/deepen.h"
#include "search/hash.h"
#include "search/limits.h"
#include "search/ordering.h"
#include "search/poll.h"
#include "search/report.h"
#include "search/scores.h"
#include "search/search.h"
#include "search/search_thread.h"
#include "search/shared.h"

namespace vorpent {

// Narrows the root's list to the moves "go searchmoves" allows, keeping
// their generation order.
static void keep_search_moves() {
    MoveSlot* out = stack.plies[0].first_move;
    for (MoveSlot* slot = out; slot < stack.plies[1].first_move; slot++)
        if (limits.request.search_move_allowed(slot->move)) *out++ = *slot;
    stack.plies[1].first_move = out;
}

// Takes the first moves of the lines found already out of the root's list.
static void drop_excluded_moves() {
    MoveSlot* out = stack.plies[0].first_move;
    for (MoveSlot* slot = out; slot < stack.plies[1].first_move; slot++) {
        bool excluded = false;
        for (int32_t i = 0; i < root.excluded_count; i++) excluded |= slot->move == root.excluded[i];
        if (!excluded) *out++ = *slot;
    }
    stack.plies[1].first_move = out;
}

Move first_legal_move() {
    stack.ply = 0;
    return first_generated_move([](Move m) { return limits.request.search_move_allowed(m) && is_legal(m); });
}

bool root_without_legal_move() { return first_legal_move() == 0; }

void init_search() {
    abort_search = 0;
    stack.ply = 0;
    start_node_count();
    stats.prom = stats.p7 = stats.single = stats.mt = stats.kt = stats.simple = stats.iid = 0;  // "check" runs on
    // A new search's entries replace what older searches left; the helpers
    // write in the main search's generation.
    if (!thread.helper) hash_table.generation = (hash_table.generation + 1) % HASH_GENERATIONS;
    stack.plies[0].material = board_material();
    memset(tables.pv, 0, sizeof tables.pv);
    memset(tables.pv_length, 0, sizeof tables.pv_length);
    root.line_count = 0;  // an earlier search's lines are another position's
    // No counter exceeds max_hist: with it at 0 the table is clear already.
    if (tables.max_hist != 0) memset(tables.history, 0, sizeof tables.history);
    tables.max_hist = 0;
    counters.start_time = clock_ms();
}

int32_t search_root(int32_t depth, int32_t alpha, int32_t beta) {
    root.best_score = -SCORE_INF;
    root.moves_searched = 0;
    // The node limit holds at the root too: an iteration that would start
    // on the last allowed node does not.
    if (node_limit_reached()) {
        abort_search = 1;
        return root.best_score;
    }
    counters.nodes++;
    // Row 0 keeps the line of the last iteration until a move of this one
    // replaces it, and tables.pv_length[0] keeps its length with it.
    evaluate();  // only for the maps that the capture ordering and the check test read
    const bool in_check = node_in_check(stack.ply);
    generate_moves();
    if (limits.request.search_move_count > 0) keep_search_moves();
    if (root.excluded_count > 0) drop_excluded_moves();
    score_moves(tables.pv[0][0]);

    Move m = pick_move();
    if (!m) return -SCORE_INF;
    for (; m; m = pick_move()) {
        make_move(m);
        if (king_attacked_after(m, in_check)) {
            unmake_move(m);
            if (abort_search) return root.best_score;
            continue;
        }
        root.moves_searched++;
        report_current_move(m, root.moves_searched);
        const int32_t extension = square_attacked(board.xside, king_square(board.side)) ? ONE_PLY : 0;
        const int32_t v = search_child(depth + extension - ONE_PLY, alpha, beta, root.moves_searched == 1);
        unmake_move(m);
        if (abort_search) return root.best_score;
        if (v > root.best_score) {
            root.best_score = v;
            if (v > alpha) {
                const bool new_best = m != tables.pv[0][0];
                update_pv(0, m);
                if (root.iteration_depth > 2 && new_best && limits.multipv == 1)
                    report_line(v, v >= beta ? BOUND_LOWER : BOUND_EXACT);
                if (v >= beta) return v;
                alpha = v;
            }
        }
    }
    return root.best_score;
}

}  // namespace vorpent
