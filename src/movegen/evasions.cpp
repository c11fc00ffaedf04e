// Check evasions: king steps to squares the enemy map shows free, and in
// single check the captures and blocks that the check map marks. Pins are
// ignored; the caller's legality test sorts out the rest.
#include "movegen/gen_common.h"
#include "movegen/movegen.h"

namespace vorpent {

int32_t generate_evasions(const uint8_t* enemy_map) {
    const uint8_t* sq = board.squares;
    const int32_t S = board.side, E = board.xside, own = S * 8;
    MoveSlot* out = stack.plies[stack.ply].first_move;

    // The checkers, and the squares that capture or block them.
    const int32_t n = find_checkers();

    // King moves.
    const Square K = king_square(S);
    const uint8_t* const at_king = sq + K;
    const uint8_t* const enemy_at_king = enemy_map + K;
    const Move from_king = move_code(K, K);
#pragma GCC unroll 8
    for (int32_t i = 0; i < 8; i++) {
        const int32_t d = KingSteps[i];
        if (!enemy_at_king[d]) out = step_to(out, from_king, at_king, d, E);
    }

    // In double check only the king can move.
    if (n <= 1) {
        // Knights.
        for (Square k = list_first(own + KNIGHT); k < LIST_END; k = list_next(k)) {
            const uint8_t* const at = sq + k;
            const uint8_t* const check_at = CheckMap + k;
            const Move from_knight = move_code(k, k);
#pragma GCC unroll 8
            for (int32_t i = 0; i < 8; i++) {
                const int32_t d = KnightSteps[i];
                if (check_at[d]) out = step_to(out, from_knight, at, d, E);
            }
        }

        // Sliders: bishops, rooks, queens.
        for (int32_t type = BISHOP; type <= QUEEN; type++) {
            const int32_t* steps = PieceSteps[type];
            for (Square b = list_first(own + type); b < LIST_END; b = list_next(b))
                for (const int32_t* d = steps; *d; d++) {
                    Square t = b + *d;
                    for (; sq[t] == EMPTY; t += *d)
                        if (CheckMap[t]) (out++)->move = move_code(b, t);
                    if ((sq[t] >> 3) == E && CheckMap[t])
                        (out++)->move = move_code(b, t, MOVE_CAPTURE);
                }
        }

        // Pawns.
        const int32_t* ps = PieceSteps[own + PAWN];
        for (Square p = list_first(own + PAWN); p < LIST_END; p = list_next(p)) {
            const int32_t rr = relative_rank(S, p);
            for (int32_t i = 0; i < 2; i++) {
                const Square t = p + ps[i];
                if (CheckMap[t]) {
                    if ((sq[t] >> 3) == E) {
                        if (rr == 6)
                            out = emit_promotions(out, move_code(p, t, MOVE_PAWN | MOVE_CAPTURE));
                        else
                            (out++)->move = move_code(p, t, MOVE_PAWN | MOVE_CAPTURE);
                    }
                } else if (board.ep < 128 && t == board.ep && ep_capture_ok(t)) {
                    (out++)->move = move_code(p, t, MOVE_PAWN | MOVE_CAPTURE | MOVE_EP);
                }
            }
            const Square u = p + ps[2];
            if (sq[u] == EMPTY) {
                if (CheckMap[u]) {
                    if (rr == 6)
                        out = emit_promotions(out, move_code(p, u, MOVE_PAWN));
                    else
                        (out++)->move = move_code(p, u, MOVE_PAWN);
                }
                const Square w = u + ps[2];
                if (CheckMap[w] && rr == 1 && sq[w] == EMPTY) (out++)->move = move_code(p, w, MOVE_PAWN);
            }
        }
    }

    // The next ply's list starts behind this one.
    stack.plies[stack.ply + 1].first_move = out;
    return 0;
}

}  // namespace vorpent
