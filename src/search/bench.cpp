// The fixed benchmarks over ten positions: the console's, ten seconds each
// with the full window at every iteration, and the node signature's, each
// position searched to a fixed depth as a "go depth" would.
#include "eval/eval.h"
#include "search/bench.h"
#include "search/clock.h"
#include "search/deepen.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/report.h"

namespace vorpent {

const char* const BenchPositions[BENCH_POSITIONS] = {
#include "search/bench_positions.inc"
};

// Each position is searched this long; the node rate assumes it ran it all.
static constexpr int32_t BENCH_SECONDS = 10;
// Twelve days: no search of the signature comes near it.
static constexpr int32_t SIGNATURE_CLOCK_MS = 1 << 30;

void bench(const SearchLimits& base) {
    constexpr Deepening BENCH_DEEPENING = {0, 6, false};
    int32_t depth_sum = 0;
    uint32_t rate_sum = 0;
    for (const char* fen : BenchPositions) {
        report_bench_position(fen);
        set_up_position(fen);
        limits = base;
        limits.multipv = 1;
        limits.plan.hard_ms = 1000 * BENCH_SECONDS;
        limits.start_clock(clock_ms());
        const SearchResult r = iterative_deepening(BENCH_DEEPENING);
        // The iterations this position started: one past the last finished.
        depth_sum += r.reason == STOP_ABORTED ? root.iteration_depth : root.iteration_depth + 1;
        rate_sum += static_cast<uint32_t>(counters.nodes / BENCH_SECONDS);
    }
    report_bench_averages(depth_sum * 100 / BENCH_POSITIONS, rate_sum / BENCH_POSITIONS);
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
        limits.plan.hard_ms = SIGNATURE_CLOCK_MS;
        limits.start_clock(clock_ms());
        iterative_deepening();
        nodes += counters.nodes;
    }
    *elapsed_ms = clock_ms() - start;
    return nodes;
}

}  // namespace vorpent
