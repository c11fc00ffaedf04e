// What the piece pass gives the pieces where they stand, which the attack
// maps sum as they mark (eval/attack_maps.h): the material and square-table
// value of each knight, bishop, rook and queen, and the bishops' and rooks'
// mobility; and the square tables every pass is written in.
#pragma once
#include <cstdint>

#include "board/board.h"

namespace vorpent {

// A piece-square table for both colours, indexed by 0x88 square. It is written
// from White's side, rank 8 first; Black reads the vertical mirror.
struct SquareTable {
    int8_t v[2][128];
};
constexpr SquareTable make_square_table(const int8_t (&rows)[64]) {
    SquareTable t{};
    for (int32_t rank = 0; rank < 8; rank++)
        for (int32_t file = 0; file < 8; file++) {
            t.v[WHITE][rank * 16 + file] = rows[(7 - rank) * 8 + file];
            t.v[BLACK][rank * 16 + file] = rows[rank * 8 + file];
        }
    return t;
}

// By the number of empty squares reached (at most 13 for a bishop, 14 for a rook).
constexpr int32_t BishopMobility[16] = {-15, -5, 0, 5, 10, 15, 20, 24, 28, 32, 36, 38, 40, 42, 44, 46};
constexpr int32_t RookMobility[16] = {-15, -5, -2, 0, 3, 6, 9, 12, 15, 18, 20, 22, 24, 25, 26, 27};

constexpr int8_t KnightRows[64] = {
    -20, -15, -10, -10, -10, -10, -15, -20,  // 8
    -15,  -5,   2,   2,   2,   0,  -5, -15,  // 7
    -10,   0,   8,   8,   8,   8,   0, -10,  // 6
    -10,   0,   6,  10,  10,   6,   0, -10,  // 5
    -10,   0,   6,  10,  10,   6,   0, -10,  // 4
    -10,   0,   5,   5,   5,   5,   0, -10,  // 3
    -15,  -5,   0,   2,   2,   0,  -2, -15,  // 2
    -20, -15, -10, -10, -10, -10, -15, -20,  // 1
};

constexpr int8_t BishopRows[64] = {
      0,   2,   0,   0,   0,   0,   2,   0,  // 8
      0,   4,   3,   2,   2,   3,   4,   0,  // 7
      2,   5,   8,   8,   8,   8,   5,   2,  // 6
      2,   8,   8,  12,  12,   8,   8,   2,  // 5
      2,   6,   8,  10,  10,   8,   6,   2,  // 4
      2,   4,   8,   6,   6,   8,   4,   2,  // 3
      0,   7,   2,   2,   2,   2,   7,   0,  // 2
      2,  -1,  -2,  -5,  -5,  -2,  -1,   2,  // 1
};

constexpr int8_t RookRows[64] = {
      4,   6,   8,  10,  10,   8,   6,   4,  // 8
      8,  10,  12,  14,  14,  12,  10,   8,  // 7
      4,   6,   8,  10,  10,   8,   6,   6,  // 6
     -1,   1,   3,   5,   5,   3,   1,  -1,  // 5
     -1,   1,   3,   5,   5,   3,   1,  -1,  // 4
     -1,   1,   3,   5,   5,   3,   1,  -1,  // 3
     -1,   1,   3,   5,   5,   3,   1,  -1,  // 2
     -1,   1,   3,   5,   5,   3,   1,  -1,  // 1
};

constexpr int8_t QueenRows[64] = {
     -2,   1,   2,   3,   3,   2,   1,  -2,  // 8
      2,   4,   8,  12,  12,   8,   4,   2,  // 7
      1,   4,   6,  12,  12,   6,   4,   1,  // 6
      1,   3,   6,  10,  10,   6,   3,   1,  // 5
      0,   2,   4,   8,   8,   4,   2,   0,  // 4
      0,   1,   4,   4,   4,   4,   1,   0,  // 3
     -2,   0,   2,   3,   3,   2,   0,  -2,  // 2
     -5,  -4,  -3,   0,   0,  -3,  -4,  -5,  // 1
};

// Material and square-table value of a knight, bishop, rook or queen by code
// and square; 0 for a pawn or king, whose pass counts them otherwise.
struct PlacementTable {
    int16_t v[16][128];
};
constexpr PlacementTable make_placement_table() {
    constexpr SquareTable knight = make_square_table(KnightRows), bishop = make_square_table(BishopRows),
                          rook = make_square_table(RookRows), queen = make_square_table(QueenRows);
    PlacementTable t{};
    for (int32_t side = 0; side < 2; side++)
        for (Square q = 0; q < 128; q++) {
            if (!on_board(q)) continue;
            t.v[side * 8 + KNIGHT][q] = static_cast<int16_t>(330 + knight.v[side][q]);
            t.v[side * 8 + BISHOP][q] = static_cast<int16_t>(330 + bishop.v[side][q]);
            t.v[side * 8 + ROOK][q] = static_cast<int16_t>(530 + rook.v[side][q]);
            t.v[side * 8 + QUEEN][q] = static_cast<int16_t>(1050 + queen.v[side][q]);
        }
    return t;
}
inline constexpr PlacementTable PiecePlacement = make_placement_table();

}  // namespace vorpent
