// The limits a search runs under, which each mode works out from the
// request (or the console's think, hint and bench fill) before the search
// and only "stop" and "ponderhit" change during it, with the stop rule.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"
#include "search/request.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

constexpr int32_t GO_INFINITE = 1;  // search until "stop"
constexpr int32_t GO_PONDER = 2;    // pondering until "ponderhit" or "stop"

// The deepest iteration is the search's ply limit: a deeper one would find
// its nodes cut off there, and would outgrow the 16-bit depth of the hash
// entries long before it could finish; and a root without legal moves runs
// every iteration at once, so a huge limit would spin without ever looking
// at the clock.
constexpr int32_t MAX_DEPTH_LIMIT = SEARCH_MAX_PLY;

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
// A search that keeps a move time to the millisecond reads the clock every
// 1024 nodes, well under a millisecond.
constexpr uint32_t FINE_POLL_MASK = 0x3FF & CLOCK_MASK;

// node_limit when there is none: no search comes near it.
constexpr uint64_t NO_NODE_LIMIT = UINT64_MAX;

// ---- Records ----------------------------------------------------------------

// Why a search ended.
enum StopReason : uint8_t {
    STOP_DEPTH,    // the deepest iteration asked for is done
    STOP_ABORTED,  // "stop", the clock, the node limit or "quit"
    STOP_FORCED,   // a single legal reply to a check, when time counts
    STOP_RULE,     // a mate as near as asked, or no time for another iteration
    STOP_NONE,     // not yet: the search goes on
};

// How long one move may think, in milliseconds from the moment its clock
// starts: the search stops at hard_ms, and no iteration starts after soft_ms;
// -1 where there is no such stop.
struct TimePlan {
    int32_t hard_ms = -1;
    int32_t soft_ms = -1;
};

struct SearchLimits {
    int32_t go_flags = 0;  // GO_INFINITE, GO_PONDER: while either is set the clock waits
    // A clock was given at all; without one (a full-UCI "go" with neither the
    // mover's clock nor a move time) only the other limits end the search.
    bool timed = true;
    int32_t depth_limit = MAX_DEPTH_LIMIT;  // deepest iteration
    uint64_t node_limit = NO_NODE_LIMIT;    // the search stops at this node count
    uint32_t stop_time = 0;                 // clock_ms value at which the clock stops the search
    bool soft_stop_on = false;              // no iteration starts after soft_stop_time
    uint32_t soft_stop_time = 0;
    TimePlan plan;  // what stop_time and soft_stop_time were set from, kept for "ponderhit"
    // The clock stops the search only once a root move has a score, so that
    // even a clock of a millisecond answers with a searched move.
    bool clock_needs_score = false;
    // The clock is read at node counts that are multiples of clock_mask + 1
    // (and always at the input's polls, every POLL_MASK + 1).
    uint32_t clock_mask = CLOCK_MASK;
    // Root lines searched each iteration: the best, and those after it.
    int32_t multipv = 1;
    // Threads the search runs on.
    int32_t threads = 1;
    // What the client's "go" asked for, whole (empty for the console's
    // searches); the stop rule reads its mate, the root its "searchmoves".
    SearchRequest request;

    // ---- The stop rule: every reason a search ends, each asked where the
    // search can end for it (limits.cpp, with node_limit_reached below).

    // The clock may stop the search: it was given, and the search is neither
    // infinite nor pondering.
    bool clock_in_force() const { return timed && !(go_flags & (GO_INFINITE | GO_PONDER)); }
    // Before the first iteration: depth 0 was asked for.
    bool asks_no_iteration() const { return depth_limit <= 0; }
    // At a poll: the clock has run out (the node limit is kept by the poll's
    // own count, node_limit_reached).
    bool out_of_time(uint32_t now) const;
    // After the first line of an iteration of this depth: the root's one
    // legal move answers a check, and time counts: a deeper look is not worth
    // the time.
    bool forced_reply(int32_t depth) const;
    // After a finished iteration of this depth and score: a forced reply, a
    // mate as near as asked, no time for another iteration, or the deepest
    // iteration done, in that order; STOP_NONE while the search goes on.
    StopReason after_iteration(int32_t depth, int32_t score, bool forced) const;

    // The plan's stop times counted from now: at "go", and again at the
    // "ponderhit" that starts the engine's own clock. The one place they
    // are set.
    void start_clock(uint32_t now);
};

// ---- State ------------------------------------------------------------------

// The limits of the search that runs, or ran last.
constinit extern PER_THREAD SearchLimits limits;

// The node limit, the rest of the stop rule. At every poll, and at the root
// before each iteration: this thread's count has reached its limit, or beside
// other threads its share of what remains of it, and the threads together
// have reached it, or the main thread has closed the search.
bool node_limit_reached();
// At a poll of a search beside other threads: adds this thread's count to
// the total, and takes the next share of the node limit (node_stop); false
// when the threads together have reached it, or when the main thread has
// closed the search.
bool take_node_share();

}  // namespace vorpent
