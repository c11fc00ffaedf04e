// Generation of the quiescence search's moves: captures, en-passant captures
// and queen promotions, with the pawns last.
#include "movegen/gen_common.h"
#include "movegen/movegen.h"

namespace vorpent {

// Every piece type: king, knight, bishop, rook, queen and pawn.
constexpr uint32_t ALL_PIECE_TYPES = 0x7e;

int32_t generate_captures() { return generate_captures_of(ALL_PIECE_TYPES); }

// The list just generated for some types equals the one for all of them.
static bool same_as_all_types() {
    Move moves[MAX_MOVES_PER_PLY];
    const MoveSlot* first = stack.plies[stack.ply].first_move;
    const int64_t n = stack.plies[stack.ply + 1].first_move - first;
    for (int64_t i = 0; i < n; i++) moves[i] = first[i].move;
    generate_captures();
    if (stack.plies[stack.ply + 1].first_move - first != n) return false;
    for (int64_t i = 0; i < n; i++)
        if (first[i].move != moves[i]) return false;
    return true;
}

// A pawn of the side stands on its seventh rank: the rank's eight squares,
// which lie side by side, read as one word, one byte per square.
static bool pawn_on_seventh_rank(int32_t side) {
    const uint64_t rank = load_bytes(board.squares + (side == WHITE ? 0x60 : 0x10));
    return zero_bytes(rank ^ BYTE_LANES * static_cast<uint64_t>(side * 8 + PAWN)) != 0;
}

int32_t generate_captures_of(uint32_t types) {
    const uint8_t* sq = board.squares;
    const int32_t S = board.side, E = board.xside, own = S * 8;
    MoveSlot* out = stack.plies[stack.ply].first_move;

    // King.
    if (types & (1 << KING)) {
        const Square K = king_square(S);
        const uint8_t* const at = sq + K;
        const Move from_king = move_code(K, K, MOVE_CAPTURE);
#pragma GCC unroll 8
        for (int32_t i = 0; i < 8; i++)
            if ((at[KingSteps[i]] >> 3) == E) (out++)->move = step_move(from_king, KingSteps[i]);
    }

    // Knights.
    if (types & (1 << KNIGHT))
        for (Square n = list_first(own + KNIGHT); n < LIST_END; n = list_next(n)) {
            const uint8_t* const at = sq + n;
            const Move from_knight = move_code(n, n, MOVE_CAPTURE);
#pragma GCC unroll 8
            for (int32_t i = 0; i < 8; i++)
                if ((at[KnightSteps[i]] >> 3) == E) (out++)->move = step_move(from_knight, KnightSteps[i]);
        }

    // Sliders.
    if (types & (1 << BISHOP)) out = gen_slider_captures(out, own + BISHOP, BishopSteps, E);
    if (types & (1 << ROOK)) out = gen_slider_captures(out, own + ROOK, RookSteps, E);
    if (types & (1 << QUEEN)) out = gen_slider_captures(out, own + QUEEN, QueenSteps, E);

    // Pawns, last; without their captures only one on the seventh rank has
    // a move here, and mostly there is none.
    const int32_t* ps = PieceSteps[own + PAWN];
    const bool pawn_captures = (types & (1 << PAWN)) || board.ep != NO_EP;
    if (pawn_captures || pawn_on_seventh_rank(S)) {
        for (Square p = list_first(own + PAWN); p < LIST_END; p = list_next(p)) {
            const bool promotes = relative_rank(S, p) == 6;
            for (int32_t i = 0; i < 2 && pawn_captures; i++) {
                const Square t = p + ps[i];
                if ((sq[t] >> 3) == E)
                    (out++)->move = move_code(p, t, MOVE_PAWN | MOVE_CAPTURE | (promotes ? MOVE_PROMO_Q : 0));
                else if (t == board.ep && ep_capture_ok(t))
                    (out++)->move = move_code(p, t, MOVE_PAWN | MOVE_CAPTURE | MOVE_EP);
            }
            if (promotes && sq[p + ps[2]] == EMPTY)
                (out++)->move = move_code(p, p + ps[2], MOVE_PAWN | MOVE_PROMO_Q);
        }
    }

    // The next ply's list starts behind this one.
    stack.plies[stack.ply + 1].first_move = out;
    VORPENT_CHECK(types == ALL_PIECE_TYPES || same_as_all_types());
    return 0;
}

}  // namespace vorpent
