// What a search runs under: its limits, the millisecond clock, the node
// counter, the abort flag and the periodic check of the clock and the input.
// The front end fills the limits and supplies the poll of its input.
#pragma once
#include <cstdint>

#include "board/check.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

constexpr int32_t GO_INFINITE = 1;  // search until "stop"
constexpr int32_t GO_PONDER = 2;    // pondering until "ponderhit" or "stop"
constexpr int32_t GO_UNTIMED = 4;   // full UCI, no clock given: only the other limits end it

// The clock and the input are polled once every POLL_MASK + 1 nodes. A test
// build may poll more often so that its searches stop sooner.
#ifndef VORPENT_POLL_MASK
#define VORPENT_POLL_MASK 0x1FFF
#endif
constexpr uint32_t POLL_MASK = VORPENT_POLL_MASK;
// A debug build, whose every node also evaluates afresh to compare, looks at
// the clock and the input more often, without the node-rate line, so that its
// timed searches stop on time and its output stays that of the release build.
constexpr uint32_t CLOCK_MASK = CHECKS ? 0x1FF & POLL_MASK : POLL_MASK;
// In full UCI the clock is read every 1024 nodes, well under a millisecond,
// so that a fixed move time or a small clock is kept to the millisecond.
constexpr uint32_t FINE_POLL_MASK = 0x3FF & CLOCK_MASK;

// node_limit when there is none: a count that reaches it goes on (it wraps).
constexpr uint32_t NO_NODE_LIMIT = UINT32_MAX;

// ---- State ------------------------------------------------------------------

extern int32_t go_flags;
extern int32_t depth_limit;        // deepest iteration; carries over between searches
extern uint32_t stop_time;         // clock_ms value at which the search stops (less than 2^31 ms ahead)
extern int32_t abort_search;       // set: every node returns at once
extern uint32_t last_info_time;    // clock_ms of the last node-rate line
extern uint32_t search_start_time;
// Unsigned so that a long analysis wraps instead of overflowing.
extern uint32_t node_count;

// Set by the front end's "Full UCI" option. Clear, a search runs, stops and
// reports exactly as it always has; set, it also honours the limits below,
// scores the fifty-move rule and reports the extra UCI fields.
extern int32_t full_uci;

// The limits of one full-UCI search besides its clock. The front end sets
// them for a "go" and clears them after it, so none carries over.
extern uint32_t node_limit;      // the search stops at this node count
extern int32_t mate_limit;       // moves; it stops once a mate this near is proved (0: none)
extern int32_t soft_stop_on;     // no iteration starts after soft_stop_time
extern uint32_t soft_stop_time;  // clock_ms value

// Added to every clock reading. Zero in the engine; tests move it to put the
// clock anywhere, just before its wrap in particular.
extern uint32_t clock_offset;

// ---- Prototypes -------------------------------------------------------------

// Milliseconds of a monotonic clock in 32 bits: it wraps every 49.7 days, so
// readings are only ever compared through their difference.
uint32_t clock_ms();

// Called by the searches every POLL_MASK + 1 nodes: polls the input, stops
// the search on "stop" or when the clock passes the stop time.
int32_t check_time();
// check_time without the node-rate line.
int32_t check_clock();
// The node count at which a search next calls poll_due: a multiple of
// FINE_POLL_MASK + 1, or the node limit when that comes first. Zero at the
// start of a search, so that its first node polls.
extern uint32_t next_poll;
// Polls on a multiple of POLL_MASK + 1 (and of CLOCK_MASK + 1, and in full
// UCI of FINE_POLL_MASK + 1), on every entry while the count stays there;
// stops the search at the node limit; otherwise moves next_poll on.
void poll_due();

// The searches' poll at every node: one comparison, so that the node limit
// can be kept exactly without a second test per node.
inline void poll_search() {
    if (node_count >= next_poll) poll_due();
}

// The search has counted as many nodes as its limit allows.
inline bool node_limit_reached() { return node_count >= node_limit && node_limit != NO_NODE_LIMIT; }

// Clears the limits that only one full-UCI search runs under.
void clear_search_limits();

// Supplied by the front end: handles one waiting input line, if any, without
// blocking otherwise; returns 1 when the line asks the search to stop.
int32_t poll_commands();

}  // namespace vorpent
