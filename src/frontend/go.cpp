// "go": each mode reads its own limits and answers in its own form (go_plain,
// go_full); what they share is here.
#include "frontend/frontend.h"
#include "movegen/movegen.h"

namespace vorpent {

void go_command(char* args) { mode->go(args); }

// There is nothing left to compute while waiting for "stop" or "ponderhit",
// so the wait blocks on the input instead of polling it.
void wait_for_stop_or_ponderhit() {
    while (limits.go_flags & (GO_PONDER | GO_INFINITE)) think_command();
}

Move first_legal_move() {
    search_ply = 0;
    generate_moves();
    const MoveSlot* const end = PlyStack[1].first_move;
    for (const MoveSlot* slot = PlyStack[0].first_move; slot < end; slot++)
        if (limits.search_move_allowed(slot->move) && !exposes_king_when_made(slot->move)) return slot->move;
    return 0;
}

}  // namespace vorpent
