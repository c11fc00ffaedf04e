// The operations on a search thread's record: what a search starts from,
// and what a new game forgets.
#include "search/search_thread.h"

#include <cstring>

#include "board/board.h"
#include "board/ply_stack.h"
#include "eval/attack_maps.h"
#include "search/limits.h"

namespace vorpent {

constinit PER_THREAD SearchThread thread{};

void save_search_start(SearchStart& start) {
    start.board = board;
    start.root = stack.plies[0];
    start.limits = limits;
}

void load_search_start(const SearchStart& start) {
    board = start.board;
    reset_ply_stack();
    MoveSlot* const moves = stack.plies[0].first_move;
    stack.plies[0] = start.root;
    stack.plies[0].first_move = moves;
    stack.plies[0].best_slot = nullptr;
    limits = start.limits;
    forget_attack_parents();
}

void forget_game(SearchThread& t) {
    for (PlyRecord& rec : t.stack->plies) {
        rec.killer1 = rec.killer2 = rec.mate_killer = 0;
        rec.extension = 0;
    }
    memset(t.tables->history, 0, sizeof t.tables->history);
    t.tables->max_hist = 0;
}

}  // namespace vorpent
