// The console's "perft" and "divide": "perft" times a perft of the current
// position and prints its node count and rate; "divide" prints the leaves
// below each legal root move and their total.
#include <cinttypes>
#include <cstdio>

#include "frontend/frontend.h"
#include "search/clock.h"
#include "search/perft.h"
#include "search/poll.h"

namespace vorpent {

// A depth must be a plain number from lo to hi.
static bool read_depth(const char* args, int32_t lo, int32_t hi, int32_t* depth) {
    *depth = read_int(args);
    return scan_number(skip_blanks(args)).digits && *depth >= lo && *depth <= hi;
}

void perft_command(const char* args) {
    // The depth must fit what the ply stack holds.
    int32_t depth;
    if (!read_depth(args, 0, PERFT_MAX_DEPTH, &depth)) {
        printf("perft: depth must be a number from 0 to %d\n", PERFT_MAX_DEPTH);
        return;
    }
    if (refuse_unplayable()) return;
    printf("perft for depth %d\n", depth);
    const uint32_t t0 = clock_ms();
    stack.ply = 0;
    counters.nodes = 0;
    perft(depth);
    uint32_t elapsed = clock_ms() - t0;
    if (elapsed == 0) elapsed = 1;
    // The console's perft has always counted in 32 bits, and it still does
    // (divide counts in 64).
    const uint32_t nodes = static_cast<uint32_t>(counters.nodes);
    printf("Nodes: %u   time: %u.%u   Nodes/sec: %u\n", nodes, elapsed / 1000, elapsed % 1000, (nodes / elapsed) * 1000);
}

static DivideLine divide_lines[MAX_MOVES_PER_PLY];

void divide_command(const char* args) {
    // Divide walks on top of the console moves, so that "undo" still finds
    // their undo data; the deepest node must keep one ply record above it.
    const int32_t room = MAX_PLY - 1 - stack.ply;
    const int32_t max_depth = room < PERFT_MAX_DEPTH ? room : PERFT_MAX_DEPTH;
    int32_t depth;
    if (!read_depth(args, 1, max_depth, &depth)) {
        printf("divide: depth must be a number from 1 to %d\n", max_depth);
        return;
    }
    if (refuse_unplayable()) return;
    stack.plies[stack.ply].first_move = stack.moves;
    const int32_t n = divide(depth, divide_lines);
    uint64_t total = 0;
    for (int32_t i = 0; i < n; i++) {
        printf("%s: %" PRIu64 "\n", move_to_text(divide_lines[i].move), divide_lines[i].leaves);
        total += divide_lines[i].leaves;
    }
    printf("Total: %" PRIu64 "\n", total);
}

}  // namespace vorpent
