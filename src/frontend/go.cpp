// The "go" command: limits into the time-control state, the search, the wait
// of a ponder or infinite search, and the best-move answer.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/search.h"

namespace vorpent {

// The number of a keyword sits after the keyword and one separator; a
// keyword at the very end of the line reads the empty text there instead of
// whatever lies behind the line's end.
static const char* value_after(const char* keyword, size_t length) {
    const char* p = keyword + length;
    return *p ? p + 1 : p;
}

// The first move of the root position, in generation order, that does not
// leave the mover's king attacked (among the moves of "searchmoves", if
// any were given); 0 when there is none.
Move first_legal_move() {
    search_ply = 0;
    generate_moves();
    const MoveSlot* const end = PlyStack[1].first_move;
    for (const MoveSlot* slot = PlyStack[0].first_move; slot < end; slot++)
        if (search_move_allowed(slot->move) && !exposes_king_when_made(slot->move)) return slot->move;
    return 0;
}

void go_command(char* args) {
    if (full_uci) {
        go_full_command(args);
        return;
    }
    if (refuse_unplayable()) {
        printf("bestmove a1a1 \n");
        return;
    }
    normalize_blanks(args);
    go_flags = 0;
    moves_to_go = 0;
    if (strstr(args, "ponder")) go_flags = GO_PONDER;
    if (strstr(args, "infinite")) go_flags |= GO_INFINITE;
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

    allocate_time();
    iterative_deepening();

    // Waiting for "stop" or "ponderhit": there is nothing left to compute, so
    // the wait blocks on the input instead of polling it.
    while (go_flags & (GO_PONDER | GO_INFINITE)) think_command();

    // A search stopped before any root move had a score still answers with
    // a legal move; only a root without one, or depth 0, answers a1a1.
    Move best = PvTable[0][0];
    if (best == 0 && depth_limit > 0) best = first_legal_move();
    printf("bestmove %s ", move_to_text(best));
    // The reply is the second move of the line the search found, if it has
    // one (a fallback move has no line).
    if (PvLength[0] > 1)
        printf("ponder %s\n", move_to_text(PvTable[0][1]));
    else
        printf("\n");
}

}  // namespace vorpent
