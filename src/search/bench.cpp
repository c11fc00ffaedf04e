// The fixed benchmarks over ten positions: the console's, ten seconds each
// with the full window at every iteration, and the node signature's, each
// position searched to a fixed depth as a "go depth" would.
#include <cstdio>

#include "eval/eval.h"
#include "search/search.h"

namespace vorpent {

const char* const BenchPositions[BENCH_POSITIONS] = {
#include "search/bench_positions.inc"
};

// Each position is searched this long; the node rate assumes it ran it all.
static constexpr int32_t BENCH_SECONDS = 10;
// Twelve days: no search of the signature comes near it.
static constexpr uint32_t SIGNATURE_CLOCK_MS = 1u << 30;

int32_t bench(const SearchLimits& base) {
    int32_t depth_sum = 0, rate_sum = 0, last = 0;
    for (const char* fen : BenchPositions) {
        printf("position   %s\n", fen);
        set_up_position(fen);
        limits = base;
        limits.stop_time = clock_ms() + 1000 * BENCH_SECONDS;
        init_search();
        int32_t n, result = last;
        for (n = 1; n <= limits.depth_limit; n++) {
            iteration_depth = n;
            const int32_t v = search_root(n * ONE_PLY, -SCORE_INF, SCORE_INF);
            if (abort_search) {
                result = root_moves_searched < 2 ? last : v;
                break;
            }
            if (n > 5) report_line(v);
            last = v;
        }
        if (n > limits.depth_limit) result = last;
        report_line(result);
        report_totals();
        depth_sum += n;
        rate_sum += static_cast<int32_t>(node_count / BENCH_SECONDS);
    }
    printf("Averages: \n");
    printf("  depth: %d.%02d \n", depth_sum / BENCH_POSITIONS, (depth_sum % BENCH_POSITIONS) * 100 / BENCH_POSITIONS);
    printf("  nps: %d \n", rate_sum / BENCH_POSITIONS);
    return 0;
}

uint64_t signature_nodes(int32_t depth, uint32_t* elapsed_ms) {
    const uint32_t start = clock_ms();
    uint64_t nodes = 0;
    for (const char* fen : BenchPositions) {
        set_up_position(fen);
        // A clock far beyond any of these searches, as the signature's "go"
        // gives it: only the depth ends them.
        limits = SearchLimits{};
        limits.depth_limit = depth;
        limits.stop_time = clock_ms() + SIGNATURE_CLOCK_MS;
        iterative_deepening();
        nodes += node_count;
    }
    *elapsed_ms = clock_ms() - start;
    return nodes;
}

}  // namespace vorpent
