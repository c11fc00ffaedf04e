// The occupied squares as one 64-bit word, and the lines from every square to
// the board's edge: the nearest piece along a line is then a bit scan instead
// of a walk over the empty squares before it, whose end no branch predictor
// can guess.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/debug_checks.h"

namespace vorpent {

// Bit of an on-board 0x88 square: rank * 8 + file.
constexpr int32_t bit_index(Square s) { return static_cast<int32_t>((s + (s & 7)) >> 1); }

// The eight line steps. The first four raise the square (and its bit), so
// their nearest piece is the lowest bit; the last four lower it.
constexpr int32_t RAY_STEPS[8] = {1, 16, 15, 17, -1, -16, -15, -17};
enum RayDir : int32_t { RAY_E, RAY_N, RAY_NW, RAY_NE, RAY_W, RAY_S, RAY_SE, RAY_SW };

struct RayTable {
    uint64_t bit[128];         // by square: the square's bit
    uint64_t mask[8][128];     // squares beyond the origin up to the edge
    int16_t edge[8][128];      // the first square off the board beyond the origin
    int16_t square_of_bit[64];
    int8_t dir_of_step[35];    // by step + 17; -1 for no line step
};

constexpr RayTable make_ray_table() {
    RayTable r{};
    for (Square s = 0; s < 128; s++)
        if (on_board(s)) r.bit[s] = uint64_t{1} << bit_index(s);
    for (int32_t d = 0; d < 8; d++)
        for (Square s = 0; s < 128; s++) {
            if (!on_board(s)) continue;
            Square t = s + RAY_STEPS[d];
            for (; on_board(t); t += RAY_STEPS[d]) r.mask[d][s] |= uint64_t{1} << bit_index(t);
            r.edge[d][s] = static_cast<int16_t>(t);
        }
    for (Square s = 0; s < 128; s++)
        if (on_board(s)) r.square_of_bit[bit_index(s)] = static_cast<int16_t>(s);
    for (int8_t& d : r.dir_of_step) d = -1;
    for (int32_t d = 0; d < 8; d++) r.dir_of_step[RAY_STEPS[d] + 17] = static_cast<int8_t>(d);
    return r;
}
inline constexpr RayTable Rays = make_ray_table();

// One load instead of the arithmetic.
constexpr uint64_t square_bit(Square s) { return Rays.bit[s]; }

// The first square from the on-board square `from` along line `dir` that is
// not empty in `occupied`: a piece, or the first square off the board. The
// same square a walk `t = from + step; while (empty) t += step;` stops on.
// nearest_bit picks the bit of `hit`, the line's occupied squares, nearest
// to `from`. Both bit scans are taken unless `dir` is known when this is
// compiled; a bit set at the far end of each keeps it defined without the
// branch the library's scans take on zero.
inline int32_t nearest_bit(int32_t dir, uint64_t hit) {
    const int32_t lowest = __builtin_ctzll(hit | uint64_t{1} << 63);
    const int32_t highest = 63 - __builtin_clzll(hit | 1);
    return __builtin_constant_p(dir) ? (dir < 4 ? lowest : highest) : select_unpredictable(dir < 4, lowest, highest);
}

inline Square first_piece(int32_t dir, Square from, uint64_t occupied) {
    const uint64_t hit = Rays.mask[dir][from] & occupied;
    return select_square(hit != 0, Rays.square_of_bit[nearest_bit(dir, hit)], Rays.edge[dir][from]);
}

// The same for a line given by its step (one of RAY_STEPS).
inline Square first_piece_by_step(Square step, Square from, uint64_t occupied) {
    return first_piece(Rays.dir_of_step[step + 17], from, occupied);
}

// Where no piece stands on the line, nearest_piece answers this square off
// the board, which holds OFFBOARD like the square first_piece answers.
constexpr int32_t NO_PIECE_SQUARE = 8;

// The first piece from `from` along the line, as first_piece finds it, for
// a caller that reads only the piece there or compares the square with a
// piece's: without a piece on the line the square is NO_PIECE_SQUARE, not
// the one past the edge, which saves working that out (four instructions
// of some fifteen; move generation and the king tests ask it of every
// line they look along). Held against first_piece in the tests and in the
// debug build.
inline Square nearest_piece(int32_t dir, Square from, uint64_t occupied) {
    const uint64_t hit = Rays.mask[dir][from] & occupied;
    const Square s = select_square(hit != 0, Rays.square_of_bit[nearest_bit(dir, hit)], NO_PIECE_SQUARE);
    VORPENT_CHECK(s == (on_board(first_piece(dir, from, occupied)) ? first_piece(dir, from, occupied) : NO_PIECE_SQUARE));
    return s;
}

inline Square nearest_piece_by_step(Square step, Square from, uint64_t occupied) {
    return nearest_piece(Rays.dir_of_step[step + 17], from, occupied);
}

// The occupancy word of the board's squares (or of a copy laid out like
// them), from scratch.
uint64_t occupancy_of_squares(const uint8_t* squares = Board::squares);

}  // namespace vorpent
