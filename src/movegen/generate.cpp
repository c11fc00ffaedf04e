// Generation of all pseudo-legal moves in their fixed order: king, castling,
// pawns, knights, bishops, rooks, queens. The order decides the search's
// tie-breaks, perft's walk and the console's listing.
#include "movegen/movegen.h"
#include "movegen/gen_common.h"

namespace vorpent {

// The squares between the king and the rook of each castling, as occupancy
// bits: one test tells they are empty.
struct CastlingGaps {
    uint64_t v[4];
};
constexpr CastlingGaps make_castling_gaps() {
    CastlingGaps g{};
    for (int32_t i = 0; i < 4; i++) {
        const Castling& c = Castlings[i];
        const int32_t step = c.rook_from > c.king_from ? 1 : -1;
        for (Square s = c.king_from + step; s != c.rook_from; s += step) g.v[i] |= square_bit(s);
    }
    return g;
}
constexpr CastlingGaps CastlingGap = make_castling_gaps();

// Castling needs its king and rook at home as well as the right, so that a
// FEN that grants a right without the pieces never yields a castling move.
// Each castling is known when this is compiled: its squares are constants.
template <int32_t I>
static inline MoveSlot* gen_castling(MoveSlot* out) {
    constexpr Castling c = Castlings[I];
    const uint8_t* sq = board.squares;
    const int32_t enemy = c.king >> 3 ^ 1;
    if ((board.castle & c.right) && sq[c.king_from] == c.king && sq[c.rook_from] == c.rook &&
        !(board.occupied & CastlingGap.v[I]) && !square_attacked(enemy, c.king_from) &&
        !square_attacked(enemy, c.rook_to))
        (out++)->move = move_code(c.king_from, c.king_to, MOVE_CASTLE);
    return out;
}

// Chess960 castling, from the rules read at set-up: the king and the rook
// may start anywhere on the first rank. Every square the king stands on,
// crosses or lands on is tested here, both pieces still home. The rook may
// shield one of them from an attacker beyond it on the rank (king f1, rook
// b1, an enemy queen on a1); with the rook gone, that attacker reaches the
// king's target, and the legality test after the move rejects it. The king
// shields none: an attack from behind it meets its own square first.
static MoveSlot* gen_chess960_castling(MoveSlot* out, int32_t side) {
    const uint8_t* sq = board.squares;
    const int32_t enemy = side ^ 1;
    for (int32_t i = side * 2; i < side * 2 + 2; i++) {
        const Castling& c = castle_rules.castling[i];
        if (!(board.castle & castle_rules.usable & c.right) || sq[c.king_from] != c.king ||
            sq[c.rook_from] != c.rook || (board.occupied & castle_rules.must_be_empty[i]))
            continue;
        const int32_t step = c.king_to < c.king_from ? -1 : 1;
        bool safe = true;
        for (Square s = c.king_from;; s += step) {
            if (square_attacked(enemy, s)) {
                safe = false;
                break;
            }
            if (s == c.king_to) break;
        }
        if (safe) (out++)->move = move_code(c.king_from, c.rook_from, MOVE_CASTLE);
    }
    return out;
}

int32_t generate_moves() {
    const uint8_t* sq = board.squares;
    const int32_t S = board.side, E = board.xside, own = S * 8;
    MoveSlot* out = stack.plies[stack.ply].first_move;

    // King.
    const Square K = king_square(S);
    const uint8_t* const at_king = sq + K;
    const Move from_king = move_code(K, K);
#pragma GCC unroll 8
    for (int32_t i = 0; i < 8; i++) out = step_to(out, from_king, at_king, KingSteps[i], E);

    // Castling.
    if (board.castle) {
        if (castle_rules.chess960)
            out = gen_chess960_castling(out, S);
        else if (S == WHITE)
            out = gen_castling<1>(gen_castling<0>(out));
        else
            out = gen_castling<3>(gen_castling<2>(out));
    }

    // Pawns.
    const int32_t* ps = PieceSteps[own + PAWN];
    for (Square p = list_first(own + PAWN); p < LIST_END; p = list_next(p)) {
        for (int32_t i = 0; i < 2; i++) {
            const Square t = p + ps[i];
            if ((sq[t] >> 3) == E) {
                if (relative_rank(S, t) >= 7)
                    out = emit_promotions(out, move_code(p, t, MOVE_PAWN | MOVE_CAPTURE));
                else
                    (out++)->move = move_code(p, t, MOVE_PAWN | MOVE_CAPTURE);
            } else if (t == board.ep && ep_capture_ok(t)) {
                (out++)->move = move_code(p, t, MOVE_PAWN | MOVE_CAPTURE | MOVE_EP);
            }
        }
        const Square u = p + ps[2];
        if (sq[u] == EMPTY) {
            if (relative_rank(S, p) == 6) {
                out = emit_promotions(out, move_code(p, u, MOVE_PAWN));
            } else {
                (out++)->move = move_code(p, u, MOVE_PAWN);
                if (relative_rank(S, p) == 1 && sq[u + ps[2]] == EMPTY)
                    (out++)->move = move_code(p, u + ps[2], MOVE_PAWN);
            }
        }
    }

    // Knights.
    for (Square n = list_first(own + KNIGHT); n < LIST_END; n = list_next(n)) {
        const uint8_t* const at = sq + n;
        const Move from_knight = move_code(n, n);
#pragma GCC unroll 8
        for (int32_t i = 0; i < 8; i++) out = step_to(out, from_knight, at, KnightSteps[i], E);
    }

    // Sliders.
    out = gen_slider_moves(out, own + BISHOP, BishopSteps, E);
    out = gen_slider_moves(out, own + ROOK, RookSteps, E);
    out = gen_slider_moves(out, own + QUEEN, QueenSteps, E);

    // The next ply's list starts behind this one.
    stack.plies[stack.ply + 1].first_move = out;
    return 0;
}

}  // namespace vorpent
