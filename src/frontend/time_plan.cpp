// The full-UCI time plan: how long one move may think, from the mover's
// clock, its increment, the moves to the next control, a fixed move time and
// the Move Overhead option.
#include "frontend/frontend.h"
#include "search/limits.h"

namespace vorpent {

// ---- Tuning ---------------------------------------------------------------

// Without a move count to the next control, or with a far one, the rest of
// the game is planned as this many moves: each move's share shrinks with
// the clock, so the clock never runs dry.
static constexpr int32_t PLAN_MOVES = 30;
// The increment comes back after the move: most of it is spent on top of
// the share, the rest builds a little reserve.
static constexpr int32_t INCREMENT_SPENT_PERCENT = 75;
// A search may run past its planned time, up to this many times the plan,
// to finish an iteration whose score fell; but one move never takes more
// than half the clock, or nine tenths of it when the control ends with it.
static constexpr int32_t HARD_TIMES_PLANNED = 3;
static constexpr int32_t MOVE_MAX_CLOCK_PERCENT = 50;
static constexpr int32_t LAST_MOVE_MAX_CLOCK_PERCENT = 90;
// No iteration starts after this share of the planned time: the next one
// takes about as long again as all before it.
static constexpr int32_t ITERATION_START_PERCENT = 50;

TimePlan plan_time(int32_t clock, int32_t increment, int32_t moves_left, int32_t move_time, int32_t overhead) {
    TimePlan plan;
    if (clock >= 0) {
        // The lag of the GUI and the system comes off first: what is left
        // is all this move can have.
        const int64_t available = static_cast<int64_t>(clock) - overhead;
        if (available <= 0) {
            plan.hard_ms = plan.soft_ms = 0;  // one iteration, then answer
        } else {
            const int64_t moves = moves_left > 0 && moves_left < PLAN_MOVES ? moves_left : PLAN_MOVES;
            int64_t planned = available / moves + static_cast<int64_t>(increment) * INCREMENT_SPENT_PERCENT / 100;
            const int64_t cap =
                available * (moves_left == 1 ? LAST_MOVE_MAX_CLOCK_PERCENT : MOVE_MAX_CLOCK_PERCENT) / 100;
            const int64_t hard = planned * HARD_TIMES_PLANNED < cap ? planned * HARD_TIMES_PLANNED : cap;
            if (planned > hard) planned = hard;
            plan.hard_ms = static_cast<int32_t>(hard);
            plan.soft_ms = static_cast<int32_t>(planned * ITERATION_START_PERCENT / 100);
        }
    }
    // A fixed move time keeps the lag back too, as a clock does: the answer
    // must reach the GUI by then. With nothing left it is the shortest
    // search, which still scores a root move.
    if (move_time >= 0) {
        const int32_t kept = move_time > overhead ? move_time - overhead : 0;
        if (plan.hard_ms < 0 || kept < plan.hard_ms) plan.hard_ms = kept;
    }
    return plan;
}

}  // namespace vorpent
