// The reference builder of the attack maps: the oracle that the checks build
// and the tests hold the derived maps against, and what the trace runs on.
// It marks the bytes one attack at a time exactly as the maps are defined,
// without the attack counts, so it shares nothing with the derivation but
// the marking rule.
#include "eval/attack_maps.h"

#include <cstring>

#include "movegen/movegen.h"

namespace vorpent {

// Marks a slider's ray: each empty square, then the first cell that is not
// empty (a piece or the margin). Returns the number of empty squares.
static inline int32_t mark_ray(const uint8_t* sq, uint8_t* map, Square q, int32_t step, uint8_t flag) {
    int32_t n = 0;
    Square t = q + step;
    while (sq[t] == EMPTY) {
        mark_attack(map, t, flag);
        n++;
        t += step;
    }
    mark_attack(map, t, flag);
    return n;
}

// Marks every attack of one side in its map: pawns, knights, bishops, rooks,
// queens and king, in that order; returns the bishops' and rooks' mobility.
static int32_t mark_side(int32_t s, uint8_t* map) {
    const uint8_t* sq = board.squares;
    const int32_t code = s * 8;
    const int32_t ahead = s == WHITE ? 16 : -16;
    int32_t mobility = 0;
    for (int32_t q = list_first(code + PAWN); q < LIST_END; q = list_next(q)) {
        mark_attack(map, q + ahead - 1, ATK_PAWN);
        mark_attack(map, q + ahead + 1, ATK_PAWN);
    }
    for (int32_t q = list_first(code + KNIGHT); q < LIST_END; q = list_next(q))
        for (int32_t i = 0; i < 8; i++) mark_attack(map, q + KnightSteps[i], ATK_MINOR);
    for (int32_t q = list_first(code + BISHOP); q < LIST_END; q = list_next(q)) {
        int32_t n = 0;
        for (int32_t i = 0; i < 4; i++) n += mark_ray(sq, map, q, BishopSteps[i], ATK_MINOR);
        mobility += BishopMobility[n];
    }
    for (int32_t q = list_first(code + ROOK); q < LIST_END; q = list_next(q)) {
        int32_t n = 0;
        for (int32_t i = 0; i < 4; i++) n += mark_ray(sq, map, q, RookSteps[i], ATK_ROOK);
        mobility += RookMobility[n];
    }
    for (int32_t q = list_first(code + QUEEN); q < LIST_END; q = list_next(q))
        for (int32_t i = 0; i < 8; i++) mark_ray(sq, map, q, QueenSteps[i], ATK_QUEEN);
    const Square k = king_square(s);
    for (int32_t i = 0; i < 8; i++) mark_attack(map, k + KingSteps[i], ATK_KING);
    return mobility;
}

PieceTotals mark_reference_maps(uint8_t* white_map, uint8_t* black_map) {
    uint8_t* const maps[2] = {white_map, black_map};
    PieceTotals totals{};
    for (int32_t side = 0; side < 2; side++) {
        memset(maps[side], 0, 128);
        totals.mobility[side] = mark_side(side, maps[side]);
        for (int32_t type = PAWN; type <= KING; type++) {
            const int32_t code = side * 8 + type;
            for (Square q = list_first(code); q < LIST_END; q = list_next(q)) {
                totals.placement[side] += PiecePlacement.v[code][q];
                totals.count[side][type]++;
            }
        }
    }
    return totals;
}

}  // namespace vorpent
