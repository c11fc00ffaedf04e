// The full-UCI time plan: what one move may spend of the clock.
#include <gtest/gtest.h>

#include "frontend/frontend.h"
#include "search/limits.h"

namespace vorpent {
namespace {

TEST(TimePlan, Examples) {
    struct {
        int32_t clock, increment, moves_left, move_time, overhead;
        int32_t hard, soft;
    } const cases[] = {
        // Sudden death: a thirtieth of what the lag leaves, three times that
        // at most, no new iteration after half of it.
        {60000, 0, 0, -1, 10, 5997, 999},
        // Three quarters of the increment on top.
        {60000, 5000, 0, -1, 10, 17247, 2874},
        // A small clock with a large increment: never more than half the clock.
        {3000, 5000, 0, -1, 10, 1495, 747},
        // The last move before the control may take nine tenths.
        {10000, 0, 1, -1, 10, 8991, 4495},
        {40000, 0, 20, -1, 0, 6000, 1000},
        // Nothing left after the lag: one iteration, then the answer.
        {10, 0, 0, -1, 10, 0, 0},
        {1, 1000, 0, -1, 10, 0, 0},
        // A fixed move time, less the lag, is a hard stop of its own, and the
        // nearer one counts; a move time within the lag is the shortest search.
        {-1, 0, 0, 500, 10, 490, -1},
        {-1, 0, 0, 250, 0, 250, -1},
        {-1, 0, 0, 5, 10, 0, -1},
        {60000, 0, 0, 1000, 10, 990, 999},
        {60000, 0, 0, 9000, 10, 5997, 999},
        {-1, 2000, 40, -1, 10, -1, -1},
    };
    for (const auto& c : cases) {
        const TimePlan p = plan_time(c.clock, c.increment, c.moves_left, c.move_time, c.overhead);
        EXPECT_EQ(p.hard_ms, c.hard) << c.clock << " " << c.increment << " " << c.moves_left;
        EXPECT_EQ(p.soft_ms, c.soft) << c.clock << " " << c.increment << " " << c.moves_left;
    }
}

// However the clock, increment, moves to go and lag combine, a move never
// plans to spend what the clock does not hold after the lag.
TEST(TimePlan, NeverPastTheClock) {
    const int32_t clocks[] = {0, 1, 9, 10, 11, 50, 999, 60000, 10000000, INT32_MAX};
    const int32_t increments[] = {0, 1, 500, 100000, INT32_MAX};
    const int32_t moves[] = {0, 1, 2, 40, 100000};
    const int32_t overheads[] = {0, 10, 5000};
    for (int32_t clock : clocks)
        for (int32_t increment : increments)
            for (int32_t moves_left : moves)
                for (int32_t overhead : overheads) {
                    const TimePlan p = plan_time(clock, increment, moves_left, -1, overhead);
                    const int64_t available = static_cast<int64_t>(clock) - overhead;
                    EXPECT_GE(p.hard_ms, 0);
                    EXPECT_LE(p.soft_ms, p.hard_ms);
                    EXPECT_LE(p.hard_ms, available > 0 ? available * 9 / 10 : 0)
                        << clock << " " << increment << " " << moves_left << " " << overhead;
                }
}

}  // namespace
}  // namespace vorpent
