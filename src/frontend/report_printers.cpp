// The printers of the search's reports: console rows and statistics until
// the GUI says "uci", then protocol lines in the current mode's form.
#include <cstdio>

#include "frontend/frontend.h"
#include "search/hash.h"
#include "search/report.h"
#include "search/scores.h"
#include "search/wdl.h"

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

// Of a search for several lines, only those the GUI asked for are shown (a
// strength limit may look at more).
static bool shown(const SearchLine& l) { return l.rank <= option_value(OPTION_MULTIPV); }

// Depth, score, time, nodes and the first ten moves of the line.
static void print_search_row(const SearchLine& l) {
    if (!shown(l)) return;
    printf("%3d  %6d    %6d  %8llu    ", l.depth, l.score, l.time_ms, static_cast<unsigned long long>(l.nodes));
    print_pv(l, l.depth < 10 ? l.depth : 10);
}

static void no_node_rate(uint64_t, uint32_t) {}

static void print_search_stats(const SearchTotals& s) {
    const uint32_t t = s.time_ms == 0 ? 1 : s.time_ms;
    const uint64_t rate = s.nodes / t * 1000;
    const char* prefix = mode->notice_prefix;
    printf("%sTime: %d.%03d  Nodes: %llu  Nps: %llu \n", prefix, static_cast<int32_t>(t / 1000),
           static_cast<int32_t>(t % 1000), static_cast<unsigned long long>(s.nodes),
           static_cast<unsigned long long>(rate));
    printf("%scheck %d  prom %d  p7 %d  single %d  mt %d  kt %d simple %d \n", prefix, s.check, s.prom, s.p7,
           s.single, s.mt, s.kt, s.simple);
    printf("%smax hist: %d  iid_cnt: %d\n", prefix, static_cast<int32_t>(s.max_hist), s.iid_cnt);
}

static void no_current_move(int32_t, Move, int32_t, uint32_t) {}

// The console bench prints the same in every mode.
static void print_bench_position(const char* fen) { printf("position   %s\n", fen); }
static void print_bench_averages(int32_t depth_hundredths, uint32_t nodes_per_second) {
    printf("Averages: \n");
    printf("  depth: %d.%02d \n", depth_hundredths / 100, depth_hundredths % 100);
    printf("  nps: %d \n", static_cast<int32_t>(nodes_per_second));
}

static constexpr SearchReporter CONSOLE_REPORTER = {print_search_row,     no_node_rate,        print_search_stats,
                                                    no_current_move,      print_bench_position, print_bench_averages};

// ---- UCI ----------------------------------------------------------------------------

// The rank of a line when the GUI asked for more than one.
static void print_rank(const SearchLine& l) {
    if (l.rank > 0 && option_value(OPTION_MULTIPV) > 1) printf(" multipv %d", l.rank);
}

// "score cp 25" or "score mate 3", with the chances behind it when asked for.
static void print_score(const SearchLine& l) {
    if (is_mate_score(l.score))
        printf(" score mate %d", signed_mate_moves(l.score));
    else
        printf(" score cp %d", l.score);
    if (option_value(OPTION_SHOW_WDL)) {
        const Wdl w = wdl_of(l.score, l.material);
        printf(" wdl %d %d %d", w.win, w.draw, w.loss);
    }
}

static void print_search_line(const SearchLine& l) {
    if (!shown(l)) return;
    printf("info depth %d", l.depth);
    print_rank(l);
    print_score(l);
    printf(" time %d nodes %llu pv ", l.time_ms, static_cast<unsigned long long>(l.nodes));
    print_pv(l, l.depth);
}

// Full UCI adds the deepest ply reached, the bound of a score that failed
// high or low, the node rate and how full the table is.
static void print_full_search_line(const SearchLine& l) {
    if (!shown(l)) return;
    const uint32_t ms = l.time_ms > 0 ? static_cast<uint32_t>(l.time_ms) : 1;
    const uint64_t rate = l.nodes * 1000 / ms;
    printf("info depth %d seldepth %d", l.depth, l.sel_depth);
    print_rank(l);
    print_score(l);
    if (l.bound == BOUND_LOWER) printf(" lowerbound");
    if (l.bound == BOUND_UPPER) printf(" upperbound");
    printf(" time %d nodes %llu nps %llu hashfull %d pv ", l.time_ms, static_cast<unsigned long long>(l.nodes),
           static_cast<unsigned long long>(rate), hash_full_permille());
    print_pv(l, l.depth);
}

static void print_node_rate(uint64_t nodes, uint32_t elapsed_ms) {
    const uint32_t elapsed = elapsed_ms == 0 ? 1 : elapsed_ms;
    printf("info nodes %llu nps %llu\n", static_cast<unsigned long long>(nodes),
           static_cast<unsigned long long>(nodes / elapsed * 1000));
}

static void no_totals(const SearchTotals&) {}

// An analysis of several lines in full UCI shows the root move it is on
// about once a second once the search has run a second, as analysis GUIs
// show it.
static constexpr uint32_t CURRENT_MOVE_INTERVAL_MS = 1000;
static void print_current_move(int32_t depth, Move m, int32_t number, uint32_t elapsed_ms) {
    static uint32_t last_shown_ms;
    if (option_value(OPTION_MULTIPV) < 2) return;
    if (elapsed_ms < last_shown_ms) last_shown_ms = 0;  // a new search
    if (elapsed_ms < CURRENT_MOVE_INTERVAL_MS || elapsed_ms - last_shown_ms < CURRENT_MOVE_INTERVAL_MS) return;
    last_shown_ms = elapsed_ms;
    printf("info depth %d currmove %s currmovenumber %d\n", depth, move_to_text(m), number);
}

const SearchReporter PLAIN_UCI_REPORTER = {print_search_line, print_node_rate,      no_totals,
                                           no_current_move,   print_bench_position, print_bench_averages};
const SearchReporter FULL_UCI_REPORTER = {print_full_search_line, print_node_rate,      no_totals,
                                          print_current_move,     print_bench_position, print_bench_averages};

void install_search_reporter() { install_reporter(uci_mode ? mode->reporter : &CONSOLE_REPORTER); }

void set_uci_mode(bool on) {
    uci_mode = on ? 1 : 0;
    install_search_reporter();
}

}  // namespace vorpent
