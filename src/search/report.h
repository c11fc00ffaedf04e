// What a search reports: its lines, node count and rate, current root move
// and totals, handed to the printers the front end installs.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "search/scores.h"

namespace vorpent {

// What a search reports: a line for a finished iteration or a new best root
// move, the node count and rate every few seconds, and its totals at the end.
struct SearchLine {
    int32_t depth;      // the iteration
    int32_t sel_depth;  // deepest ply a node of it reached
    int32_t score;
    int32_t bound;      // BOUND_EXACT, or BOUND_LOWER / BOUND_UPPER when it failed high / low
    int32_t time_ms;    // since the search started
    uint64_t nodes;     // of every thread
    const Move* pv;     // the principal variation, pv_length moves
    int32_t pv_length;
    int32_t rank;       // of a search for several lines: 1 for the best; 0 for a search for one
    int32_t material;   // non-king material of both sides at the root
};

struct SearchTotals {
    uint32_t time_ms;
    uint64_t nodes;
    int32_t check, prom, p7, single, mt, kt, simple;  // extensions made, by reason
    uint32_t max_hist;
    int32_t iid_cnt;  // internal iterative deepening searches
};
// The front end's printers of those reports.
struct SearchReporter {
    void (*line)(const SearchLine& line);
    void (*node_rate)(uint64_t nodes, uint32_t elapsed_ms);
    void (*totals)(const SearchTotals& totals);
    void (*current_move)(int32_t depth, Move m, int32_t number, uint32_t elapsed_ms);
    // The console bench: each position as it starts, then the averages.
    void (*bench_position)(const char* fen);
    void (*bench_averages)(int32_t depth_hundredths, uint32_t nodes_per_second);
};

// Reports: what a search tells, through the reporter the front end installs.
// report_line gives the current iteration's line (row 0 of the PV table) with
// this score; the bound tells that the score failed high (BOUND_LOWER) or
// low (BOUND_UPPER).
void install_reporter(const SearchReporter* reporter);
void report_line(int32_t score, int32_t bound = BOUND_EXACT);
// The lines of a search for several, each with its rank.
void report_root_lines();
// Root line i as the search's last word, without a rank: the line a
// strength level chose to play instead of the best.
void report_played_line(int32_t i);
// A root move about to be searched, with its number in the root's order;
// the front end shows it now and then during long searches.
void report_current_move(Move m, int32_t number);
void report_node_rate(uint32_t elapsed_ms);
void report_totals();
void report_bench_position(const char* fen);
void report_bench_averages(int32_t depth_hundredths, uint32_t nodes_per_second);

}  // namespace vorpent
