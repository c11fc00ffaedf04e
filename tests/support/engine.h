// Shared set-up for in-process tests: the start-up tables once, and a
// position with its search-start state.
#pragma once
#include <string>
#include <vector>

#include "board/board.h"

namespace vorpent::test {

// Square from its name, "e4" -> 0x34.
constexpr Square sq(const char* name) { return (name[1] - '1') * 16 + (name[0] - 'a'); }

// Builds the tables the engine builds at start-up (once per process).
void init_engine();

// init_engine, then the FEN, search ply 0, the ply-0 list at the start of the
// buffer and the ply-0 material as a search start computes it.
void setup(const char* fen);

// The texts of the moves the last generation wrote for the current ply.
std::vector<std::string> current_list();

// Everything make and unmake must restore: the board's state, its squares,
// each list as its set of squares (taking a move back may change the order
// within a list) and the stack's ply.
struct Snapshot {
    BoardState position;
    std::vector<int> squares;
    std::vector<std::vector<int>> lists;
    int stack_ply;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot();

}  // namespace vorpent::test
