// "go" in the default mode: the keywords are case-sensitive substrings of the
// arguments, the depth and the mover's clock carry over to later searches,
// and the answer names "a1a1" when there is no move.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "search/deepen.h"
#include "search/limits.h"
#include "search/request.h"

namespace vorpent {

PlainCarry plain_carry;

// The number of a keyword sits after the keyword and one separator; a
// keyword at the very end of the line reads the empty text there instead of
// whatever lies behind the line's end.
static const char* value_after(const char* keyword, size_t length) {
    const char* p = keyword + length;
    return *p ? p + 1 : p;
}

void go_plain(char* args) {
    if (refuse_unplayable()) {
        printf("bestmove a1a1 \n");
        return;
    }
    normalize_blanks(args);
    SearchRequest r;
    r.ponder = strstr(args, "ponder") != nullptr;
    r.infinite = strstr(args, "infinite") != nullptr;
    if (const char* p = strstr(args, "wtime")) r.clock[WHITE] = read_int(value_after(p, 5));
    if (const char* p = strstr(args, "btime")) r.clock[BLACK] = read_int(value_after(p, 5));
    if (const char* p = strstr(args, "movestogo")) {
        const char* v = value_after(p, 9);
        r.moves_to_go = read_int(v);
        printf("got %d from line %s\n", r.moves_to_go, v);
    }
    if (const char* p = strstr(args, "depth")) r.depth = read_int(value_after(p, 5));

    // The mover's clock and the depth carry over to later searches.
    if (r.clock[board.side]) plain_carry.time_left = *r.clock[board.side];
    if (r.depth) plain_carry.depth_limit = *r.depth < MAX_DEPTH_LIMIT ? *r.depth : MAX_DEPTH_LIMIT;
    limits = base_limits();
    limits.request = r;
    limits.go_flags = (r.ponder ? GO_PONDER : 0) | (r.infinite ? GO_INFINITE : 0);
    allocate_time(r.moves_to_go);
    SearchResult found = iterative_deepening();
    wait_for_stop_or_ponderhit();
    choose_move_to_play(found.line);

    // A search stopped before any root move had a score still answers with
    // a legal move; only a root without one, or depth 0, answers a1a1.
    Move best = found.line.length > 0 ? found.line.pv[0] : 0;
    if (best == 0 && plain_carry.depth_limit > 0) best = first_legal_move();
    printf("bestmove %s ", move_to_text(best));
    // The reply is the second move of the line the search found, if it has
    // one (a fallback move has no line).
    if (found.line.length > 1)
        printf("ponder %s\n", move_to_text(found.line.pv[1]));
    else
        printf("\n");
}

}  // namespace vorpent
