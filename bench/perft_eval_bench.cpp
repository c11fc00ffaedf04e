// Perft rates (generation, make/unmake, legality test and a full evaluation at
// every expanded node), the cost of one evaluation, and the hit rate of the
// pawn cache in perft and in the fixed-depth search of the bench positions.
#include <cstdio>

#include "board/board.h"
#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/bench.h"
#include "search/clock.h"
#include "search/hash.h"
#include "search/perft.h"
#include "search/poll.h"
#include "search/report.h"

using namespace vorpent;

static void setup(const char* fen) {
    read_fen(fen);
    stack.ply = 0;
    stack.plies[0].material = board_material();
}

static void perft_rate(const char* name, const char* fen, int32_t depth) {
    setup(fen);
    counters.nodes = 0;
    const uint32_t t0 = clock_ms();
    perft(depth);
    uint32_t ms = clock_ms() - t0;
    if (ms == 0) ms = 1;
    printf("perft %-9s depth %d: %10llu nodes in %5u ms, %5.1f M nodes/s\n", name, depth,
           static_cast<unsigned long long>(counters.nodes), ms,
           static_cast<double>(counters.nodes) / ms / 1000.0);
}

static void print_pawn_cache(const char* what) {
    printf("pawn cache, %s: %u probes, %.1f%% hits\n", what, eval.pawn_cache_probes,
           eval.pawn_cache_probes ? 100.0 * eval.pawn_cache_hits / eval.pawn_cache_probes : 0.0);
    eval.pawn_cache_probes = eval.pawn_cache_hits = 0;
}

// The ten bench positions searched to a fixed depth one after the other, as
// bench/node_signature.sh does, with the search's own output discarded.
static void search_bench_positions(int32_t depth) {
    install_reporter(nullptr);
    set_input_fd(NO_INPUT);  // the searches read no commands
    uint32_t ms = 0;
    const uint64_t nodes = signature_nodes(depth, &ms);
    printf("bench positions to depth %d: %llu nodes\n", depth, static_cast<unsigned long long>(nodes));
}

static const char* const EvalPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2rr2k1/pp2Bnq1/4R1p1/5p1p/B2P1P2/2P5/P5P1/4Q1K1 w - - 0 33",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/8/3K1P2/2p4p/k2p3P/3Br3/1R6 w - - 0 67",
};

int main() {
    set_defaults();
    clear_board();
    init_distance_table();
    init_delta_table();
    const uint32_t e0 = clock_ms();
    for (int i = 0; i < 100; i++) init_exchange_table();
    printf("exchange table: %.2f ms to build\n", (clock_ms() - e0) / 100.0);

    eval.pawn_cache_probes = eval.pawn_cache_hits = 0;
    perft_rate("start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5);
    perft_rate("kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4);
    print_pawn_cache("perft");

    if (!init_hash_table()) return 1;
    search_bench_positions(8);
    print_pawn_cache("search");

    const int32_t calls = 2000000;
    int64_t sum = 0;
    const uint32_t t0 = clock_ms();
    for (const char* fen : EvalPositions) {
        setup(fen);
        for (int32_t i = 0; i < calls / 6; i++) sum += evaluate();
    }
    uint32_t ms = clock_ms() - t0;
    if (ms == 0) ms = 1;
    printf("evaluate: %.0f ns per call over %zu positions (checksum %lld)\n", ms * 1e6 / calls,
           sizeof EvalPositions / sizeof *EvalPositions, static_cast<long long>(sum));
    return 0;
}
