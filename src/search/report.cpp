// The search's side of its reports: what it knows, handed to the printers the
// front end installs. Until one is installed the reports go nowhere.
#include "search/clock.h"
#include "search/deepen.h"
#include "search/poll.h"
#include "search/report.h"
#include "search/scores.h"
#include "search/search.h"
#include "search/search_thread.h"
#include "search/threads.h"

namespace vorpent {

static void no_line(const SearchLine&) {}
static void no_node_rate(uint64_t, uint32_t) {}
static void no_totals(const SearchTotals&) {}
static void no_current_move(int32_t, Move, int32_t, uint32_t) {}
static void no_bench_position(const char*) {}
static void no_bench_averages(int32_t, uint32_t) {}
static constexpr SearchReporter SILENT = {no_line,         no_node_rate,     no_totals, no_current_move,
                                          no_bench_position, no_bench_averages};

// Installed by the front end between searches; the main thread alone reads
// it, for a helper reports nothing.
static const SearchReporter* reporter = &SILENT;
static const SearchReporter& out() { return thread.helper ? SILENT : *reporter; }

void install_reporter(const SearchReporter* r) { reporter = r ? r : &SILENT; }

void report_line(int32_t score, int32_t bound) {
    const SearchLine line = {root.iteration_depth, stats.sel_depth, score, bound,
                             static_cast<int32_t>(clock_ms() - counters.start_time), searched_nodes(), tables.pv[0],
                             tables.pv_length[0], 0, stack.plies[0].material};
    out().line(line);
}

// Root line i with its rank (0: none), at search time t.
static void report_root_line(int32_t i, int32_t rank, int32_t t) {
    const RootLine& r = root.lines[i];
    const SearchLine line = {r.depth, stats.sel_depth, r.score, BOUND_EXACT, t, searched_nodes(), r.pv, r.length, rank,
                             stack.plies[0].material};
    out().line(line);
}

// One time for all the lines of a report, as they were found together.
void report_root_lines() {
    const int32_t t = static_cast<int32_t>(clock_ms() - counters.start_time);
    for (int32_t i = 0; i < root.line_count; i++) report_root_line(i, i + 1, t);
}

void report_played_line(int32_t i) {
    report_root_line(i, 0, static_cast<int32_t>(clock_ms() - counters.start_time));
}

void report_current_move(Move m, int32_t number) {
    out().current_move(root.iteration_depth, m, number, clock_ms() - counters.start_time);
}

void report_node_rate(uint32_t elapsed_ms) { out().node_rate(searched_nodes(), elapsed_ms); }

void report_totals() {
    const SearchTotals totals = {clock_ms() - counters.start_time, searched_nodes(), stats.check, stats.prom, stats.p7,
                                 stats.single, stats.mt, stats.kt, stats.simple, tables.max_hist, stats.iid};
    out().totals(totals);
}

void report_bench_position(const char* fen) { out().bench_position(fen); }

void report_bench_averages(int32_t depth_hundredths, uint32_t nodes_per_second) {
    out().bench_averages(depth_hundredths, nodes_per_second);
}

}  // namespace vorpent
