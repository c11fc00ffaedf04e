// Perft: counts the legal move sequences below the current position with the
// search's own machinery (evaluation for the maps, both generators, make,
// legality test, unmake).
#include <cstdio>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/search.h"

namespace vorpent {

uint32_t perft_trace_count;

int32_t perft(int32_t depth) {
    // 1.
    if (depth == 0) return 0;
    // 2. Builds this ply's maps for the evasion generator.
    evaluate();
    // 3.
    if (in_check(board.side))
        generate_evasions();
    else
        generate_moves();
    // 4.
    MoveSlot* const end = PlyStack[search_ply + 1].first_move;
    for (MoveSlot* slot = PlyStack[search_ply].first_move; slot < end; slot++) {
        const Move m = slot->move;
        make_move(m);
        if (depth >= 99) {
            for (int32_t i = 0; i < 3 * (depth > 5 ? depth - 5 : 5 - depth); i++) printf("    ");
            printf("%s \n", move_to_text(m));
            printf("   nodes %u   change: %d\n", node_count, static_cast<int32_t>(node_count - perft_trace_count));
            perft_trace_count = node_count;
        }
        if (!in_check(board.xside)) {
            node_count++;
            perft(depth - 1);
        }
        unmake_move(m);
    }
    return 0;
}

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
