// Development in the middle game: minor pieces at home, unused castling
// rights, pawn control of the centre and rooks shut in by their own king.
#include <cstring>

#include "eval/eval.h"

namespace vorpent {

// By the number of undeveloped items (home minors plus castling rights left).
constexpr int32_t DevelopmentPenalty[6] = {0, 10, 21, 41, 65, 100};

// Each side's first rank read as one word, a byte per file: the codes of its
// minor pieces at home in the bytes of b, c, f and g, and the mask of those bytes.
static constexpr uint64_t byte_at(int32_t file, uint64_t code) { return code << (8 * file); }
static constexpr uint64_t home_minors(int32_t side) {
    const uint64_t knight = static_cast<uint64_t>(side * 8 + KNIGHT), bishop = static_cast<uint64_t>(side * 8 + BISHOP);
    return byte_at(1, knight) | byte_at(2, bishop) | byte_at(5, bishop) | byte_at(6, knight);
}
constexpr uint64_t HomeMinors[2] = {home_minors(WHITE), home_minors(BLACK)};
constexpr uint64_t HOME_MINOR_BYTES = byte_at(1, 0xff) | byte_at(2, 0xff) | byte_at(5, 0xff) | byte_at(6, 0xff);

static int32_t development(int32_t side) {
    const uint8_t* sq = board.squares;
    const int32_t code = side * 8;
    const Square back = side == WHITE ? 0 : 112;      // own first rank
    const Square centre = side == WHITE ? 66 : 50;    // c5 for White, c4 for Black
    const int32_t rights = side == WHITE ? (CASTLE_WK | CASTLE_WQ) : (CASTLE_BK | CASTLE_BQ);

    // A byte of the difference is zero where a home minor still stands.
    const uint64_t home = zero_bytes(load_bytes(sq + back) ^ HomeMinors[side]) & HOME_MINOR_BYTES;
    const int32_t u = byte_sum(home) + ((board.castle & rights) != 0);
    int32_t v = -DevelopmentPenalty[u];

    // The four central squares' map bytes, a byte each: 5 for each pawn flag.
    uint32_t centre_bytes;
    memcpy(&centre_bytes, maps_at(stack.ply)[side] + centre, sizeof centre_bytes);
    v += 5 * static_cast<int32_t>(((centre_bytes >> 3 & 0x01010101) * 0x01010101) >> 24);

    const Square k = king_square(side);
    const uint8_t rook = static_cast<uint8_t>(code + ROOK);
    if ((k == back + 5 || k == back + 6) && (sq[back + 6] == rook || sq[back + 7] == rook)) v -= 60;
    if ((k == back + 2 || k == back + 3) && (sq[back] == rook || sq[back + 1] == rook)) v -= 60;
    return v;
}

void eval_development() {
    if (stack.plies[stack.ply].material <= MATERIAL_ENDGAME) return;
    eval.mg_score[WHITE] += development(WHITE);
    eval.mg_score[BLACK] += development(BLACK);
}

}  // namespace vorpent
