// The console's "perft": times a perft of the current position and prints
// its node count and rate.
#include <cstdio>

#include "frontend/frontend.h"
#include "search/search.h"

namespace vorpent {

void perft_command(const char* args) {
    // The depth must be a plain number within what the ply stack holds.
    const char* p = args;
    while (is_blank(*p)) p++;
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    const int32_t depth = read_int(args);
    if (*digits < '0' || *digits > '9' || depth < 0 || depth > PERFT_MAX_DEPTH) {
        printf("perft: depth must be a number from 0 to %d\n", PERFT_MAX_DEPTH);
        return;
    }
    if (refuse_unplayable()) return;
    printf("perft for depth %d\n", depth);
    const uint32_t t0 = clock_ms();
    search_ply = 0;
    node_count = 0;
    perft(depth);
    uint32_t elapsed = clock_ms() - t0;
    if (elapsed == 0) elapsed = 1;
    printf("Nodes: %u   time: %u.%u   Nodes/sec: %u\n", node_count, elapsed / 1000, elapsed % 1000,
           (node_count / elapsed) * 1000);
}

}  // namespace vorpent
