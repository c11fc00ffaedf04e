// The periodic check of the clock and the input, and the node count it runs on.
#include "search/poll.h"

#include "search/clock.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/search_thread.h"

namespace vorpent {

// A GUI hears the node count and rate at most this often.
static constexpr uint32_t NODE_RATE_INTERVAL_MS = 5000;

constinit PER_THREAD SearchCounters counters{};
constinit PER_THREAD int32_t abort_search;

// The input and the clock; returns the time read. The limits are read after
// the input: a "ponderhit" just handled lets the clock stop the search in
// this same call.
static uint32_t poll_clock_and_input() {
    const uint32_t now = clock_ms();
    if (poll_commands()) abort_search = 1;
    if (limits.out_of_time(now)) abort_search = 1;
    return now;
}

int32_t check_clock() {
    if (!abort_search) poll_clock_and_input();
    return 0;
}

void start_node_count() {
    counters.nodes = first_node_count();
    counters.next_poll = 0;
    counters.nodes_shown = 0;
    // Beside other threads the first node looks at the total.
    counters.node_stop = limits.threads > 1 ? counters.nodes : limits.node_limit;
}

void poll_due() {
    if (node_limit_reached()) {
        abort_search = 1;
        return;
    }
    if ((counters.nodes & FINE_POLL_MASK) != 0) {
        // Past a poll: the next multiple, or node_stop if nearer.
        const uint64_t next = (counters.nodes | FINE_POLL_MASK) + 1;
        counters.next_poll = counters.node_stop < next ? counters.node_stop : next;
        return;
    }
    // A helper stops once the threads together have reached the node limit,
    // or the main thread has closed the search.
    if (thread.helper) {
        if (!take_node_share()) abort_search = 1;
        return;
    }
    if ((counters.nodes & POLL_MASK) == 0)
        check_time();
    else if ((counters.nodes & limits.clock_mask) == 0)
        check_clock();
    // With helpers the node limit counts every thread's nodes.
    if (limits.threads > 1 && !take_node_share()) abort_search = 1;
}

int32_t check_time() {
    // An aborted search still enters nodes while it unwinds; it must not eat
    // the lines that arrive meanwhile, which belong to the command loop.
    if (abort_search) return 0;
    const uint32_t now = poll_clock_and_input();
    if (now - counters.last_rate_time > NODE_RATE_INTERVAL_MS) {
        counters.last_rate_time = now;
        report_node_rate(now - counters.start_time);
    }
    return 0;
}

}  // namespace vorpent
