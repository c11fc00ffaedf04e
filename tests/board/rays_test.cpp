#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "board/rays.h"

namespace vorpent {
namespace {

// The square a walk over the empty squares of `occupied` stops on.
Square walk(Square from, int32_t step, uint64_t occupied) {
    Square t = from + step;
    while (on_board(t) && !(occupied & square_bit(t))) t += step;
    return t;
}

// Every origin and line, against sparse, dense, empty and full boards.
TEST(FirstPiece, StopsWhereAWalkOverTheEmptySquaresStops) {
    std::vector<uint64_t> boards = {0, ~uint64_t{0}};
    uint64_t state = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 200; i++) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const uint64_t a = state;
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        boards.push_back(i % 2 ? a & state : a | state);
    }
    for (uint64_t occupied : boards)
        for (Square s = 0; s < 128; s++) {
            if (!on_board(s)) continue;
            for (int32_t d = 0; d < 8; d++) {
                const Square expected = walk(s, RAY_STEPS[d], occupied);
                ASSERT_EQ(first_piece(d, s, occupied), expected) << std::hex << occupied << " " << s << " " << d;
                ASSERT_EQ(first_piece_by_step(RAY_STEPS[d], s, occupied), expected);
                // nearest_piece stops there too, or names one square off the
                // board for a line without a piece.
                const Square nearest = on_board(expected) ? expected : NO_PIECE_SQUARE;
                ASSERT_EQ(nearest_piece(d, s, occupied), nearest);
                ASSERT_EQ(nearest_piece_by_step(RAY_STEPS[d], s, occupied), nearest);
            }
        }
}

}  // namespace
}  // namespace vorpent
