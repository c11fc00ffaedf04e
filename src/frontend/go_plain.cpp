// "go" in the default mode: the keywords are case-sensitive substrings of the
// arguments, the depth and the mover's clock carry over to later searches,
// and the answer names "a1a1" when there is no move.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"

namespace vorpent {

int32_t depth_limit = MAX_DEPTH_LIMIT;
int32_t time_left;
int32_t moves_to_go;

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
    int32_t flags = 0;
    moves_to_go = 0;
    if (strstr(args, "ponder")) flags = GO_PONDER;
    if (strstr(args, "infinite")) flags |= GO_INFINITE;
    if (const char* p = strstr(args, "wtime"); p && board.side == WHITE) time_left = read_int(value_after(p, 5));
    if (const char* p = strstr(args, "btime"); p && board.side == BLACK) time_left = read_int(value_after(p, 5));
    if (const char* p = strstr(args, "movestogo")) {
        const char* v = value_after(p, 9);
        moves_to_go = read_int(v);
        printf("got %d from line %s\n", moves_to_go, v);
    }
    if (const char* p = strstr(args, "depth")) {
        depth_limit = read_int(value_after(p, 5));
        if (depth_limit > MAX_DEPTH_LIMIT) depth_limit = MAX_DEPTH_LIMIT;
    }

    limits = base_limits();
    limits.go_flags = flags;
    allocate_time();
    SearchResult r = iterative_deepening();
    wait_for_stop_or_ponderhit();
    choose_move_to_play(r.line);

    // A search stopped before any root move had a score still answers with
    // a legal move; only a root without one, or depth 0, answers a1a1.
    Move best = r.line.length > 0 ? r.line.pv[0] : 0;
    if (best == 0 && depth_limit > 0) best = first_legal_move();
    printf("bestmove %s ", move_to_text(best));
    // The reply is the second move of the line the search found, if it has
    // one (a fallback move has no line).
    if (r.line.length > 1)
        printf("ponder %s\n", move_to_text(r.line.pv[1]));
    else
        printf("\n");
}

}  // namespace vorpent
