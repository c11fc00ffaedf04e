// Attack and check tests (gives_check is inline in movegen.h). square_attacked
// runs after every move made in the search, so it works from the attacker's
// piece lists and rejects unaligned pieces with one table lookup before
// walking any ray.
#include <cstring>

#include "movegen/movegen.h"

namespace vorpent {

constinit PER_THREAD uint8_t CheckMapCells[256]{};

// 1 when the walk from s toward the slider on b meets nothing before it.
static inline bool ray_clear(Square s, Square b, int32_t step) {
    // The slider on b must lie on the ray from s along step, as the walk has no other way to end
    // there. Next to s, the loop body never runs and the ray is clear.
    Square t = s + step;
    while (t != b) {
        if (board.squares[t] != EMPTY) return false;
        t += step;
    }
    return true;
}

// The kinds test has to pass before the walk, since only then does the step lead from s to b. For
// a rook on 0x10 and s = 0x40, the walk goes down by 16 over 0x30 and 0x20.
static inline bool slider_attacks(int32_t code, uint16_t bit, Square s) {
    for (Square b = list_first(code); b < LIST_END; b = list_next(b)) {
        const DeltaEntry& d = delta(s - b);
        if ((d.kinds & bit) && ray_clear(s, b, d.step)) return true;
    }
    return false;
}

int32_t square_attacked(int32_t side, Square s) {
    const int32_t base = side * 8;
    // Knights.
    for (Square n = list_first(base + KNIGHT); n < LIST_END; n = list_next(n))
        if (delta(n - s).kinds == KIND_KNIGHT) return 1;
    // Sliders.
    if (slider_attacks(base + BISHOP, KIND_BISHOP, s)) return 1;
    if (slider_attacks(base + ROOK, KIND_ROOK, s)) return 1;
    if (slider_attacks(base + QUEEN, KIND_QUEEN, s)) return 1;
    // Pawns.
    const uint8_t* sq = board.squares;
    if (side == WHITE) {
        // Looks backwards along the pawn's captures: a target on 0x34 is hit from 0x25 or 0x23.
        if (sq[s - 15] == WPAWN || sq[s - 17] == WPAWN) return 1;
    } else {
        if (sq[s + 15] == BPAWN || sq[s + 17] == BPAWN) return 1;
    }
    // King.
    return distance(king_square(side), s) <= 1 ? 1 : 0;
}

int32_t in_check(int32_t side) { return square_attacked(1 - side, king_square(side)); }

int32_t exposes_king_when_made(Move m) {
    make_move(m);
    // With the move made the sides have swapped, so xside is the mover and side the opponent who
    // may now attack its king.
    const int32_t attacked = square_attacked(board.side, king_square(board.xside));
    unmake_move(m);
    return attacked;
}

// Returns the number of checkers and leaves in CheckMap the squares where a capture or block
// answers them; generate_evasions reads both.
int32_t find_checkers() {
    const Square K = king_square(board.side);
    const int32_t enemy = board.xside * 8;
    const uint8_t* sq = board.squares;
    memset(CheckMap, 0, 128);
    int32_t count = 0;

    for (const int32_t* d = KnightSteps; *d; d++)
        if (sq[K + *d] == enemy + KNIGHT) {
            CheckMap[K + *d]++;
            count++;
        }
    auto lines = [&](const int32_t* steps, int32_t slider) {
        for (const int32_t* d = steps; *d; d++) {
            Square t = K + *d;
            while (sq[t] == EMPTY) t += *d;
            if (sq[t] == enemy + slider || sq[t] == enemy + QUEEN) {
                // Marks the squares between king and slider and the slider's own: king on 0x04 and
                // rook on 0x34 mark 0x14, 0x24 and 0x34.
                for (Square u = K + *d; u != t + *d; u += *d) CheckMap[u]++;
                count++;
            }
        }
    };
    lines(RookSteps, ROOK);
    lines(BishopSteps, BISHOP);

    const int32_t d1 = board.side == WHITE ? 15 : -15, d2 = board.side == WHITE ? 17 : -17;
    const int32_t pawn = enemy + PAWN;
    if (sq[K + d1] == pawn) {
        CheckMap[K + d1]++;
        count++;
    }
    if (sq[K + d2] == pawn) {
        CheckMap[K + d2]++;
        count++;
    }
    return count;
}

int32_t board_is_playable() {
    for (int32_t side = 0; side < 2; side++) {
        const int32_t k = list_first(side * 8 + KING);
        // Each side needs exactly one king, settled before in_check looks up a king's square.
        if (k >= LIST_END || list_next(k) < LIST_END) return 0;
    }
    // The side to move may be in check, but the side that just moved may not.
    return in_check(board.xside) ? 0 : 1;
}

}  // namespace vorpent
