// Iterative deepening over several root lines, as analysis asks for: each
// iteration searches the best line, then the best without its first move,
// and so on, each inside a window around its score of the last iteration.
// Only finished iterations are reported, their lines exact and best first.
#include <cstring>

#include "movegen/movegen.h"
#include "search/search.h"

namespace vorpent {

RootLine RootLines[MAX_MULTIPV];
int32_t root_line_count;
Move RootExcluded[MAX_MULTIPV];
int32_t root_excluded_count;

// Each line is searched inside this window around its last score first.
static constexpr int32_t LINE_WINDOW = 100;

// Row 0 of the PV table from a line: the root orders its first move first.
static void load_line(const RootLine& line) {
    memcpy(PvTable[0], line.pv, sizeof(Move) * static_cast<size_t>(line.length));
    PvLength[0] = line.length;
}

static void keep_line(RootLine& line, int32_t score, int32_t depth) {
    line.score = score;
    line.depth = depth;
    line.length = PvLength[0];
    memcpy(line.pv, PvTable[0], sizeof(Move) * static_cast<size_t>(PvLength[0]));
}

// Best first; lines of equal score keep the order they were found in.
static void sort_lines(RootLine* lines, int32_t count) {
    static RootLine held;
    for (int32_t i = 1; i < count; i++) {
        held = lines[i];
        int32_t j = i;
        for (; j > 0 && lines[j - 1].score < held.score; j--) lines[j] = lines[j - 1];
        lines[j] = held;
    }
}

int32_t deepen_lines() {
    const int32_t wanted = limits.multipv < MAX_MULTIPV ? limits.multipv : MAX_MULTIPV;
    static RootLine found[MAX_MULTIPV];
    root_line_count = 0;
    for (int32_t n = 1; n <= limits.depth_limit; n++) {
        iteration_depth = n;
        sel_depth = 0;
        int32_t count = 0;
        bool forced = false;
        while (count < wanted) {
            // The line of this rank in the last iteration leads the ordering.
            if (count < root_line_count) {
                load_line(RootLines[count]);
            } else {
                PvLength[0] = 0;
                PvTable[0][0] = 0;
            }
            root_excluded_count = count;
            for (int32_t i = 0; i < count; i++) RootExcluded[i] = found[i].pv[0];
            int32_t alpha = -SCORE_INF, beta = SCORE_INF;
            if (count < root_line_count) {
                const int32_t last = RootLines[count].score;
                alpha = last - LINE_WINDOW > -SCORE_INF ? last - LINE_WINDOW : -SCORE_INF;
                beta = last + LINE_WINDOW < SCORE_INF ? last + LINE_WINDOW : SCORE_INF;
            }
            int32_t v = search_root(n * ONE_PLY, alpha, beta);
            if (!abort_search && root_moves_searched > 0 && (v <= alpha || v >= beta))
                v = search_root(n * ONE_PLY, -SCORE_INF, SCORE_INF);
            if (abort_search || root_moves_searched == 0) break;
            // A single legal reply to a check needs no deeper look, when time counts.
            forced = count == 0 && root_moves_searched == 1 && n > 3 && in_check(board.side);
            keep_line(found[count++], v, n);
        }
        root_excluded_count = 0;
        if (abort_search) break;
        sort_lines(found, count);
        memcpy(RootLines, found, sizeof(RootLine) * static_cast<size_t>(count));
        root_line_count = count;
        if (n > 2) report_root_lines();
        if (forced && limits.clock_in_force()) break;
        if (limits.stops_after_iteration(RootLines[0].score)) break;
    }
    // The answer plays the best line of the last finished iteration; before
    // the first one finished, the line being searched stands in row 0.
    if (root_line_count > 0) load_line(RootLines[0]);
    report_root_lines();
    report_totals();
    return 0;
}

}  // namespace vorpent
