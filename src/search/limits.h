// What a search runs under: the request, one record of exactly what the
// client's "go" asked; the limits, which each mode works out from it (or the
// console's think, hint and bench fill) before the search and only "stop"
// and "ponderhit" change during it; the millisecond clock; the node counter,
// the abort flag and the periodic check of the clock and the input, whose
// poll of the input the front end supplies.
#pragma once
#include <cstdint>
#include <optional>

#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

constexpr int32_t GO_INFINITE = 1;  // search until "stop"
constexpr int32_t GO_PONDER = 2;    // pondering until "ponderhit" or "stop"

// Deeper iterations would outgrow the 16-bit depth of the hash entries and
// the ply limit of the search long before they could finish; and a root
// without legal moves runs every iteration at once, so a huge limit would
// spin without ever looking at the clock.
constexpr int32_t MAX_DEPTH_LIMIT = 50;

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

// What one "go" asked for, word by word, and nothing else: a limit the
// client did not give is empty (or 0, or false).
struct SearchRequest {
    std::optional<int32_t> clock[2];  // each side's clock, by colour
    int32_t increment[2] = {0, 0};
    int32_t moves_to_go = 0;
    std::optional<int32_t> move_time;
    uint64_t nodes = 0;
    std::optional<int32_t> depth;
    int32_t mate = 0;
    bool ponder = false;
    bool infinite = false;
    // The root moves of "searchmoves"; add_search_move ignores a move listed twice.
    int32_t search_move_count = 0;
    Move search_moves[MAX_MOVES_PER_PLY] = {};
    void add_search_move(Move m);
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

// The state of the running search.
constinit extern PER_THREAD int32_t abort_search;      // set: every node returns at once
constinit extern PER_THREAD uint32_t last_info_time;   // clock_ms of the last node-rate report
constinit extern PER_THREAD uint32_t search_start_time;
// In 64 bits: a thread would pass 32 bits in about twenty minutes.
constinit extern PER_THREAD uint64_t node_count;
// The node count at which a search next calls poll_due: a multiple of
// FINE_POLL_MASK + 1, or node_stop when that comes first. Zero at the
// start of a search, so that its first node polls.
constinit extern PER_THREAD uint64_t next_poll;
// The node count at which the node limit is next looked at: on one thread
// the limit itself; beside other threads the end of this thread's share of
// what remains of it (take_node_share).
constinit extern PER_THREAD uint64_t node_stop;
// The part of node_count that this thread has added to the total of all
// threads (threads.cpp).
constinit extern PER_THREAD uint64_t nodes_shown;

// Added to every clock reading. Zero in the engine; tests move it to put the
// clock anywhere, just before its wrap in particular.
extern uint32_t clock_offset;

// ---- Prototypes -------------------------------------------------------------

// The count every search thread starts from: 0. It lives in a library of
// its own, so that a test build can link one that starts near 2^32.
uint64_t first_node_count();

// Milliseconds of a monotonic clock in 32 bits: it wraps every 49.7 days, so
// readings are only ever compared through their difference.
uint32_t clock_ms();

// Called by the searches every POLL_MASK + 1 nodes: polls the input, stops
// the search on "stop" or when the clock passes the stop time.
int32_t check_time();
// check_time without the node-rate report.
int32_t check_clock();
// The count of this search thread starts; the limit is looked at first at
// node_stop.
void start_node_count();
// At node_stop: the search stops (true) when one thread has searched its
// limit, or when the threads of a search together have; otherwise a thread
// beside others takes its next share of the limit.
bool node_limit_spent();
// Polls on a multiple of POLL_MASK + 1 (and of limits.clock_mask + 1), on
// every entry while the count stays there; stops the search at the node
// limit; otherwise moves next_poll on.
void poll_due();

// The searches' poll at every node: one comparison, so that the node limit
// can be kept exactly without a second test per node.
inline void poll_search() {
    if (node_count >= next_poll) poll_due();
}

// Supplied by the front end: handles one waiting input line, if any, without
// blocking otherwise; returns 1 when the line asks the search to stop.
int32_t poll_commands();

}  // namespace vorpent
