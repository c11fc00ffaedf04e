// The search's side of its reports: what it knows, handed to the printers the
// front end installs. Until one is installed the reports go nowhere.
#include "search/search.h"

namespace vorpent {

static void no_line(const SearchLine&) {}
static void no_node_rate(uint32_t, uint32_t) {}
static void no_totals(const SearchTotals&) {}
static constexpr SearchReporter SILENT = {no_line, no_node_rate, no_totals};

static const SearchReporter* reporter = &SILENT;

void install_reporter(const SearchReporter* r) { reporter = r ? r : &SILENT; }

void report_line(int32_t score, int32_t bound) {
    const SearchLine line = {iteration_depth, sel_depth, score, bound,
                             static_cast<int32_t>(clock_ms() - search_start_time), node_count, PvTable[0],
                             PvLength[0]};
    reporter->line(line);
}

void report_node_rate(uint32_t elapsed_ms) { reporter->node_rate(node_count, elapsed_ms); }

void report_totals() {
    const SearchTotals totals = {clock_ms() - search_start_time, node_count, stat_check, stat_prom, stat_p7,
                                 stat_single, stat_mt, stat_kt, stat_simple, max_hist, iid_cnt};
    reporter->totals(totals);
}

}  // namespace vorpent
