// The search's limits and their stop rule.
#include "search/limits.h"

#include "search/clock.h"
#include "search/scores.h"
#include "search/search.h"

namespace vorpent {

constinit PER_THREAD SearchLimits limits{};

// Readings are compared through their difference, which holds across the
// wrap of the 32-bit clock.
static bool reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }

bool SearchLimits::out_of_time(uint32_t now) const {
    return clock_in_force() && (!clock_needs_score || tables.pv[0][0] != 0) && reached(now, stop_time);
}

bool SearchLimits::stops_after_iteration(int32_t score) const {
    if (mate_limit > 0 && score > MATE_SCORE && mate_moves(score) <= mate_limit) return true;
    return soft_stop_on && clock_in_force() && reached(clock_ms(), soft_stop_time);
}

bool SearchLimits::search_move_allowed(Move m) const {
    if (search_move_count == 0) return true;
    for (int32_t i = 0; i < search_move_count; i++)
        if (search_moves[i] == m) return true;
    return false;
}

void SearchLimits::start_clock(uint32_t now) {
    // A plan of no time at all (the default mode's budget from a clock below
    // zero) has its stop already behind it.
    stop_time = now + static_cast<uint32_t>(plan.hard_ms);
    soft_stop_on = plan.soft_ms >= 0;
    soft_stop_time = now + static_cast<uint32_t>(plan.soft_ms > 0 ? plan.soft_ms : 0);
}

}  // namespace vorpent
