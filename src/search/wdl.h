// The chances of a win, a draw and a loss behind a score.
#pragma once
#include <cstdint>

namespace vorpent {

// The chances of a win, a draw and a loss, per mille, of the side whose
// score it is, with the non-king material of both sides on the board.
struct Wdl {
    int32_t win, draw, loss;
};
Wdl wdl_of(int32_t score, int32_t material);

}  // namespace vorpent
