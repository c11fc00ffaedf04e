// King safety in the middle game: the pawn and minor-piece shelter in front
// of each king, less the square of a danger count built from enemy attacks.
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

// The neighbours of each king square that are on the board.
struct KingZone {
    int8_t neighbour_count;
    uint8_t neighbours[8];
};
struct KingZoneTable {
    KingZone v[128];
};
constexpr KingZoneTable make_king_zones() {
    KingZoneTable zones{};
    for (Square k = 0; k < 128; k++) {
        if (!on_board(k)) continue;
        KingZone& z = zones.v[k];
        for (const int32_t* d = KingSteps; *d; d++)
            if (k + *d >= 0 && on_board(k + *d)) z.neighbours[z.neighbour_count++] = static_cast<uint8_t>(k + *d);
    }
    return zones;
}
constexpr KingZoneTable KingZones = make_king_zones();

// What one enemy map byte adds to the danger count: its attacks plus one.
struct AttackDangerTable {
    uint8_t v[256];
};
constexpr AttackDangerTable make_attack_danger() {
    AttackDangerTable t{};
    for (int32_t b = 1; b < 256; b++) t.v[b] = static_cast<uint8_t>((b & ATK_COUNT) + 1);
    return t;
}
constexpr AttackDangerTable AttackDanger = make_attack_danger();

static int32_t king_safety(int32_t side) {
    const uint8_t* sq = board.squares;
    const uint8_t* enemy = current_maps[side ^ 1];
    const Square k = king_square(side);
    const int32_t ahead = side == WHITE ? 16 : -16;
    const int8_t* near = Shelter.near[side];
    const int8_t* far = Shelter.far[side];

    // Off-board cells hold OFFBOARD, which shelters nothing.
    const Square n1 = k + ahead, n2 = n1 + ahead;
    const int32_t shelter = near[sq[n1 - 1]] + near[sq[n1]] + near[sq[n1 + 1]] + far[sq[n2 - 1]] +
                            far[sq[n2]] + far[sq[n2 + 1]];

    const KingZone& zone = KingZones.v[k];
    int32_t danger = KingSquareDanger.v[side][k];
    uint32_t kinds = 0;
    for (int32_t i = 0; i < zone.neighbour_count; i++) {
        const uint8_t e = enemy[zone.neighbours[i]];
        danger += AttackDanger.v[e];
        kinds |= e;
    }
    const int32_t f = file_of(k);
    const int16_t* pawns = file_pawns[side];
    danger += (pawns[f] == 0) + (pawns[f + 1] == 0) + (pawns[f + 2] == 0);
    // Two ranks ahead: an index off the board, negative or past 127 included,
    // has a bit of 0x88 set.
    if (on_board(n2 - 1)) kinds |= enemy[n2 - 1];
    if (on_board(n2)) kinds |= enemy[n2];
    if (on_board(n2 + 1)) kinds |= enemy[n2 + 1];
    danger += AttackPatternDanger[kinds >> 3];

    return shelter - danger * danger;
}

void eval_king_safety() {
    if (PlyStack[search_ply].material <= MATERIAL_ENDGAME) return;
    mg_score[WHITE] += king_safety(WHITE);
    mg_score[BLACK] += king_safety(BLACK);
}

}  // namespace vorpent
