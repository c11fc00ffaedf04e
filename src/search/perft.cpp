// Perft: counts the legal move sequences below the current position with the
// search's own machinery (evaluation for the maps, both generators, make,
// legality test, unmake).
#include "eval/eval.h"
#include "movegen/movegen.h"
#include "search/search.h"

namespace vorpent {

int32_t perft(int32_t depth) {
    if (depth == 0) return 0;
    // The evaluation builds this ply's maps, which the evasion generator reads.
    evaluate();
    // The maps tell the check: with the kings never side by side, an
    // attacked square's byte is never zero.
    const bool checked = current_maps[board.xside][king_square(board.side)] != 0;
    VORPENT_CHECK(checked == (in_check(board.side) != 0));
    if (checked)
        generate_evasions(current_maps[board.xside]);
    else
        generate_moves();
    MoveSlot* const end = PlyStack[search_ply + 1].first_move;
    for (MoveSlot* slot = PlyStack[search_ply].first_move; slot < end; slot++) {
        const Move m = slot->move;
        make_move(m);
        if (!king_attacked_after(m, checked)) {
            node_count++;
            perft(depth - 1);
        }
        unmake_move(m);
    }
    return 0;
}

}  // namespace vorpent
