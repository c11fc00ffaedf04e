// The principal-variation alpha-beta search of every node below the root,
// in quarter plies, with null move and mate threats, the depth-one threat
// cut-off, internal iterative deepening, futility pruning and six extensions.
#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/search.h"

namespace vorpent {

int32_t iid_list_refills;

static constexpr int32_t MATE_KILLER_SCORE = 32667;  // cut-offs above this are mates
static constexpr int32_t MATE_THREAT_SCORE = -32567; // a null move that loses this badly faces mate

// Passes the move to the opponent, searches the reduced null-window reply
// and takes the pass back; returns the score from this node's view.
static int32_t null_move_search(int32_t depth, int32_t beta) {
    const int32_t p = search_ply;
    PlyRecord& rec = PlyStack[p];
    rec.saved_ep = board.ep;
    rec.saved_castle = board.castle;
    rec.saved_fifty = board.fifty;
    rec.saved_key = board.key;
    rec.captured = 0;
    PlyStack[p + 1].first_move = rec.first_move;
    PlyStack[p + 1].material = rec.material;

    board.ep = NO_EP;
    board.key ^= ZobristSide;
    board.fifty++;
    search_ply = p + 1;
    board.side ^= 1;
    board.xside ^= 1;
    board.ply++;
    GameHistory[board.ply] = {0, board.key};

    const int32_t R = rec.piece_count[board.side] > 2 ? 14 : 12;
    const int32_t v = -search(depth - R, -beta, -beta + 1, 0);

    search_ply = p;
    board.side ^= 1;
    board.xside ^= 1;
    board.ply--;
    board.ep = rec.saved_ep;
    board.castle = rec.saved_castle;
    board.fifty = rec.saved_fifty;
    board.key = rec.saved_key;
    return v;
}

int32_t search(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok) {
    if ((node_count & POLL_MASK) == 0) check_time();
    if (abort_search) return 0;
    if (is_repetition()) return 0;
    const int32_t p = search_ply;
    if (depth < ONE_PLY || p > SEARCH_MAX_PLY) return quiesce(alpha, beta);
    node_count++;
    PvLength[p] = p;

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

    const int32_t e = evaluate();
    const int32_t side = board.side;
    PlyRecord& rec = PlyStack[p];
    const bool in_check = current_maps[board.xside][king_square(side)] != 0;
    const bool pv_node = beta - alpha > 1;
    bool single_reply = false, mate_threat = false;

    if (in_check) {
        generate_evasions();
        single_reply = PlyStack[p + 1].first_move - rec.first_move == 1;
    } else if (!null_ok || rec.piece_count[side] == 0 || e < beta) {
        generate_moves();
    } else if (depth > ONE_PLY) {
        const int32_t v = null_move_search(depth, beta);
        if (v >= beta) return v;
        mate_threat = v < MATE_THREAT_SCORE;
        select_maps(p);
        generate_moves();
    } else {
        // One ply left: a quiet node that stays above beta even after losing
        // everything it leaves hanging is not worth a move loop.
        if (!pv_node && rec.extension == 0 && rec.material > MATERIAL_ENDGAME &&
            e - hanging_value(side) >= beta)
            return beta;
        generate_moves();
    }

    bool futility = false;
    int32_t futility_margin = 0;
    if (hash_move == 0 && depth >= 12 && pv_node) {
        iid_cnt++;
        MoveSlot* const first = rec.first_move;
        const bool had_moves = PlyStack[p + 1].first_move != first;
        if (search(depth - 8, alpha, beta, 1) <= alpha) search(depth - 8, -SCORE_INF, beta, 1);
        // A null move that cut off inside those searches left this ply's list
        // empty; the node is not in check then (no null move is tried in
        // check), so the full list is generated again.
        if (had_moves && PlyStack[p + 1].first_move == first) {
            iid_list_refills++;
            generate_moves();
        }
        hash_move = PvTable[p][p];
        select_maps(p);
    } else if (depth < 12 && !in_check && !pv_node) {
        futility = true;
        if (rec.material >= MATERIAL_ENDGAME)
            futility_margin = depth < 8 ? 150 : 300;
        else
            futility_margin = depth < 8 ? 200 : 400;
    }

    score_moves(hash_move);

    int32_t legal = 0, best = -SCORE_INF, bound = BOUND_UPPER;
    Move best_move = 0;
    for (Move m = pick_move(); m; m = pick_move()) {
        const int32_t check = gives_check(m);
        make_move(m);
        if (square_attacked(board.side, king_square(board.xside))) {
            unmake_move(m);
            continue;
        }
        legal++;

        int32_t extension = 0;
        if (check) {
            extension = 4;
            stat_check++;
        }
        if (mate_threat) {
            extension += 3;
            stat_mt++;
        }
        if (m & MOVE_PROMO_Q) {
            extension += 3;
            stat_prom++;
        }
        if ((m & MOVE_PAWN) && relative_rank(side, move_to(m)) == 6) {
            extension += 3;
            stat_p7++;
        }
        if (single_reply) {
            extension += 3;
            stat_single++;
        }
        // The capture of the last piece leaves a pawn ending: worth a ply.
        if (PlyStack[p + 1].material < MATERIAL_ENDGAME && (m & MOVE_CAPTURE) &&
            rec.piece_count[WHITE] + rec.piece_count[BLACK] == 1 && PieceValue[rec.captured & 15] > 100) {
            extension += 4;
            stat_simple++;
        }
        if (extension > 4) extension = 4;
        rec.extension = extension;
        PlyStack[p + 1].extension = extension;

        if (futility && extension == 0 && !(m & (MOVE_CAPTURE | MOVE_PROMO)) && alpha - futility_margin > e) {
            unmake_move(m);
            continue;
        }

        const int32_t d = depth + extension - ONE_PLY;
        int32_t v;
        if (legal == 1) {
            v = -search(d, -beta, -alpha, 1);
        } else {
            v = -search(d, -alpha - 1, -alpha, 1);
            if (v > alpha && v < beta) v = -search(d, -beta, -alpha, 1);
        }
        unmake_move(m);
        if (abort_search) return best;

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
                if (!(m & MOVE_CAPTURE)) {
                    if (v > MATE_KILLER_SCORE) {
                        rec.mate_killer = m;
                    } else {
                        rec.killer2 = rec.killer1;
                        rec.killer1 = m;
                    }
                    uint32_t& hist = HistoryTable[side][move_from(m)][move_to(m)];
                    hist += static_cast<uint32_t>(depth);
                    if (hist > max_hist) max_hist = hist;
                }
                store_hash(BOUND_LOWER, v, m, depth);
                return v;
            }
        }
    }

    if (legal == 0) return in_check ? p - SCORE_INF : 0;
    store_hash(bound, best, bound == BOUND_UPPER ? 0 : best_move, depth);
    return best;
}

}  // namespace vorpent
