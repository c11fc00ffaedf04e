// Perft and divide: walk the legal move tree below the current position with
// the search's own machinery (evaluation for the maps, both generators, make,
// legality test, unmake).
#include <cstring>

#include "eval/eval.h"
#include "movegen/movegen.h"
#include "search/perft.h"
#include "search/poll.h"

namespace vorpent {

// Fills this ply's list as the search does: evasions when in check, which
// read the maps the evaluation builds, all moves otherwise. Returns whether
// the side to move is in check.
static bool generate_node_moves() {
    evaluate();
    const bool checked = node_in_check(stack.ply);
    if (checked)
        generate_evasions(maps_at(stack.ply)[board.xside]);
    else
        generate_moves();
    return checked;
}

// Makes each move of this ply's list in turn, hands the legal ones to visit
// with the move made, and takes each back.
template <typename Visit>
static inline void visit_legal_moves(bool checked, Visit visit) {
    MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    for (MoveSlot* slot = stack.plies[stack.ply].first_move; slot < end; slot++) {
        const Move m = slot->move;
        make_move(m);
        if (!king_attacked_after(m, checked)) visit(m);
        unmake_move(m);
    }
}

int32_t perft(int32_t depth) {
    if (depth == 0) return 0;
    visit_legal_moves(generate_node_moves(), [depth](Move) {
        counters.nodes++;
        perft(depth - 1);
    });
    return 0;
}

// Positions exactly depth plies below this one.
static uint64_t perft_leaves(int32_t depth) {
    if (depth == 0) return 1;
    uint64_t leaves = 0;
    visit_legal_moves(generate_node_moves(), [depth, &leaves](Move) { leaves += perft_leaves(depth - 1); });
    return leaves;
}

int32_t divide(int32_t depth, DivideLine* lines) {
    // Taking back a capture or a promotion puts the piece at the head of its
    // list; the lists are restored as a whole so their order survives too.
    decltype(board.list_area) saved_lists;
    memcpy(saved_lists, board.list_area, sizeof saved_lists);
    int32_t n = 0;
    visit_legal_moves(generate_node_moves(), [&](Move m) { lines[n++] = {m, perft_leaves(depth - 1)}; });
    memcpy(board.list_area, saved_lists, sizeof saved_lists);
    // The root evaluated again, so that its maps are the newest, as after an
    // evaluation of it: the console's "evasions" reads the newest.
    evaluate();
    return n;
}

}  // namespace vorpent
