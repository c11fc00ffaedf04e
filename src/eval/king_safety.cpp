// King safety in the middle game: the pawn and minor-piece shelter in front
// of each king, less the square of a danger count built from enemy attacks.
#include <cstring>

#include "eval/eval.h"
#include "movegen/movegen.h"

namespace vorpent {

// Shelter by piece code for each side: own pawn 18, knight 2, bishop 6, and
// the same halved (truncated) for the rank two steps ahead.
struct ShelterTables {
    int8_t near[2][64];
    int8_t far[2][64];
};
constexpr ShelterTables make_shelter_tables() {
    ShelterTables t{};
    for (int32_t side = 0; side < 2; side++) {
        t.near[side][side * 8 + PAWN] = 18;
        t.near[side][side * 8 + KNIGHT] = 2;
        t.near[side][side * 8 + BISHOP] = 6;
        for (int32_t c = 0; c < 64; c++) t.far[side][c] = static_cast<int8_t>(t.near[side][c] / 2);
    }
    return t;
}
constexpr ShelterTables Shelter = make_shelter_tables();

// Danger of the king's own square, seen from its own side.
constexpr int8_t KingSquareDangerRows[64] = {
    3, 3, 3, 3, 3, 3, 3, 3,  // 8
    3, 3, 3, 3, 3, 3, 3, 3,  // 7
    3, 3, 3, 3, 3, 3, 3, 3,  // 6
    3, 3, 3, 3, 3, 3, 3, 3,  // 5
    3, 3, 3, 3, 3, 3, 3, 3,  // 4
    2, 2, 2, 2, 2, 2, 2, 2,  // 3
    1, 1, 1, 1, 1, 1, 1, 1,  // 2
    1, 0, 0, 0, 0, 0, 0, 1,  // 1
};
constexpr SquareTable KingSquareDanger = make_square_table(KingSquareDangerRows);

// By the set of enemy attacker kinds: 1 pawn, 2 minor, 4 rook, 8 queen, 16 king.
constexpr int32_t AttackPatternDanger[32] = {
    0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 2, 2, 2, 3, 3, 3,
    0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3,
};

// The enemy map around a king is read as words of three bytes: the rows
// below, beside and above the king from one file left of it to one file
// right, and the row two ranks ahead of it for each side. The masks keep
// the bytes of squares on the board, and of the row beside the king only
// its two neighbours.
struct KingZone {
    uint32_t rows[3];   // from k - 17, k - 1 and k + 15
    uint32_t ahead[2];  // from k + 31 for White, k - 33 for Black
};
struct KingZoneTable {
    KingZone v[128];
};
constexpr uint32_t row_mask(Square first, bool skip_middle) {
    uint32_t mask = 0;
    for (int32_t i = 0; i < 3; i++)
        if (first + i >= 0 && on_board(first + i) && !(skip_middle && i == 1)) mask |= 0xffu << (8 * i);
    return mask;
}
constexpr KingZoneTable make_king_zones() {
    KingZoneTable zones{};
    for (Square k = 0; k < 128; k++) {
        if (!on_board(k)) continue;
        KingZone& z = zones.v[k];
        z.rows[0] = row_mask(k - 17, false);
        z.rows[1] = row_mask(k - 1, true);
        z.rows[2] = row_mask(k + 15, false);
        z.ahead[WHITE] = row_mask(k + 31, false);
        z.ahead[BLACK] = row_mask(k - 33, false);
    }
    return zones;
}
constexpr KingZoneTable KingZones = make_king_zones();

static inline uint32_t load_row(const uint8_t* map, Square first) {
    uint32_t row;
    memcpy(&row, map + first, sizeof row);
    return row;
}

[[gnu::always_inline]] static inline int32_t king_safety(int32_t side, const uint8_t* enemy) {
    const Square k = king_square(side);
    const int32_t ahead = side == WHITE ? 16 : -16;
    const int8_t* near = Shelter.near[side];
    const int8_t* far = Shelter.far[side];
    // The squares and the map read through pointers to the king's square:
    // each cell is then an offset in the instruction, not an index formed
    // and widened anew.
    const uint8_t* const sq = board.squares + k;
    const uint8_t* const enemy_at_k = enemy + k;

    // Off-board cells hold OFFBOARD, which shelters nothing.
    const int32_t n1 = ahead, n2 = 2 * ahead;
    const int32_t shelter = near[sq[n1 - 1]] + near[sq[n1]] + near[sq[n1 + 1]] + far[sq[n2 - 1]] +
                            far[sq[n2]] + far[sq[n2 + 1]];

    // The eight neighbours' bytes in one word: the row below, the two beside
    // the king, the row above.
    const KingZone& zone = KingZones.v[k];
    const uint32_t below = load_row(enemy_at_k, -17) & zone.rows[0];
    const uint32_t beside = load_row(enemy_at_k, -1) & zone.rows[1];
    const uint32_t above = load_row(enemy_at_k, 15) & zone.rows[2];
    const uint64_t around = below | static_cast<uint64_t>((beside | beside >> 8) & 0xffff) << 24 |
                            static_cast<uint64_t>(above) << 40;
    // Each attacked neighbour adds its attack count plus one (at most 8 a
    // byte), summed across the bytes by the multiplication.
    const uint64_t attacked = ((((around & 0x7f * BYTE_LANES) + 0x7f * BYTE_LANES) | around) >> 7) & BYTE_LANES;
    const uint64_t sums = (around & ATK_COUNT * BYTE_LANES) + attacked;
    int32_t danger = KingSquareDanger.v[side][k] + byte_sum(sums);

    const int32_t f = file_of(k);
    const int16_t* pawns = eval.file_pawns[side];
    danger += (pawns[f] == 0) + (pawns[f + 1] == 0) + (pawns[f + 2] == 0);

    // The kinds of attacker on the neighbours and on the squares two ranks ahead.
    uint64_t kinds = around | (load_row(enemy_at_k, n2 - 1) & zone.ahead[side]);
    kinds |= kinds >> 32;
    kinds |= kinds >> 16;
    kinds |= kinds >> 8;
    danger += AttackPatternDanger[(kinds & 0xff) >> 3];

    return shelter - danger * danger;
}

void eval_king_safety() {
    if (stack.plies[stack.ply].material <= MATERIAL_ENDGAME) return;
    const PlyMaps maps = maps_at(stack.ply);
    eval.mg_score[WHITE] += king_safety(WHITE, maps[BLACK]);
    eval.mg_score[BLACK] += king_safety(BLACK, maps[WHITE]);
}

}  // namespace vorpent
