// The principal-variation alpha-beta search of every node below the root,
// in quarter plies, with null move and mate threats, the depth-one threat
// cut-off, internal iterative deepening, futility pruning and six extensions.
#include "eval/eval.h"
#include "movegen/movegen.h"
#include "search/search.h"

namespace vorpent {

// ---- Tuning ---------------------------------------------------------------

// Null move: the reply is searched this much shallower; more when the side
// that passes has more than two pieces, where zugzwang is rarer.
static constexpr int32_t NULL_REDUCTION = 12;
static constexpr int32_t NULL_REDUCTION_PIECES = 14;
static constexpr int32_t NULL_MIN_PIECES = 2;

// Internal iterative deepening: a PV node without a hash move at this depth
// or more first searches itself this much shallower to find one.
static constexpr int32_t IID_MIN_DEPTH = 12;
static constexpr int32_t IID_REDUCTION = 8;

// Futility: below this depth a quiet move that cannot lift the static score
// to alpha plus the margin is not searched; the end game, where single pawns
// swing more, gets wider margins, and so does the second ply.
static constexpr int32_t FUTILITY_MAX_DEPTH = 12;
static constexpr int32_t FUTILITY_WIDE_DEPTH = 8;
static constexpr int32_t FUTILITY_MARGIN = 150, FUTILITY_MARGIN_WIDE = 300;
static constexpr int32_t FUTILITY_MARGIN_ENDGAME = 200, FUTILITY_MARGIN_ENDGAME_WIDE = 400;

// Extensions in quarter plies: a check is worth a ply, the other reasons
// three quarters; together they never pass one ply.
static constexpr int32_t EXTEND_CHECK = 4;
static constexpr int32_t EXTEND_MATE_THREAT = 3;
static constexpr int32_t EXTEND_PROMOTION = 3;
static constexpr int32_t EXTEND_PAWN_SEVENTH = 3;
static constexpr int32_t EXTEND_SINGLE_REPLY = 3;
static constexpr int32_t EXTEND_PAWN_ENDING = 4;
static constexpr int32_t EXTEND_MAX = 4;

// ---- Steps ------------------------------------------------------------------

// Passes the move to the opponent, searches the reduced null-window reply
// and takes the pass back; returns the score from this node's view.
static int32_t null_move_search(int32_t depth, int32_t beta) {
    const PlyRecord& rec = PlyStack[search_ply];
    // The reply's list starts where this node's would: it has none yet.
    PlyStack[search_ply + 1].first_move = rec.first_move;
    make_null_move();
    const int32_t R = rec.piece_count[board.side] > NULL_MIN_PIECES ? NULL_REDUCTION_PIECES : NULL_REDUCTION;
    const int32_t v = -search(depth - R, -beta, -beta + 1, 0);
    unmake_null_move();
    return v;
}

// Whether a move without a capture or a promotion has a reason for an
// extension: a check, a mate threat, a single reply, a pawn to its seventh
// rank. The futility test judges quiet moves by it before making them, and
// extension_of, which counts the same reasons, is checked against it.
static inline bool quiet_move_extends(Move m, int32_t mover, bool check, bool mate_threat, bool single_reply) {
    return check || mate_threat || single_reply || ((m & MOVE_PAWN) && relative_rank(mover, move_to(m)) == 6);
}

// The extension of a legal move just made, in quarter plies, counting each
// reason that applies.
static int32_t extension_of(Move m, bool check, bool mate_threat, bool single_reply, const PlyRecord& rec) {
    int32_t extension = 0;
    if (check) {
        extension = EXTEND_CHECK;
        stat_check++;
    }
    if (mate_threat) {
        extension += EXTEND_MATE_THREAT;
        stat_mt++;
    }
    if (m & MOVE_PROMO_Q) {
        extension += EXTEND_PROMOTION;
        stat_prom++;
    }
    // The move was made, so the mover is the side not to move now.
    if ((m & MOVE_PAWN) && relative_rank(board.xside, move_to(m)) == 6) {
        extension += EXTEND_PAWN_SEVENTH;
        stat_p7++;
    }
    if (single_reply) {
        extension += EXTEND_SINGLE_REPLY;
        stat_single++;
    }
    // The capture of the last piece leaves a pawn ending: worth a ply. The
    // material is the child's, whose ply the move has opened.
    if (PlyStack[search_ply].material < MATERIAL_ENDGAME && (m & MOVE_CAPTURE) &&
        rec.piece_count[WHITE] + rec.piece_count[BLACK] == 1 && PieceValue[rec.captured & 15] > PieceValue[PAWN]) {
        extension += EXTEND_PAWN_ENDING;
        stat_simple++;
    }
    VORPENT_CHECK((m & (MOVE_CAPTURE | MOVE_PROMO)) ||
                  (extension > 0) == quiet_move_extends(m, board.xside, check, mate_threat, single_reply));
    return extension < EXTEND_MAX ? extension : EXTEND_MAX;
}

// A quiet move cut off: it becomes a killer of this ply and earns history.
static void reward_quiet_cutoff(PlyRecord& rec, Move m, int32_t v, int32_t depth) {
    if (v > MATE_KILLER_SCORE) {
        rec.mate_killer = m;
    } else {
        rec.killer2 = rec.killer1;
        rec.killer1 = m;
    }
    uint32_t& hist = HistoryTable[board.side][move_from(m)][move_to(m)];
    hist += static_cast<uint32_t>(depth);
    if (hist > max_hist) max_hist = hist;
}

int32_t search(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok) {
    // The line below this node starts empty, however the node returns: a
    // parent must never copy a row that an earlier sibling left here.
    const int32_t p = search_ply;
    PvLength[p] = p;

    // Poll the clock and the input; unwind at once after an abort.
    poll_search();
    if (abort_search) return 0;

    // A repetition since the last capture or pawn move is a draw, and so is
    // the end of the fifty-move count where the rule is kept.
    if (int32_t draw; is_rule_draw(draw)) return draw;

    // At the horizon, or too deep for the stacks, resolve captures only.
    if (depth < ONE_PLY || p > SEARCH_MAX_PLY) return quiesce(alpha, beta);
    node_count++;
    if (p > sel_depth) sel_depth = p;
    VORPENT_CHECK(board_is_ok() && ply_material_is_ok());

    // Probe the transposition table: a hash move always, a cut-off when the
    // entry is deep enough and its bound decides the window.
    Move hash_move = 0;
    const HashProbe h = probe_hash();
    if (h.hit) {
        if (h.bound == BOUND_UPPER && h.stored_score < beta) null_ok = 0;
        hash_move = h.move;
        if (h.depth >= depth) {
            if (h.bound == BOUND_EXACT) return h.score;
            if (h.bound == BOUND_LOWER && h.score >= beta) return h.score;
            if (h.bound == BOUND_UPPER && h.score <= alpha) return h.score;
        }
    }

    // Evaluate: the score, this ply's attack maps and its piece counts.
    const int32_t e = evaluate();
    const int32_t side = board.side;
    PlyRecord& rec = PlyStack[p];
    const bool in_check = node_in_check(p);
    const bool pv_node = beta - alpha > 1;
    bool single_reply = false, mate_threat = false;

    // Generate the moves, after the forward pruning that may spare it.
    if (in_check) {
        generate_evasions(maps_at(p)[board.xside]);
        single_reply = PlyStack[p + 1].first_move - rec.first_move == 1;
    } else if (!null_ok || rec.piece_count[side] == 0 || e < beta) {
        generate_moves();
    } else if (depth > ONE_PLY) {
        // Null move: if passing still holds beta, so will a real move.
        const int32_t v = null_move_search(depth, beta);
        if (v >= beta) return v;
        mate_threat = v < -MATE_SCORE;
        generate_moves();
    } else {
        // Threat cut-off, one ply left: a quiet node that stays above beta
        // even after losing everything it leaves hanging is not worth a move loop.
        if (!pv_node && rec.extension == 0 && rec.material > MATERIAL_ENDGAME &&
            e - hanging_value(side) >= beta)
            return beta;
        generate_moves();
    }

    // Internal iterative deepening finds a hash move for a PV node without
    // one; otherwise futility pruning is set up for shallow non-PV nodes.
    bool futility = false;
    int32_t futility_margin = 0;
    if (hash_move == 0 && depth >= IID_MIN_DEPTH && pv_node) {
        iid_cnt++;
        MoveSlot* const first = rec.first_move;
        const bool had_moves = PlyStack[p + 1].first_move != first;
        if (search(depth - IID_REDUCTION, alpha, beta, 1) <= alpha)
            search(depth - IID_REDUCTION, -SCORE_INF, beta, 1);
        // A null move that cut off inside those searches left this ply's list
        // empty; the node is not in check then (no null move is tried in
        // check), so the full list is generated again.
        if (had_moves && PlyStack[p + 1].first_move == first) {
            iid_list_refills++;
            generate_moves();
        }
        hash_move = PvTable[p][p];
    } else if (depth < FUTILITY_MAX_DEPTH && !in_check && !pv_node) {
        futility = true;
        const bool wide = depth >= FUTILITY_WIDE_DEPTH;
        if (rec.material >= MATERIAL_ENDGAME)
            futility_margin = wide ? FUTILITY_MARGIN_WIDE : FUTILITY_MARGIN;
        else
            futility_margin = wide ? FUTILITY_MARGIN_ENDGAME_WIDE : FUTILITY_MARGIN_ENDGAME;
    }

    // Order the moves: one scoring pass, then best-first picks.
    score_moves(hash_move);

    // The move loop.
    int32_t legal = 0, best = -SCORE_INF, bound = BOUND_UPPER;
    Move best_move = 0;
    for (Move m = pick_move(); m; m = pick_move()) {
        // A quiet move far below alpha with no reason for an extension would
        // be made only to be counted if legal and skipped by futility: its
        // legality is judged without making it.
        const bool check = gives_check(m) != 0;
        if (futility && !(m & (MOVE_CAPTURE | MOVE_PROMO | MOVE_CASTLE)) && alpha - futility_margin > e &&
            !quiet_move_extends(m, side, check, mate_threat, single_reply)) {
            if (!quiet_move_exposes_king(m)) {
                legal++;
                rec.extension = 0;
                PlyStack[p + 1].extension = 0;
            }
            continue;
        }

        // Make the move; drop it if it leaves the own king attacked.
        make_move(m);
        prefetch_hash();
        if (king_attacked_after(m, in_check)) {
            unmake_move(m);
            continue;
        }
        legal++;

        // Extend it; both plies keep the extension for the threat cut-off.
        const int32_t extension = extension_of(m, check, mate_threat, single_reply, rec);
        rec.extension = extension;
        PlyStack[p + 1].extension = extension;

        // Futility: a quiet unextended move far below alpha is skipped (it
        // still counts as legal). Only castlings get here: the other such
        // moves were judged above without being made.
        if (futility && extension == 0 && !(m & (MOVE_CAPTURE | MOVE_PROMO)) && alpha - futility_margin > e) {
            unmake_move(m);
            continue;
        }

        // Search the child, take the move back; an aborted search unwinds.
        const int32_t v = search_child(depth + extension - ONE_PLY, alpha, beta, legal == 1);
        unmake_move(m);
        if (abort_search) return best;

        // A better move: raise alpha, or cut off at beta.
        if (v > best) {
            best = v;
            best_move = m;
            if (v > alpha) {
                alpha = v;
                update_pv(p, m);
                if (v < beta) {
                    bound = BOUND_EXACT;
                    continue;
                }
                if (!(m & MOVE_CAPTURE)) reward_quiet_cutoff(rec, m, v, depth);
                store_hash(BOUND_LOWER, v, m, depth);
                return v;
            }
        }
    }

    // Mate or stalemate is not stored; every other result is.
    if (legal == 0) return in_check ? p - SCORE_INF : 0;
    store_hash(bound, best, bound == BOUND_UPPER ? 0 : best_move, depth);
    return best;
}

}  // namespace vorpent
