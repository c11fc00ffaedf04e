// The limits a search runs under, which each mode works out from the
// request (or the console's think, hint and bench fill) before the search
// and only "stop" and "ponderhit" change during it, with the stop rule.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"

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
    int32_t mate_limit = 0;                 // moves; stops once a mate this near is proved (0: none)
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
    // The root moves of "searchmoves"; with none listed the root searches all.
    int32_t search_move_count = 0;
    Move search_moves[MAX_MOVES_PER_PLY] = {};

    // ---- The stop rule: every reason a search ends, asked where it can end.

    // The clock may stop the search: it was given, and the search is neither
    // infinite nor pondering.
    bool clock_in_force() const { return timed && !(go_flags & (GO_INFINITE | GO_PONDER)); }
    // At a poll: the clock has run out (the node limit is kept by the poll's
    // own count, see poll_due).
    bool out_of_time(uint32_t now) const;
    // After a finished iteration with this score: a mate as near as asked is
    // proved, or the clock leaves no time for another iteration. (The depth
    // ends the loop of iterations itself, and a single reply to a check ends
    // it where the root knows it.)
    bool stops_after_iteration(int32_t score) const;

    // "searchmoves" (a copy of the request's list).
    bool search_move_allowed(Move m) const;

    // The plan's stop times counted from now: at "go", and again at the
    // "ponderhit" that starts the engine's own clock. The one place they
    // are set.
    void start_clock(uint32_t now);
};

// ---- State ------------------------------------------------------------------

// The limits of the search that runs, or ran last.
constinit extern PER_THREAD SearchLimits limits;

}  // namespace vorpent
