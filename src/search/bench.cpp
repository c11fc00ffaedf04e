// The console's fixed benchmark: ten positions, ten seconds each.
#include <cstdio>

#include "frontend/frontend.h"
#include "search/search.h"

namespace vorpent {

const char* const BenchPositions[BENCH_POSITIONS] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqk1nr/pp4b1/2p1p1B1/3pP2p/3P4/8/PPP2PPP/RNBQK2R b KQkq - 0 8",
    "r1b1kb1r/1pqppppp/p4n2/1Bp5/3nP3/2N2N2/PPPP1PPP/R1BQR1K1 w kq - 0 7",
    "rnbqkb1r/ppp2p1p/3p1n2/8/4PpNP/8/PPPP2P1/RNBQKB1R w KQkq - 0 7",
    "r3k2r/2q1bppp/p1b1pn2/1p2P3/8/P1N2B2/1PP3PP/R1BQ1R1K b kq - 0 14",
    "1n1b1kr1/r4p1p/pp1q4/2pNN2Q/8/6P1/PPP2PBP/2KR4 w - - 0 19",
    "3rr1k1/pp2bppp/1qp1n1b1/3n4/2BP4/P4NNP/1P1B1PP1/2RQR1K1 w - - 0 19",
    "4rbk1/2pb1qpp/p2p1p2/3P4/n1NQNB2/RP1P1P1P/6P1/6K1 b - - 0 26",
    "2rr2k1/pp2Bnq1/4R1p1/5p1p/B2P1P2/2P5/P5P1/4Q1K1 w - - 0 33",
    "8/8/8/3K1P2/2p4p/k2p3P/3Br3/1R6 w - - 0 67",
};

int32_t bench() {
    int32_t depth_sum = 0, rate_sum = 0, last = 0;
    for (const char* fen : BenchPositions) {
        printf("position   %s\n", fen);
        read_fen(fen);
        stop_time = clock_ms() + 10000;
        init_search();
        int32_t n, result = last;
        for (n = 1; n <= depth_limit; n++) {
            iteration_depth = n;
            const int32_t v = search_root(4 * n, -SCORE_INF, SCORE_INF);
            if (abort_search) {
                result = root_moves_searched < 2 ? last : v;
                break;
            }
            if (n > 5) print_search_line(v);
            last = v;
        }
        if (n > depth_limit) result = last;
        print_search_line(result);
        print_search_stats();
        depth_sum += n;
        rate_sum += static_cast<int32_t>(node_count / 10);
    }
    printf("Averages: \n");
    printf("  depth: %d.%02d \n", depth_sum / 10, (depth_sum % 10) * 10);
    printf("  nps: %d \n", rate_sum / 10);
    return 0;
}

}  // namespace vorpent
