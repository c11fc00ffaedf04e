/*
 * Puts the engine's global board and stack into a known state for a test, then copies them out as
 * plain values to compare.
 */
#include "support/engine.h"

#include <algorithm>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"

namespace vorpent::test {

void init_engine() {
    static bool done = false;
    if (done) return;
    done = true;
    set_defaults();
    clear_board();
    init_distance_table();
    init_delta_table();
    init_exchange_table();
}

void setup(const char* fen) {
    init_engine();
    read_fen(fen);
    stack.ply = 0;
    stack.plies[0].first_move = stack.moves;
    // Counted from the board, so it must follow read_fen.
    stack.plies[0].material = board_material();
}

std::vector<std::string> current_list() {
    std::vector<std::string> out;
    // A ply's list ends where the next ply's begins; setup sets only ply 0's start, so generate
    // moves first.
    for (MoveSlot* s = stack.plies[stack.ply].first_move; s < stack.plies[stack.ply + 1].first_move; s++)
        out.push_back(move_to_text(s->move));
    return out;
}

Snapshot snapshot() {
    Snapshot s{};
    // Starts 64 cells before a1, so e4 (0x34 = 52) lands at index 116.
    for (int i = -64; i < 192; i++) s.squares.push_back(board.squares[i]);
    for (int code = 0; code < 16; code++) {
        std::vector<int> l;
        for (int q = list_first(code); q < LIST_END; q = list_next(q)) l.push_back(q);
        std::sort(l.begin(), l.end());
        s.lists.push_back(l);
    }
    s.position = board;
    s.stack_ply = stack.ply;
    return s;
}

}  // namespace vorpent::test
