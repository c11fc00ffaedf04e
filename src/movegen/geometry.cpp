// The distance and delta tables, built once at start-up.
#include <cstdlib>
#include <cstring>

#include "movegen/movegen.h"

namespace vorpent {

// Fills two lookup tables keyed by the difference of two squares, which on this 16-wide board
// fixes their file and rank offsets, so one entry serves every such pair.
uint8_t DistanceTable[128];
DeltaEntry DeltaTable[256];

void init_distance_table() {
    for (Square a = 0; a < 128; a++) {
        if (!on_board(a)) continue;
        for (Square b = 0; b < 128; b++) {
            if (!on_board(b)) continue;
            const int32_t df = abs(file_of(a) - file_of(b));
            const int32_t dr = abs(rank_of(a) - rank_of(b));
            // Squares 7 and 16 differ by 9: seven files, one rank, so entry 9 holds 7.
            DistanceTable[abs(static_cast<int32_t>(a - b))] = static_cast<uint8_t>(df > dr ? df : dr);
        }
    }
}

static void add_kind(Square d, uint16_t kind) { DeltaTable[d + 128].kinds |= kind; }

static void add_rays(const int32_t* steps, uint16_t kinds) {
    for (Square o = 0; o < 128; o++) {
        if (!on_board(o)) continue;
        for (const int32_t* s = steps; *s; s++)
            for (Square t = o + *s; t >= 0 && t < 128 && on_board(t); t += *s) {
                // From o = 0 with step 17, t = 34 fills index 94 with step 17, leading from o to
                // t.
                add_kind(o - t, kinds);
                DeltaTable[o - t + 128].step = static_cast<int16_t>(*s);
            }
    }
}

void init_delta_table() {
    memset(DeltaTable, 0, sizeof DeltaTable);
    for (const int32_t* s = KnightSteps; *s; s++) add_kind(*s, KIND_KNIGHT);
    for (const int32_t* s = KingSteps; *s; s++) add_kind(*s, KIND_KING);
    // The difference is target minus attacker, so the sign separates the pawn colours.
    add_kind(15, KIND_WPAWN);
    add_kind(17, KIND_WPAWN);
    add_kind(-15, KIND_BPAWN);
    add_kind(-17, KIND_BPAWN);
    add_rays(BishopSteps, KIND_BISHOP | KIND_QUEEN);
    add_rays(RookSteps, KIND_ROOK | KIND_QUEEN);
}

}  // namespace vorpent
