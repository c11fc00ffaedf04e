// The stop rule of SearchLimits: when the clock may stop a search, and which
// finished iteration is the last, and why.
#include "search/clock.h"
#include "search/limits.h"
#include "search/scores.h"
#include "search/search.h"
#include "search/search_fixture.h"

namespace vorpent::searchtest {
namespace {

TEST(StopRule, ClockStopsOnlyWhenInForceAndPast) {
    struct {
        int32_t flags;
        bool timed, needs_score, scored;
        int32_t ms_past;  // how long ago the stop time was (negative: still ahead)
        bool stops;
    } const cases[] = {
        {0, true, false, false, 1, true},
        {0, true, false, false, 0, true},      // the stop time itself has come
        {0, true, false, false, -1000, false},
        {GO_INFINITE, true, false, false, 1000, false},
        {GO_PONDER, true, false, false, 1000, false},
        {0, false, false, false, 1000, false},  // no clock was given
        {0, true, true, false, 1000, false},    // waits for a scored root move
        {0, true, true, true, 1000, true},
    };
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    for (const auto& c : cases) {
        SearchLimits l;
        l.go_flags = c.flags;
        l.timed = c.timed;
        l.clock_needs_score = c.needs_score;
        tables.pv[0][0] = c.scored ? move_code(sq("e1"), sq("e2")) : 0;
        const uint32_t now = clock_ms();
        l.stop_time = now - static_cast<uint32_t>(c.ms_past);
        EXPECT_EQ(l.out_of_time(now), c.stops) << c.flags << c.timed << c.needs_score << c.scored << c.ms_past;
    }
    tables.pv[0][0] = 0;
}

TEST(StopRule, AnIterationEndsTheSearchWhenForcedOnAProvedMateOrNoTimeForAnotherOrAtTheDepth) {
    SearchLimits l;
    EXPECT_EQ(l.after_iteration(1, 0, false), STOP_NONE);
    EXPECT_EQ(l.after_iteration(1, SCORE_INF - 3, false), STOP_NONE);  // no mate asked for
    EXPECT_EQ(l.after_iteration(1, 0, true), STOP_FORCED);
    l.depth_limit = 4;
    EXPECT_EQ(l.after_iteration(3, 0, false), STOP_NONE);
    EXPECT_EQ(l.after_iteration(4, 0, false), STOP_DEPTH);
    EXPECT_EQ(l.after_iteration(4, 0, true), STOP_FORCED);  // the reason named comes first
    l.depth_limit = MAX_DEPTH_LIMIT;
    l.request.mate = 2;
    EXPECT_EQ(l.after_iteration(1, SCORE_INF - 3, false), STOP_RULE);   // mate in 2
    EXPECT_EQ(l.after_iteration(1, SCORE_INF - 5, false), STOP_NONE);   // mate in 3
    EXPECT_EQ(l.after_iteration(1, 3 - SCORE_INF, false), STOP_NONE);   // being mated proves nothing
    l.request.mate = 0;
    l.plan = {10000, 0};  // no iteration starts after the clock's start
    l.start_clock(clock_ms());
    EXPECT_EQ(l.after_iteration(1, 0, false), STOP_RULE);
    l.go_flags = GO_PONDER;  // the clock has not started for the engine
    EXPECT_EQ(l.after_iteration(1, 0, false), STOP_NONE);
    l.go_flags = 0;
    l.plan = {10000, 10000};
    l.start_clock(clock_ms());
    EXPECT_EQ(l.after_iteration(1, 0, false), STOP_NONE);
    l.plan = {10000, -1};  // no plan for iterations
    l.start_clock(clock_ms());
    EXPECT_EQ(l.after_iteration(1, 0, false), STOP_NONE);
}

}  // namespace
}  // namespace vorpent::searchtest
