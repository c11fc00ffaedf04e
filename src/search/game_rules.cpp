// The rules a game may keep beyond the search itself: the fifty-move draw,
// and a new game that forgets the last one.
#include "movegen/movegen.h"
#include "search/game_rules.h"
#include "search/hash.h"
#include "search/scores.h"
#include "search/search_thread.h"
#include "search/shared.h"
#include "search/threads.h"

namespace vorpent {

int32_t fifty_draw_plies = INT32_MAX;

void set_fifty_move_rule(bool on) { fifty_draw_plies = on ? FIFTY_MOVE_PLIES : INT32_MAX; }

// Everything a search leaves behind that steers the next one: the table and
// its generation, and on every thread what forget_game clears.
void new_game() {
    clear_hash_table();
    hash_table.generation = 0;
    for_each_search_thread(forget_game);
}

int32_t fifty_move_score() {
    // A mate on the last move before the rule's limit still counts: in check,
    // the position is a draw only if a legal move remains.
    if (!in_check(board.side) || has_legal_move()) return 0;
    return stack.ply - SCORE_INF;
}

}  // namespace vorpent
