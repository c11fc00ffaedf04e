// The running counters of a search with their periodic poll of the clock
// and the input, whose input side the front end supplies.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "search/limits.h"

namespace vorpent {

// The running counters of one search thread (search/search_thread.h).
struct SearchCounters {
    // In 64 bits: a thread would pass 32 bits in about twenty minutes.
    uint64_t nodes;
    // The count at which a search next calls poll_due: a multiple of
    // FINE_POLL_MASK + 1, or node_stop when that comes first. Zero at the
    // start of a search, so that its first node polls.
    uint64_t next_poll;
    // The count at which the node limit is next looked at: on one thread the
    // limit itself; beside other threads the end of this thread's share of
    // what remains of it (take_node_share). No limit where no search has set
    // one.
    uint64_t node_stop = NO_NODE_LIMIT;
    // The part of nodes that this thread has added to the total of all
    // threads (threads.cpp).
    uint64_t nodes_shown;
    uint32_t start_time;      // clock_ms at the start of the search
    uint32_t last_rate_time;  // clock_ms of the last node-rate report
};
constinit extern PER_THREAD SearchCounters counters;
// Set: every node of this thread's search returns at once. Apart from the
// counters: every node reads it after each of its moves, and as a member it
// kept the counters' address in a register through the move loop, which
// cost the search 3 instructions a node.
constinit extern PER_THREAD int32_t abort_search;

// The count every search thread starts from: 0. It lives in a library of
// its own, so that a test build can link one that starts near 2^32.
uint64_t first_node_count();

// Called by the searches every POLL_MASK + 1 nodes: polls the input, stops
// the search on "stop" or when the clock passes the stop time.
int32_t check_time();
// check_time without the node-rate report.
int32_t check_clock();
// The count of this search thread starts; the limit is looked at first at
// node_stop.
void start_node_count();
// Polls on a multiple of POLL_MASK + 1 (and of limits.clock_mask + 1), on
// every entry while the count stays there; stops the search at the node
// limit; otherwise moves next_poll on.
void poll_due();

// The searches' poll at every node: one comparison, so that the node limit
// can be kept exactly without a second test per node.
inline void poll_search() {
    if (counters.nodes >= counters.next_poll) poll_due();
}

// Supplied by the front end: handles one waiting input line, if any, without
// blocking otherwise; returns 1 when the line asks the search to stop.
int32_t poll_commands();

}  // namespace vorpent
