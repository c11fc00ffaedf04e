// The clock side of a search: the time budget, and the poll of the input
// with the handler of the few commands accepted while thinking.
#include <cstdio>

#include "frontend/frontend.h"
#include "search/search.h"

namespace vorpent {

int32_t moves_to_go;
int32_t time_left;

static int32_t clamp32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Turns the clock of the side to move into a budget and a stop time. The
// sums are taken in 64 bits so that extreme clocks cannot overflow; for any
// clock that fits a game the results are the plain 32-bit ones.
void allocate_time() {
    const int64_t T = time_left;
    int64_t B;
    if (moves_to_go != 0) {
        B = (T / moves_to_go) * 8 / 10;
    } else {
        const int32_t ply = board.ply;
        B = ply < 40 ? T / 40 : ply < 60 ? T / 28 : ply < 80 ? T / 23 : T / 18;
    }
    int64_t R = T - B;
    if (go_flags & GO_PONDER) {  // starting on the opponent's time earns a little more
        const int64_t E = R / 100;
        B += E;
        R -= E;
    }
    const int32_t budget = clamp32(B);
    time_left = clamp32(R);
    const uint32_t now = clock_ms();
    stop_time = now + static_cast<uint32_t>(budget);
    if (!uci_mode) {
        printf("cur_time: %d    stop_time: %d \n", static_cast<int32_t>(now), static_cast<int32_t>(stop_time));
        printf("Using %d.%d  secs out of %d.%d time left\n", budget / 1000, budget % 1000, time_left / 1000,
               time_left % 1000);
    }
}

int32_t poll_commands() { return input_waiting() && think_command() ? 1 : 0; }

int32_t think_command() {
    read_line();
    if (full_uci) return full_uci_think_command();
    if (starts_with_nocase(line_buffer, "stop")) {
        go_flags &= ~(GO_PONDER | GO_INFINITE);
        return 1;
    }
    if (starts_with_nocase(line_buffer, "ponderhit")) {
        go_flags &= ~GO_PONDER;
        return 0;
    }
    if (starts_with_nocase(line_buffer, "quit")) {
        printf("Quitting during think, bye\n");
        engine_exit(0);
    }
    printf("Unexpected command: %s\n", line_buffer);
    return 0;
}

}  // namespace vorpent
