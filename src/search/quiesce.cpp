// The quiescence search: stand pat on the static score, then the captures
// that the exchange table does not condemn, or every evasion when in check.
#include "eval/eval.h"
#include "movegen/movegen.h"
#include "search/ordering.h"
#include "search/poll.h"
#include "search/scores.h"
#include "search/search.h"

namespace vorpent {

int32_t quiesce(int32_t alpha, int32_t beta) {
    // No line below a quiescence node, also when it returns on an abort.
    const int32_t p = stack.ply;
    tables.pv_length[p] = p;
    poll_search();
    if (abort_search) return 0;
    counters.nodes++;
    if (p > stats.sel_depth) stats.sel_depth = p;
    VORPENT_CHECK(ply_material_is_ok());
    if (p > SEARCH_MAX_PLY) return evaluate();
    if (int32_t draw; is_rule_draw(draw)) return draw;

    // A score known from an earlier visit that stands pat needs nothing else.
    int32_t e;
    if (cached_score(e) && e >= beta) return e;
    e = evaluate();
    cache_score(e);
    if (e >= beta) return e;
    if (e > alpha) alpha = e;

    const bool in_check = node_in_check(p);
    if (in_check) {
        generate_evasions(maps_at(p)[board.xside]);
        if (stack.plies[p + 1].first_move == stack.plies[p].first_move) return p - SCORE_INF;
        score_moves(0);
    } else {
        generate_captures_of(capturing_types(board.side));
        score_captures();
    }

    for (Move m = pick_move(); m; m = pick_move()) {
        make_move(m);
        if (king_attacked_after(m, in_check)) {
            unmake_move(m);
            continue;
        }
        const int32_t v = -quiesce(-beta, -alpha);
        unmake_move(m);
        if (v > alpha) {
            alpha = v;
            if (v >= beta) return v;
        }
    }
    return alpha;
}

}  // namespace vorpent
