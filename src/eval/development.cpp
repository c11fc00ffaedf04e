// Development in the middle game: minor pieces at home, unused castling
// rights, pawn control of the centre and rooks shut in by their own king.
#include "eval/eval.h"

namespace vorpent {

// By the number of undeveloped items (home minors plus castling rights left).
constexpr int32_t DevelopmentPenalty[6] = {0, 10, 21, 41, 65, 100};

static int32_t development(int32_t side) {
    const uint8_t* sq = board.squares;
    const uint8_t* map = current_maps[side];
    const int32_t code = side * 8;
    const Square back = side == WHITE ? 0 : 112;      // own first rank
    const Square centre = side == WHITE ? 66 : 50;    // c5 for White, c4 for Black
    const int32_t rights = side == WHITE ? (CASTLE_WK | CASTLE_WQ) : (CASTLE_BK | CASTLE_BQ);

    const int32_t u = (sq[back + 1] == code + KNIGHT) + (sq[back + 6] == code + KNIGHT) +
                      (sq[back + 2] == code + BISHOP) + (sq[back + 5] == code + BISHOP) +
                      ((board.castle & rights) != 0);
    int32_t v = -DevelopmentPenalty[u];

    for (Square t = centre; t < centre + 4; t++)
        if (map[t] & ATK_PAWN) v += 5;

    const Square k = king_square(side);
    const uint8_t rook = static_cast<uint8_t>(code + ROOK);
    if ((k == back + 5 || k == back + 6) && (sq[back + 6] == rook || sq[back + 7] == rook)) v -= 60;
    if ((k == back + 2 || k == back + 3) && (sq[back] == rook || sq[back + 1] == rook)) v -= 60;
    return v;
}

void eval_development() {
    if (PlyStack[search_ply].material <= MATERIAL_ENDGAME) return;
    mg_score[WHITE] += development(WHITE);
    mg_score[BLACK] += development(BLACK);
}

}  // namespace vorpent
