// Search output: one line per reported iteration or new best root move, and
// the end-of-search totals in console mode.
#include <cstdio>

#include "search/search.h"

namespace vorpent {

int32_t uci_mode;

// The full-UCI line adds the deepest ply reached, the bound of a score that
// failed high or low, the node rate and how full the table is.
static void print_full_info(int32_t score, int32_t bound, int32_t t) {
    const uint32_t ms = t > 0 ? static_cast<uint32_t>(t) : 1;
    const uint32_t rate = static_cast<uint32_t>(static_cast<uint64_t>(node_count) * 1000 / ms);
    printf("info depth %d seldepth %d score ", iteration_depth, sel_depth);
    if (score > MATE_SCORE || score < -MATE_SCORE)
        printf("mate %d", score < 0 ? -mate_moves(score) : mate_moves(score));
    else
        printf("cp %d", score);
    if (bound == BOUND_LOWER) printf(" lowerbound");
    if (bound == BOUND_UPPER) printf(" upperbound");
    printf(" time %d nodes %u nps %u hashfull %d pv ", t, node_count, rate, hash_full_permille());
}

void print_search_line(int32_t score, int32_t bound) {
    const int32_t t = static_cast<int32_t>(clock_ms() - search_start_time);
    int32_t shown;
    if (uci_mode) {
        const int32_t magnitude = score < 0 ? -score : score;
        if (full_uci) {
            print_full_info(score, bound, t);
        } else if (magnitude > MATE_SCORE) {
            const int32_t y = mate_moves(score);
            printf("info depth %d score mate %d time %d nodes %u pv ", iteration_depth, score < 0 ? -y : y, t,
                   node_count);
        } else {
            printf("info depth %d score cp %d time %d nodes %u pv ", iteration_depth, score, t, node_count);
        }
        shown = iteration_depth;
    } else {
        printf("%3d  %6d    %6d  %8u    ", iteration_depth, score, t, node_count);
        shown = iteration_depth < 10 ? iteration_depth : 10;
    }
    for (int32_t k = 0; k < shown && k < PvLength[0]; k++) printf("%s ", move_to_text(PvTable[0][k]));
    printf("\n");
}

void print_node_rate() {
    uint32_t elapsed = clock_ms() - search_start_time;
    if (elapsed == 0) elapsed = 1;
    const uint32_t rate = node_count / elapsed * 1000;
    if (uci_mode) printf("info nodes %u nps %u\n", node_count, rate);
}

void print_search_stats() {
    if (uci_mode) return;
    uint32_t t = clock_ms() - search_start_time;
    if (t == 0) t = 1;
    const uint32_t rate = node_count / t * 1000;
    printf("%sTime: %d.%03d  Nodes: %u  Nps: %u \n", notice_prefix, static_cast<int32_t>(t / 1000),
           static_cast<int32_t>(t % 1000), node_count, rate);
    printf("%scheck %d  prom %d  p7 %d  single %d  mt %d  kt %d simple %d \n", notice_prefix, stat_check, stat_prom,
           stat_p7, stat_single, stat_mt, stat_kt, stat_simple);
    printf("%smax hist: %d  iid_cnt: %d\n", notice_prefix, static_cast<int32_t>(max_hist), iid_cnt);
}

}  // namespace vorpent
