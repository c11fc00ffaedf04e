// The search's clock and its periodic check of the clock and the input.
#include "search/limits.h"

#include <time.h>

#include "search/search.h"

namespace vorpent {

// A GUI hears the node count and rate at most this often.
static constexpr uint32_t NODE_RATE_INTERVAL_MS = 5000;

int32_t go_flags;
int32_t depth_limit = 50;
uint32_t stop_time;
int32_t abort_search;
uint32_t last_info_time;
uint32_t search_start_time;
uint32_t node_count;
uint32_t next_poll;
uint32_t clock_offset;
int32_t full_uci;
uint32_t node_limit = NO_NODE_LIMIT;
int32_t mate_limit;
int32_t soft_stop_on;
uint32_t soft_stop_time;

void clear_search_limits() {
    node_limit = NO_NODE_LIMIT;
    mate_limit = 0;
    soft_stop_on = 0;
    clear_search_moves();
}

// A monotonic clock: a step of the wall clock must not stop a search or
// stretch it.
uint32_t clock_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
    return static_cast<uint32_t>(ms) + clock_offset;
}

// In full UCI the clock stops a search only once a root move has a score,
// so that even a clock of a millisecond answers with a searched move; the
// first root move at depth 1 takes well under that.
static bool clock_may_stop() { return !full_uci || PvTable[0][0] != 0; }

// The input and the clock; returns the time read.
static uint32_t poll_clock_and_input() {
    const uint32_t now = clock_ms();
    if (poll_commands()) abort_search = 1;
    // The flags are read after the input: a "ponderhit" just handled lets the
    // clock stop the search in this same call. Readings are compared through
    // their difference, which holds across the wrap of the 32-bit clock.
    if (!(go_flags & (GO_INFINITE | GO_PONDER | GO_UNTIMED)) && clock_may_stop() &&
        static_cast<int32_t>(now - stop_time) >= 0)
        abort_search = 1;
    return now;
}

int32_t check_clock() {
    if (!abort_search) poll_clock_and_input();
    return 0;
}

void poll_due() {
    if (node_limit_reached()) {
        abort_search = 1;
        return;
    }
    if ((node_count & FINE_POLL_MASK) != 0) {
        // Past a poll: the next multiple, which wraps to 0 at the end of the
        // count's range, or the node limit if nearer.
        const uint32_t next = (node_count | FINE_POLL_MASK) + 1;
        next_poll = node_limit < next ? node_limit : next;
        return;
    }
    if ((node_count & POLL_MASK) == 0)
        check_time();
    else if ((node_count & CLOCK_MASK) == 0 || full_uci)
        check_clock();
}

int32_t check_time() {
    // An aborted search still enters nodes while it unwinds; it must not eat
    // the lines that arrive meanwhile, which belong to the command loop.
    if (abort_search) return 0;
    const uint32_t now = poll_clock_and_input();
    if (now - last_info_time > NODE_RATE_INTERVAL_MS) {
        last_info_time = now;
        print_node_rate();
    }
    return 0;
}

}  // namespace vorpent
