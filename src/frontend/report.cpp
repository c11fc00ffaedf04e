// The printers of the search's reports: console rows and statistics until
// the GUI says "uci", then protocol lines in the current mode's form.
#include <cstdio>

#include "frontend/frontend.h"

namespace vorpent {

int32_t uci_mode;

// The first `shown` moves of the line, each followed by a blank.
static void print_pv(const SearchLine& l, int32_t shown) {
    for (int32_t k = 0; k < shown && k < l.pv_length; k++) printf("%s ", move_to_text(l.pv[k]));
    printf("\n");
}

static bool is_mate_score(int32_t score) { return score > MATE_SCORE || score < -MATE_SCORE; }
static int32_t signed_mate_moves(int32_t score) { return score < 0 ? -mate_moves(score) : mate_moves(score); }

// ---- Console ----------------------------------------------------------------------

// Depth, score, time, nodes and the first ten moves of the line.
static void print_search_row(const SearchLine& l) {
    printf("%3d  %6d    %6d  %8u    ", l.depth, l.score, l.time_ms, l.nodes);
    print_pv(l, l.depth < 10 ? l.depth : 10);
}

static void no_node_rate(uint32_t, uint32_t) {}

static void print_search_stats(const SearchTotals& s) {
    const uint32_t t = s.time_ms == 0 ? 1 : s.time_ms;
    const uint32_t rate = s.nodes / t * 1000;
    const char* prefix = mode->notice_prefix;
    printf("%sTime: %d.%03d  Nodes: %u  Nps: %u \n", prefix, static_cast<int32_t>(t / 1000),
           static_cast<int32_t>(t % 1000), s.nodes, rate);
    printf("%scheck %d  prom %d  p7 %d  single %d  mt %d  kt %d simple %d \n", prefix, s.check, s.prom, s.p7,
           s.single, s.mt, s.kt, s.simple);
    printf("%smax hist: %d  iid_cnt: %d\n", prefix, static_cast<int32_t>(s.max_hist), s.iid_cnt);
}

static constexpr SearchReporter CONSOLE_REPORTER = {print_search_row, no_node_rate, print_search_stats};

// ---- UCI ----------------------------------------------------------------------------

static void print_search_line(const SearchLine& l) {
    if (is_mate_score(l.score))
        printf("info depth %d score mate %d time %d nodes %u pv ", l.depth, signed_mate_moves(l.score), l.time_ms,
               l.nodes);
    else
        printf("info depth %d score cp %d time %d nodes %u pv ", l.depth, l.score, l.time_ms, l.nodes);
    print_pv(l, l.depth);
}

// Full UCI adds the deepest ply reached, the bound of a score that failed
// high or low, the node rate and how full the table is.
static void print_full_search_line(const SearchLine& l) {
    const uint32_t ms = l.time_ms > 0 ? static_cast<uint32_t>(l.time_ms) : 1;
    const uint32_t rate = static_cast<uint32_t>(static_cast<uint64_t>(l.nodes) * 1000 / ms);
    printf("info depth %d seldepth %d score ", l.depth, l.sel_depth);
    if (is_mate_score(l.score))
        printf("mate %d", signed_mate_moves(l.score));
    else
        printf("cp %d", l.score);
    if (l.bound == BOUND_LOWER) printf(" lowerbound");
    if (l.bound == BOUND_UPPER) printf(" upperbound");
    printf(" time %d nodes %u nps %u hashfull %d pv ", l.time_ms, l.nodes, rate, hash_full_permille());
    print_pv(l, l.depth);
}

static void print_node_rate(uint32_t nodes, uint32_t elapsed_ms) {
    const uint32_t elapsed = elapsed_ms == 0 ? 1 : elapsed_ms;
    printf("info nodes %u nps %u\n", nodes, nodes / elapsed * 1000);
}

static void no_totals(const SearchTotals&) {}

const SearchReporter PLAIN_UCI_REPORTER = {print_search_line, print_node_rate, no_totals};
const SearchReporter FULL_UCI_REPORTER = {print_full_search_line, print_node_rate, no_totals};

void install_search_reporter() { install_reporter(uci_mode ? mode->reporter : &CONSOLE_REPORTER); }

void set_uci_mode(bool on) {
    uci_mode = on ? 1 : 0;
    install_search_reporter();
}

}  // namespace vorpent
