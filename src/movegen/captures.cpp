// Generation of the quiescence search's moves: captures, en-passant captures
// and queen promotions, with the pawns last.
#include "movegen/gen_common.h"
#include "movegen/movegen.h"

namespace vorpent {

int32_t generate_captures() {
    const uint8_t* sq = board.squares;
    const int32_t S = board.side, E = board.xside, own = S * 8;
    MoveSlot* out = PlyStack[search_ply].first_move;

    // 1. King.
    const Square K = king_square(S);
    for (const int32_t* d = KingSteps; *d; d++)
        if ((sq[K + *d] >> 3) == E) (out++)->move = move_code(K, K + *d, MOVE_CAPTURE);

    // 2. Knights.
    for (int32_t n = list_first(own + KNIGHT); n < LIST_END; n = list_next(n))
        for (const int32_t* d = KnightSteps; *d; d++)
            if ((sq[n + *d] >> 3) == E) (out++)->move = move_code(n, n + *d, MOVE_CAPTURE);

    // 3.-5. Sliders.
    out = gen_slider_captures(out, own + BISHOP, BishopSteps, E);
    out = gen_slider_captures(out, own + ROOK, RookSteps, E);
    out = gen_slider_captures(out, own + QUEEN, QueenSteps, E);

    // 6. Pawns, last.
    const int32_t* ps = PieceSteps[own + PAWN];
    for (int32_t p = list_first(own + PAWN); p < LIST_END; p = list_next(p)) {
        const bool promotes = relative_rank(S, p) == 6;
        for (int32_t i = 0; i < 2; i++) {
            const Square t = p + ps[i];
            if ((sq[t] >> 3) == E)
                (out++)->move = move_code(p, t, MOVE_PAWN | MOVE_CAPTURE | (promotes ? MOVE_PROMO_Q : 0));
            else if (t == board.ep && ep_capture_ok(t))
                (out++)->move = move_code(p, t, MOVE_PAWN | MOVE_CAPTURE | MOVE_EP);
        }
        if (promotes && sq[p + ps[2]] == EMPTY) (out++)->move = move_code(p, p + ps[2], MOVE_PAWN | MOVE_PROMO_Q);
    }

    // 7.
    PlyStack[search_ply + 1].first_move = out;
    return 0;
}

}  // namespace vorpent
