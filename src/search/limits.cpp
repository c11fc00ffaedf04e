// The search's limits and their stop rule: every reason a search ends, and
// the shares of a node limit on several threads.
#include "search/limits.h"

#include "movegen/movegen.h"
#include "search/clock.h"
#include "search/deepen.h"
#include "search/poll.h"
#include "search/scores.h"
#include "search/search.h"
#include "search/search_thread.h"
#include "search/threads.h"

namespace vorpent {

constinit PER_THREAD SearchLimits limits{};

// Readings are compared through their difference, which holds across the
// wrap of the 32-bit clock.
static bool reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }

bool SearchLimits::out_of_time(uint32_t now) const {
    return clock_in_force() && (!clock_needs_score || tables.pv[0][0] != 0) && reached(now, stop_time);
}

bool SearchLimits::forced_reply(int32_t depth) const {
    return root.moves_searched == 1 && depth > 3 && in_check(board.side) && clock_in_force();
}

StopReason SearchLimits::after_iteration(int32_t depth, int32_t score, bool forced) const {
    if (forced) return STOP_FORCED;
    if (request.mate > 0 && score > MATE_SCORE && mate_moves(score) <= request.mate) return STOP_RULE;
    if (soft_stop_on && clock_in_force() && reached(clock_ms(), soft_stop_time)) return STOP_RULE;
    return depth >= depth_limit ? STOP_DEPTH : STOP_NONE;
}

// A node limit is kept by sharing what remains of it: a thread searches at
// most remaining / (NODE_SHARE_PARTS * threads) nodes (at least 1, at most
// FINE_POLL_MASK + 1) before it adds its count to the total and looks again.
// All threads together then pass the limit by at most threads + limit /
// NODE_SHARE_PARTS nodes, within 1% of it or 10,000 nodes at 256 threads;
// the shares shrink to single nodes only in the last threads * 128 nodes.
static constexpr uint64_t NODE_SHARE_PARTS = 128;
// A helper beyond the cores looks at the search this often: stopped, it
// reaches its next look soon even on the scraps of a busy core, and the
// next command waits for it no longer than that.
static constexpr uint64_t YIELDING_POLL_NODES = 64;

bool node_limit_reached() {
    return counters.nodes >= counters.node_stop && (limits.threads <= 1 || !take_node_share());
}

bool take_node_share() {
    const uint64_t total = add_to_node_total();
    if (!joined_search_open()) return false;
    const uint64_t most = thread.yields ? YIELDING_POLL_NODES : FINE_POLL_MASK + 1;
    const uint64_t limit = limits.node_limit;
    if (limit == NO_NODE_LIMIT) {
        counters.node_stop = thread.yields ? counters.nodes + most : NO_NODE_LIMIT;
        return true;
    }
    if (total >= limit) return false;
    const uint64_t share = (limit - total) / (NODE_SHARE_PARTS * static_cast<uint64_t>(limits.threads));
    counters.node_stop = counters.nodes + (share < 1 ? 1 : share > most ? most : share);
    return true;
}

void SearchLimits::start_clock(uint32_t now) {
    // A plan of no time at all (the default mode's budget from a clock below
    // zero) has its stop already behind it.
    stop_time = now + static_cast<uint32_t>(plan.hard_ms);
    soft_stop_on = plan.soft_ms >= 0;
    soft_stop_time = now + static_cast<uint32_t>(plan.soft_ms > 0 ? plan.soft_ms : 0);
}

}  // namespace vorpent
