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
        if ((sq[K + *d] >> 3) == E) (out++)->move = static_cast<Move>(MOVE_CAPTURE | K << 8 | (K + *d));

    // 2. Knights.
    for (int32_t n = list_first(own + KNIGHT); n < LIST_END; n = list_next(n))
        for (const int32_t* d = KnightSteps; *d; d++)
            if ((sq[n + *d] >> 3) == E) (out++)->move = static_cast<Move>(MOVE_CAPTURE | n << 8 | (n + *d));

    // 3.-5. Sliders.
    out = gen_slider_captures(out, own + BISHOP, BishopSteps, E);
    out = gen_slider_captures(out, own + ROOK, RookSteps, E);
    out = gen_slider_captures(out, own + QUEEN, QueenSteps, E);

    // 6. Pawns, last.
    const int32_t* ps = PieceSteps[own + PAWN];
    for (int32_t p = list_first(own + PAWN); p < LIST_END; p = list_next(p)) {
        const Move from = static_cast<Move>(p << 8);
        const bool promotes = relative_rank(S, p) == 6;
        for (int32_t i = 0; i < 2; i++) {
            const Square t = p + ps[i];
            if ((sq[t] >> 3) == E)
                (out++)->move = MOVE_PAWN | MOVE_CAPTURE | (promotes ? MOVE_PROMO_Q : 0) | from | t;
            else if (t == board.ep && ep_capture_ok(t))
                (out++)->move = MOVE_PAWN | MOVE_CAPTURE | MOVE_EP | from | t;
        }
        if (promotes && sq[p + ps[2]] == EMPTY) (out++)->move = MOVE_PAWN | MOVE_PROMO_Q | from | (p + ps[2]);
    }

    // 7.
    PlyStack[search_ply + 1].first_move = out;
    return 0;
}

}  // namespace vorpent
