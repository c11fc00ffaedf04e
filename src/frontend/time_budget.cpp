// The default mode's time budget: a share of the mover's clock, by the game
// ply or the moves to the next control, turned into a stop time.
#include <cstdio>

#include "frontend/frontend.h"
#include "search/clock.h"
#include "search/limits.h"

namespace vorpent {

// ---- Tuning ---------------------------------------------------------------

// Without a move count the clock is shared out by how far the game has come:
// a 40th of it in the first 40 plies, a 28th up to ply 60, a 23rd up to ply
// 80, an 18th after; fewer moves are likely left as the game goes on.
struct BudgetStep {
    int32_t below_ply;
    int32_t divisor;
};
static constexpr BudgetStep BudgetSteps[] = {{40, 40}, {60, 28}, {80, 23}, {INT32_MAX, 18}};
// With a move count, the clock over the moves to the control, less a fifth
// kept in hand.
static constexpr int32_t MOVES_TO_GO_TENTHS = 8;
// Starting on the opponent's time earns a hundredth of what is left.
static constexpr int32_t PONDER_SHARE_DIVISOR = 100;

static int32_t clamp32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The sums are taken in 64 bits so that extreme clocks cannot overflow; for
// any clock that fits a game the results are the plain 32-bit ones.
void allocate_time(int32_t moves_to_go) {
    const int64_t T = plain_carry.time_left;
    int64_t B;
    if (moves_to_go != 0) {
        B = (T / moves_to_go) * MOVES_TO_GO_TENTHS / 10;
    } else {
        const BudgetStep* step = BudgetSteps;
        while (board.ply >= step->below_ply) step++;
        B = T / step->divisor;
    }
    int64_t R = T - B;
    if (limits.go_flags & GO_PONDER) {
        const int64_t E = R / PONDER_SHARE_DIVISOR;
        B += E;
        R -= E;
    }
    const int32_t budget = clamp32(B);
    plain_carry.time_left = clamp32(R);
    const uint32_t now = clock_ms();
    limits.plan.hard_ms = budget;
    limits.start_clock(now);
    if (!uci_mode) {
        printf("cur_time: %d    stop_time: %d \n", static_cast<int32_t>(now),
               static_cast<int32_t>(now + static_cast<uint32_t>(budget)));
        printf("Using %d.%d  secs out of %d.%d time left\n", budget / 1000, budget % 1000,
               plain_carry.time_left / 1000, plain_carry.time_left % 1000);
    }
}

}  // namespace vorpent
