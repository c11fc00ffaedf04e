// Check evasions: king steps to squares the enemy map shows free, and in
// single check the captures and blocks that the check map marks. Pins are
// ignored; the caller's legality test sorts out the rest.
#include "movegen/gen_common.h"
#include "movegen/movegen.h"

namespace vorpent {

int32_t generate_evasions(const uint8_t* enemy_map) {
    const uint8_t* sq = board.squares;
    const int32_t S = board.side, E = board.xside, own = S * 8;
    MoveSlot* out = PlyStack[search_ply].first_move;

    // 1.
    const int32_t n = find_checkers();

    // 2. King moves.
    const Square K = king_square(S);
    for (const int32_t* d = KingSteps; *d; d++) {
        const Square t = K + *d;
        if (enemy_map[t]) continue;
        if (sq[t] == EMPTY)
            (out++)->move = static_cast<Move>(K << 8 | t);
        else if ((sq[t] >> 3) == E)
            (out++)->move = static_cast<Move>(MOVE_CAPTURE | K << 8 | t);
    }

    // 3. In double check only the king can move.
    if (n <= 1) {
        // 4. Knights.
        for (int32_t k = list_first(own + KNIGHT); k < LIST_END; k = list_next(k))
            for (const int32_t* d = KnightSteps; *d; d++) {
                const Square t = k + *d;
                if (!CheckMap[t]) continue;
                if (sq[t] == EMPTY)
                    (out++)->move = static_cast<Move>(k << 8 | t);
                else if ((sq[t] >> 3) == E)
                    (out++)->move = static_cast<Move>(MOVE_CAPTURE | k << 8 | t);
            }

        // 5. Sliders: bishops, rooks, queens.
        for (int32_t type = BISHOP; type <= QUEEN; type++) {
            const int32_t* steps = PieceSteps[type];
            for (int32_t b = list_first(own + type); b < LIST_END; b = list_next(b))
                for (const int32_t* d = steps; *d; d++) {
                    Square t = b + *d;
                    for (; sq[t] == EMPTY; t += *d)
                        if (CheckMap[t]) (out++)->move = static_cast<Move>(b << 8 | t);
                    if ((sq[t] >> 3) == E && CheckMap[t])
                        (out++)->move = static_cast<Move>(MOVE_CAPTURE | b << 8 | t);
                }
        }

        // 6. Pawns.
        const int32_t* ps = PieceSteps[own + PAWN];
        for (int32_t p = list_first(own + PAWN); p < LIST_END; p = list_next(p)) {
            const Move from = static_cast<Move>(p << 8);
            const int32_t rr = relative_rank(S, p);
            for (int32_t i = 0; i < 2; i++) {
                const Square t = p + ps[i];
                if (CheckMap[t]) {
                    if ((sq[t] >> 3) == E) {
                        if (rr == 6)
                            out = emit_promotions(out, MOVE_PAWN | MOVE_CAPTURE | from | t);
                        else
                            (out++)->move = MOVE_PAWN | MOVE_CAPTURE | from | t;
                    }
                } else if (board.ep < 128 && t == board.ep && ep_capture_ok(t)) {
                    (out++)->move = MOVE_PAWN | MOVE_CAPTURE | MOVE_EP | from | t;
                }
            }
            const Square u = p + ps[2];
            if (sq[u] == EMPTY) {
                if (CheckMap[u]) {
                    if (rr == 6)
                        out = emit_promotions(out, MOVE_PAWN | from | u);
                    else
                        (out++)->move = MOVE_PAWN | from | u;
                }
                const Square w = u + ps[2];
                if (CheckMap[w] && rr == 1 && sq[w] == EMPTY) (out++)->move = MOVE_PAWN | from | w;
            }
        }
    }

    // 8.
    PlyStack[search_ply + 1].first_move = out;
    return 0;
}

}  // namespace vorpent
