// Iterative deepening, the one driver of every search: each iteration
// searches the best root line, then, for a search of several, the best
// without the first moves of the lines above it, and so on, each inside a
// window around its score of the last iteration. A search for one line is
// the one-line case; it also reports a failed window and each new best move
// as they come, and after a stop it plays the best move of the unfinished
// iteration. The lines of a search for several are reported only when an
// iteration has finished, exact and best first.
#include <cstring>

#include "movegen/movegen.h"
#include "search/deepen.h"
#include "search/hash.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/report.h"
#include "search/scores.h"
#include "search/search.h"
#include "search/search_thread.h"
#include "search/threads.h"

namespace vorpent {

constinit PER_THREAD RootState root{};

// ---- Root lines ---------------------------------------------------------------

// Row 0 of the PV table from a line: the root orders its first move first.
static void load_line(const RootLine& line) {
    memcpy(tables.pv[0], line.pv, sizeof(Move) * static_cast<size_t>(line.length));
    tables.pv_length[0] = line.length;
}

// Row 0 of the PV table as a line with this score.
static void keep_line(RootLine& line, int32_t score, int32_t depth) {
    line.score = score;
    line.depth = depth;
    line.length = tables.pv_length[0];
    memcpy(line.pv, tables.pv[0], sizeof(Move) * static_cast<size_t>(tables.pv_length[0]));
}

// Best first; lines of equal score keep the order they were found in.
static void sort_lines(RootLine* lines, int32_t count) {
    for (int32_t i = 1; i < count; i++) {
        const RootLine held = lines[i];
        int32_t j = i;
        for (; j > 0 && lines[j - 1].score < held.score; j--) lines[j] = lines[j - 1];
        lines[j] = held;
    }
}

// A ranked line's search often ends its pv at an exact entry of the table,
// where the node below returned without a line: the table's moves go on
// from there, each while its entry is exact and its move legal, up to the
// iteration's depth (what a report shows), and never past a draw by rule,
// where the search's own lines end too. Only the reported line grows; the
// search is the same.
static void extend_line_from_table(int32_t depth) {
    int32_t length = tables.pv_length[0];
    const int32_t limit = depth < SEARCH_MAX_PLY ? depth : SEARCH_MAX_PLY;
    if (length == 0 || length >= limit) return;
    // Taking a move back may leave a piece list in another order, which
    // would change the next search's move order.
    decltype(board.list_area) saved_lists;
    memcpy(saved_lists, board.list_area, sizeof saved_lists);
    for (int32_t i = 0; i < length; i++) make_move(tables.pv[0][i]);
    int32_t draw_score;
    while (length < limit && !is_rule_draw(draw_score)) {
        const HashProbe h = probe_hash();
        if (!h.hit || h.bound != BOUND_EXACT || h.move == 0 || !is_legal_move(h.move)) break;
        make_move(h.move);
        tables.pv[0][length++] = h.move;
    }
    for (int32_t i = length - 1; i >= 0; i--) unmake_move(tables.pv[0][i]);
    memcpy(board.list_area, saved_lists, sizeof saved_lists);
    tables.pv_length[0] = length;
}

// ---- The driver ------------------------------------------------------------------

static int32_t clamp_score(int32_t v) { return v < -SCORE_INF ? -SCORE_INF : v > SCORE_INF ? SCORE_INF : v; }

// One line: its window, the search, and on a failed window the search again
// with the full window. `last` is the line of this rank in the last
// iteration, if there is one; a zero window searches with the full window
// throughout. Returns the line's score; when the search stopped, the score
// that stands for one line: the failed search's, or `before`, the last
// iteration's, until the stopped search has scored a second root move.
static int32_t search_line(int32_t depth, const RootLine* last, int32_t window, bool one_line, int32_t before) {
    int32_t alpha = -SCORE_INF, beta = SCORE_INF;
    if (last && window > 0) {
        alpha = clamp_score(last->score - window);
        beta = clamp_score(last->score + window);
    }
    const int32_t v = search_root(depth * ONE_PLY, alpha, beta);
    if (abort_search) return root.moves_searched < 2 ? before : v;
    if (v > alpha && v < beta) return v;
    // A root without a move fails low too: one line says so at every
    // iteration; a further line is simply not there.
    if (!one_line && root.moves_searched == 0) return v;
    if (one_line) report_line(v, v <= alpha ? BOUND_UPPER : BOUND_LOWER);
    const int32_t w = search_root(depth * ONE_PLY, -SCORE_INF, SCORE_INF);
    if (abort_search) return root.moves_searched < 2 ? v : w;
    return w;
}

SearchResult iterative_deepening(const Deepening& how) {
    // The main thread's search begins once the helpers have left the last
    // one, on the threads there are.
    if (!thread.helper) limits.threads = begin_search_threads(limits.threads);
    init_search();
    SearchResult result{};
    result.reason = STOP_DEPTH;
    if (limits.asks_no_iteration()) {
        report_line(0);
        report_totals();
        return result;
    }
    int32_t wanted = limits.multipv < MAX_MULTIPV ? limits.multipv : MAX_MULTIPV;
    if (wanted > 1 && root_without_legal_move()) wanted = 1;
    const bool one_line = wanted == 1;
    RootLine* const found = root.found;
    root.line_count = 0;
    if (!thread.helper) start_helpers();
    int32_t score = 0;  // of the one line: the last finished iteration's, or the stop's
    for (int32_t n = 1;; n++) {
        root.iteration_depth = n;
        if (how.sel_depth_per_iteration) stats.sel_depth = 0;
        int32_t count = 0;
        bool forced = false;
        while (count < wanted) {
            // The line of this rank in the last iteration leads the ordering.
            const RootLine* last = count < root.line_count ? &root.lines[count] : nullptr;
            if (last) {
                load_line(*last);
            } else if (!one_line) {
                tables.pv_length[0] = 0;
                tables.pv[0][0] = 0;
            }
            root.excluded_count = count;
            for (int32_t i = 0; i < count; i++) root.excluded[i] = found[i].pv[0];
            const int32_t v = search_line(n, last, how.window, one_line, score);
            if (abort_search) {
                score = v;
                break;
            }
            if (root.moves_searched == 0 && !one_line) break;
            if (count == 0) forced = limits.forced_reply(n);
            if (!one_line) extend_line_from_table(n);
            keep_line(found[count++], v, n);
        }
        root.excluded_count = 0;
        if (abort_search) {
            result.reason = STOP_ABORTED;
            break;
        }
        if (count == 0) break;
        sort_lines(found, count);
        memcpy(root.lines, found, sizeof(RootLine) * static_cast<size_t>(count));
        root.line_count = count;
        score = root.lines[0].score;
        const StopReason stop = limits.after_iteration(n, score, forced);
        // One line ends a forced search unreported: its answer's report follows.
        if (one_line && stop == STOP_FORCED) {
            result.reason = stop;
            break;
        }
        if (n >= how.first_reported) one_line ? report_line(score) : report_root_lines();
        if (stop != STOP_NONE) {
            result.reason = stop;
            break;
        }
    }
    if (!thread.helper) stop_helpers();
    // The answer plays the best line of the last finished iteration, or for
    // one line the stop's best move; before the first iteration finished,
    // the line being searched stands in row 0.
    if (one_line) {
        keep_line(result.line, score, root.iteration_depth);
        report_line(score);
    } else {
        if (root.line_count > 0) load_line(root.lines[0]);
        keep_line(result.line, root.line_count > 0 ? root.lines[0].score : score, root.iteration_depth);
        report_root_lines();
    }
    report_totals();
    return result;
}

}  // namespace vorpent
