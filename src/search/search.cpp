// The principal-variation alpha-beta search of every node below the root,
// in quarter plies, with null move and mate threats, the depth-one threat
// cut-off, internal iterative deepening, futility pruning and six extensions.
// Beside helper threads the same node runs as a second copy of itself, which
// leaves for later the moves whose child another thread is searching.
#include "eval/eval.h"
#include "movegen/movegen.h"
#include "search/hash.h"
#include "search/limits.h"
#include "search/ordering.h"
#include "search/poll.h"
#include "search/scores.h"
#include "search/search.h"
#include "search/threads.h"

namespace vorpent {

constinit PER_THREAD SearchTables tables{};
constinit PER_THREAD SearchStats stats{};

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

// Moves whose child another thread is searching wait, at nodes of this
// depth or more (nearer the leaves a child is searched in less time than a
// deferral saves), at most this many per node.
static constexpr int32_t DEFER_MIN_DEPTH = 12;
static constexpr int32_t MAX_DEFERRED = 32;

// ---- Steps ------------------------------------------------------------------

// The node of one thread's search, and of a search with helpers beside it;
// each recurses into itself (search() picks one at the root).
static int32_t search_plain(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok);
static int32_t search_threaded(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok);
template <bool Threaded>
constexpr NodeSearch NodeOf = Threaded ? search_threaded : search_plain;

// Passes the move to the opponent, searches the reduced null-window reply
// and takes the pass back; returns the score from this node's view.
template <bool Threaded>
static int32_t null_move_search(int32_t depth, int32_t beta) {
    const PlyRecord& rec = stack.plies[stack.ply];
    // The reply's list starts where this node's would: it has none yet.
    stack.plies[stack.ply + 1].first_move = rec.first_move;
    make_null_move();
    const int32_t R = rec.piece_count[board.side] > NULL_MIN_PIECES ? NULL_REDUCTION_PIECES : NULL_REDUCTION;
    const int32_t v = -NodeOf<Threaded>(depth - R, -beta, -beta + 1, 0);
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
// Inlined by force: both kinds of node use it, and a call costs the search
// of one thread 10 instructions a node.
[[gnu::always_inline]] static inline int32_t extension_of(Move m, bool check, bool mate_threat, bool single_reply,
                                                          const PlyRecord& rec) {
    int32_t extension = 0;
    if (check) {
        extension = EXTEND_CHECK;
        stats.check++;
    }
    if (mate_threat) {
        extension += EXTEND_MATE_THREAT;
        stats.mt++;
    }
    if (m & MOVE_PROMO_Q) {
        extension += EXTEND_PROMOTION;
        stats.prom++;
    }
    // The move was made, so the mover is the side not to move now.
    if ((m & MOVE_PAWN) && relative_rank(board.xside, move_to(m)) == 6) {
        extension += EXTEND_PAWN_SEVENTH;
        stats.p7++;
    }
    if (single_reply) {
        extension += EXTEND_SINGLE_REPLY;
        stats.single++;
    }
    // The capture of the last piece leaves a pawn ending: worth a ply. The
    // material is the child's, whose ply the move has opened.
    if (stack.plies[stack.ply].material < MATERIAL_ENDGAME && (m & MOVE_CAPTURE) &&
        rec.piece_count[WHITE] + rec.piece_count[BLACK] == 1 && PieceValue[rec.captured & 15] > PieceValue[PAWN]) {
        extension += EXTEND_PAWN_ENDING;
        stats.simple++;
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
    uint32_t& hist = tables.history[board.side][move_from(m)][move_to(m)];
    hist += static_cast<uint32_t>(depth);
    if (hist > tables.max_hist) tables.max_hist = hist;
}

// ---- The node ---------------------------------------------------------------
// search_node() runs these steps in order, and the compiler inlines each
// into it; what several of them share lives in the node's record, not in
// globals.

namespace {
struct Node {
    int32_t depth, alpha, beta, null_ok;
    int32_t p;       // the node's ply
    PlyRecord& rec;  // and its record
    Move hash_move = 0;
    int32_t e = 0;  // the static score
    int32_t side = 0;
    bool in_check = false, pv_node = false;
    // Reasons for an extension that hold for every move of the node.
    bool single_reply = false, mate_threat = false;
    // Quiet moves that cannot lift e to alpha plus the margin are skipped.
    bool futility = false;
    int32_t futility_margin = 0;
};
}  // namespace

// Whether the node ends before its hash probe, with its score: after an
// abort, at a draw by rule, or at the horizon.
static inline bool ends_before_probe(const Node& n, int32_t& score) {
    // The line below this node starts empty, however the node returns: a
    // parent must never copy a row that an earlier sibling left here.
    tables.pv_length[n.p] = n.p;

    // Poll the clock and the input; unwind at once after an abort.
    poll_search();
    if (abort_search) {
        score = 0;
        return true;
    }

    // A repetition since the last capture or pawn move is a draw, and so is
    // the end of the fifty-move count where the rule is kept.
    if (is_rule_draw(score)) return true;

    // At the horizon, or too deep for the stacks, resolve captures only.
    if (n.depth < ONE_PLY || n.p > SEARCH_MAX_PLY) {
        score = quiesce(n.alpha, n.beta);
        return true;
    }
    counters.nodes++;
    if (n.p > stats.sel_depth) stats.sel_depth = n.p;
    VORPENT_CHECK(board_is_ok() && ply_material_is_ok());
    return false;
}

// Probe the transposition table: a hash move always, a cut-off when the
// entry is deep enough and its bound decides the window.
static inline bool hash_cutoff(Node& n, int32_t& score) {
    const HashProbe h = probe_hash();
    if (h.hit) {
        if (h.bound == BOUND_UPPER && h.stored_score < n.beta) n.null_ok = 0;
        n.hash_move = h.move;
        if (h.depth >= n.depth) {
            score = h.score;
            if (h.bound == BOUND_EXACT) return true;
            if (h.bound == BOUND_LOWER && h.score >= n.beta) return true;
            if (h.bound == BOUND_UPPER && h.score <= n.alpha) return true;
        }
    }
    return false;
}

// Evaluate: the score, this ply's attack maps and its piece counts.
static inline void evaluate_node(Node& n) {
    n.e = evaluate();
    n.side = board.side;
    n.in_check = node_in_check(n.p);
    n.pv_node = n.beta - n.alpha > 1;
}

// Generate the moves, after the forward pruning that may spare it; whether
// that pruning ends the node, with its score.
template <bool Threaded>
static inline bool prune_or_generate(Node& n, int32_t& score) {
    if (n.in_check) {
        generate_evasions(maps_at(n.p)[board.xside]);
        n.single_reply = stack.plies[n.p + 1].first_move - n.rec.first_move == 1;
    } else if (!n.null_ok || n.rec.piece_count[n.side] == 0 || n.e < n.beta) {
        generate_moves();
    } else if (n.depth > ONE_PLY) {
        // Null move: if passing still holds beta, so will a real move.
        const int32_t v = null_move_search<Threaded>(n.depth, n.beta);
        if (v >= n.beta) {
            score = v;
            return true;
        }
        n.mate_threat = v < -MATE_SCORE;
        generate_moves();
    } else {
        // Threat cut-off, one ply left: a quiet node that stays above beta
        // even after losing everything it leaves hanging is not worth a move loop.
        if (!n.pv_node && n.rec.extension == 0 && n.rec.material > MATERIAL_ENDGAME &&
            n.e - hanging_value(n.side) >= n.beta) {
            score = n.beta;
            return true;
        }
        generate_moves();
    }
    return false;
}

// Internal iterative deepening: a PV node without a hash move searches
// itself shallower; the move that search found is the hash move.
template <bool Threaded>
static inline Move deepen_for_hash_move(const Node& n) {
    stats.iid++;
    MoveSlot* const first = n.rec.first_move;
    const bool had_moves = stack.plies[n.p + 1].first_move != first;
    if (NodeOf<Threaded>(n.depth - IID_REDUCTION, n.alpha, n.beta, 1) <= n.alpha)
        NodeOf<Threaded>(n.depth - IID_REDUCTION, -SCORE_INF, n.beta, 1);
    // A null move that cut off inside those searches left this ply's list
    // empty; the node is not in check then (no null move is tried in
    // check), so the full list is generated again.
    if (had_moves && stack.plies[n.p + 1].first_move == first) {
        stats.iid_list_refills++;
        generate_moves();
    }
    return tables.pv[n.p][n.p];
}

// Futility pruning for a shallow non-PV node: its margin.
static inline void set_up_futility(Node& n) {
    n.futility = true;
    const bool wide = n.depth >= FUTILITY_WIDE_DEPTH;
    if (n.rec.material >= MATERIAL_ENDGAME)
        n.futility_margin = wide ? FUTILITY_MARGIN_WIDE : FUTILITY_MARGIN;
    else
        n.futility_margin = wide ? FUTILITY_MARGIN_ENDGAME_WIDE : FUTILITY_MARGIN_ENDGAME;
}

// A quiet move far below alpha with no reason for an extension would be
// made only to be counted if legal and skipped by futility: its legality is
// judged without making it.
static inline bool futile_unmade(const Node& n, Move m, bool check) {
    return n.futility && !(m & (MOVE_CAPTURE | MOVE_PROMO | MOVE_CASTLE)) && n.alpha - n.futility_margin > n.e &&
           !quiet_move_extends(m, n.side, check, n.mate_threat, n.single_reply);
}

// The move loop, and the node's score once it has run. With helpers
// searching (Threaded), a move after the first whose child another thread
// is searching waits at the end of the list, up to MAX_DEFERRED of them;
// the loop comes back to them once the other moves are searched.
template <bool Threaded>
static inline int32_t search_moves(Node& n) {
    PlyRecord& rec = n.rec;
    const int32_t p = n.p;
    int32_t legal = 0, best = -SCORE_INF, bound = BOUND_UPPER;
    Move best_move = 0;
    [[maybe_unused]] Move deferred[MAX_DEFERRED];
    [[maybe_unused]] int32_t deferred_count = 0, deferred_next = 0;
    for (Move m = pick_move();; m = Threaded && deferred_next > 0 ? 0 : pick_move()) {
        // A deferred move comes back with its legality and count known.
        bool again = false;
        if (!m) {
            if constexpr (Threaded) {
                if (deferred_next == deferred_count) break;
                m = deferred[deferred_next++];
                again = true;
            } else {
                break;
            }
        }
        const bool check = gives_check(m) != 0;
        if (!again && futile_unmade(n, m, check)) {
            if (!quiet_move_exposes_king(m)) {
                legal++;
                rec.extension = 0;
                stack.plies[p + 1].extension = 0;
            }
            continue;
        }

        // Make the move; drop it if it leaves the own king attacked.
        make_move(m);
        prefetch_hash();
        if (!again && king_attacked_after(m, n.in_check)) {
            unmake_move(m);
            continue;
        }
        if (!again) legal++;
        VORPENT_CHECK(!again || !king_attacked_after(m, n.in_check));

        // Extend it; both plies keep the extension for the threat cut-off.
        const int32_t extension = extension_of(m, check, n.mate_threat, n.single_reply, rec);
        rec.extension = extension;
        stack.plies[p + 1].extension = extension;

        // Futility: a quiet unextended move far below alpha is skipped (it
        // still counts as legal). Only castlings get here: the other such
        // moves were judged above without being made.
        if (n.futility && extension == 0 && !(m & (MOVE_CAPTURE | MOVE_PROMO)) && n.alpha - n.futility_margin > n.e) {
            unmake_move(m);
            continue;
        }

        // Search the child, take the move back; an aborted search unwinds.
        int32_t v;
        if constexpr (Threaded) {
            const HashKey child = board.key;
            const bool shared = legal > 1 && n.depth >= DEFER_MIN_DEPTH;
            if (shared && !again && deferred_count < MAX_DEFERRED && busy_elsewhere(child)) {
                unmake_move(m);
                deferred[deferred_count++] = m;
                continue;
            }
            if (shared) mark_busy(child);
            v = search_child<NodeOf<Threaded>>(n.depth + extension - ONE_PLY, n.alpha, n.beta, legal == 1);
            if (shared) clear_busy(child);
        } else {
            v = search_child<NodeOf<Threaded>>(n.depth + extension - ONE_PLY, n.alpha, n.beta, legal == 1);
        }
        unmake_move(m);
        if (abort_search) return best;

        // A better move: raise alpha, or cut off at beta.
        if (v > best) {
            best = v;
            best_move = m;
            if (v > n.alpha) {
                n.alpha = v;
                update_pv(p, m);
                if (v < n.beta) {
                    bound = BOUND_EXACT;
                    continue;
                }
                if (!(m & MOVE_CAPTURE)) reward_quiet_cutoff(rec, m, v, n.depth);
                store_hash(BOUND_LOWER, v, m, n.depth);
                return v;
            }
        }
    }

    // Mate or stalemate is not stored; every other result is.
    if (legal == 0) return n.in_check ? p - SCORE_INF : 0;
    store_hash(bound, best, bound == BOUND_UPPER ? 0 : best_move, n.depth);
    return best;
}

// ---- The search -------------------------------------------------------------

template <bool Threaded>
[[gnu::always_inline]] static inline int32_t search_node(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok) {
    Node n{depth, alpha, beta, null_ok, stack.ply, stack.plies[stack.ply]};
    int32_t score = 0;
    if (ends_before_probe(n, score)) return score;
    if (hash_cutoff(n, score)) return score;
    evaluate_node(n);
    // The moves are generated unless forward pruning ends the node first.
    if (prune_or_generate<Threaded>(n, score)) return score;

    // Internal iterative deepening finds a hash move for a PV node without
    // one; otherwise futility pruning is set up for shallow non-PV nodes.
    if (n.hash_move == 0 && n.depth >= IID_MIN_DEPTH && n.pv_node)
        n.hash_move = deepen_for_hash_move<Threaded>(n);
    else if (n.depth < FUTILITY_MAX_DEPTH && !n.in_check && !n.pv_node)
        set_up_futility(n);

    // Order the moves: one scoring pass, then best-first picks.
    score_moves(n.hash_move);
    return search_moves<Threaded>(n);
}

static int32_t search_plain(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok) {
    return search_node<false>(depth, alpha, beta, null_ok);
}

static int32_t search_threaded(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok) {
    return search_node<true>(depth, alpha, beta, null_ok);
}

int32_t search(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok) {
    return limits.threads > 1 ? search_threaded(depth, alpha, beta, null_ok) : search_plain(depth, alpha, beta, null_ok);
}

}  // namespace vorpent
