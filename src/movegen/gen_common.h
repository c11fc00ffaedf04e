// Pieces shared by the three generators.
#pragma once
#include <cstddef>

#include "board/debug_checks.h"
#include "board/rays.h"
#include "movegen/movegen.h"

namespace vorpent {

// The pieces that step (king, knights) read their targets through a pointer
// to their own square, each step an offset in the instruction instead of a
// square index formed and widened anew, and code their moves from one code
// of the square to itself: a target on the board lies in 0..127, so adding
// the step to that code adds it to the target's byte alone.
inline Move step_move(Move to_itself, int32_t step) {
    const Move m = to_itself + static_cast<Move>(step);
    VORPENT_CHECK(m == move_code(move_from(to_itself), move_from(to_itself) + step, to_itself & ~Move{0xffff}));
    return m;
}

// The move of a king or knight, `at` pointing to its square, to the square
// `step` away: quiet onto an empty square, a capture onto one of `enemy`'s
// pieces, none onto its own or off the board.
inline MoveSlot* step_to(MoveSlot* out, Move to_itself, const uint8_t* at, int32_t step, int32_t enemy) {
    const int32_t target = at[step];
    if (target == EMPTY)
        (out++)->move = step_move(to_itself, step);
    else if ((target >> 3) == enemy)
        (out++)->move = step_move(to_itself | MOVE_CAPTURE, step);
    return out;
}

// Four promotions in the order queen, knight, rook, bishop.
inline MoveSlot* emit_promotions(MoveSlot* out, Move base) {
    out[0].move = base | MOVE_PROMO_Q;
    out[1].move = base | MOVE_PROMO_N;
    out[2].move = base | MOVE_PROMO_R;
    out[3].move = base | MOVE_PROMO_B;
    return out + 4;
}

// The en-passant square t (already known to equal board.ep) can be taken:
// it lies on the right rank, is empty, and the enemy pawn that stepped past
// it stands behind it. A FEN may name any square; legal play always passes.
inline bool ep_capture_ok(Square t) {
    const uint8_t* sq = board.squares;
    if (board.side == WHITE) return rank_of(t) == 5 && on_board(t) && sq[t] == EMPTY && sq[ep_victim_square(t)] == BPAWN;
    return rank_of(t) == 2 && on_board(t) && sq[t] == EMPTY && sq[ep_victim_square(t)] == WPAWN;
}

// Quiet moves and captures of every slider of one code, direction by
// direction, nearest square first; the directions unrolled. Both slider
// generators are inlined at each call, where their steps are constants:
// g++ does so unasked, clang for the browser build only when told.
template <size_t N>
[[gnu::always_inline]] inline MoveSlot* gen_slider_moves(MoveSlot* out, int32_t code, const int32_t (&steps)[N],
                                                         int32_t enemy) {
    const uint8_t* sq = board.squares;
    for (Square b = list_first(code); b < LIST_END; b = list_next(b)) {
#pragma GCC unroll 8
        for (size_t i = 0; i < N - 1; i++) {
            const int32_t d = steps[i];
            Square t = b + d;
            while (sq[t] == EMPTY) {
                (out++)->move = move_code(b, t);
                t += d;
            }
            if ((sq[t] >> 3) == enemy) (out++)->move = move_code(b, t, MOVE_CAPTURE);
        }
    }
    return out;
}

// Captures only of every slider of one code: the nearest piece along each
// direction, from the occupancy word; the directions unrolled.
template <size_t N>
[[gnu::always_inline]] inline MoveSlot* gen_slider_captures(MoveSlot* out, int32_t code, const int32_t (&steps)[N],
                                                            int32_t enemy) {
    const uint8_t* sq = board.squares;
    const uint64_t occupied = board.occupied;
    for (Square b = list_first(code); b < LIST_END; b = list_next(b)) {
#pragma GCC unroll 8
        for (size_t i = 0; i < N - 1; i++) {
            const Square t = nearest_piece_by_step(steps[i], b, occupied);
            if ((sq[t] >> 3) == enemy) (out++)->move = move_code(b, t, MOVE_CAPTURE);
        }
    }
    return out;
}

}  // namespace vorpent
