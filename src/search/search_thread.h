// What one search thread owns, in one record; what the threads share is
// declared apart (search/shared.h).
//
// Each part is a record of the layer whose code uses it, one thread-local
// object a part (PER_THREAD, board/board.h): a lower layer names no type
// above it, and every layer reaches its own part at a fixed offset from the
// thread pointer, in one instruction as it would a fixed address
// (CMakeLists.txt: local-exec). Every part is declared constinit, so that no
// access pays for a check of its initialisation. This costs the search 3.2%
// more instructions per node than the same code at fixed addresses (2,554
// against 2,476 on "vorpent bench", callgrind), with g++'s hoisting passes
// off; reaching even the board alone through a pointer cost 10 instructions
// a node more. The record below points to one thread's parts, so that what
// one thread does to another's (a helper's start from the main thread's
// search, a new game) is done on the record, part by part.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/ply_stack.h"
#include "eval/attack_maps.h"
#include "eval/eval.h"
#include "search/deepen.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/search.h"

namespace vorpent {

struct SearchThread {
    // 0 for the thread that reads the input, searches, reports and answers;
    // 1 and up for the helpers that search beside it.
    int32_t index;
    // Being a helper is this one fact. It is read only where a helper's
    // search differs by design from the main thread's:
    //   - iterative_deepening (deepen.cpp): the main thread alone opens its
    //     search to the helpers and closes it;
    //   - init_search (root.cpp): the main thread alone starts a new
    //     generation of the table;
    //   - poll_due (poll.cpp): a helper reads neither the clock nor the
    //     input; it looks at the threads' node total and whether the search
    //     it joined is still open;
    //   - report.cpp: a helper reports nothing.
    // Whether a search runs beside other threads is a fact of the search
    // (limits.threads > 1), the same on all of its threads.
    bool helper;
    // A helper beyond the cores, at a lower priority: it looks at the search
    // more often (take_node_share).
    bool yields;
    // The number of the search this thread joined (threads.cpp).
    uint64_t joined_search;

    // The parts, each declared with the code that uses it.
    Board* board;              // board/board.h: the position, its squares, lists and game history
    PlyStack* stack;           // board/ply_stack.h: the ply records, killers among them, and the move lists
    uint8_t* check_map;        // movegen/movegen.h: the evasion generator's map of the checks
    AttackMaps* attack_maps;   // eval/attack_maps.h: every ply's attack maps and counts
    EvalState* eval;           // eval/eval.h: the evaluation under way, the pawn and score caches
    SearchLimits* limits;      // search/limits.h: what the search runs under
    SearchCounters* counters;  // search/poll.h: the node count, the next poll, the times
    int32_t* abort_search;     // search/poll.h
    SearchTables* tables;      // search/search.h: the principal variation, the history
    SearchStats* stats;        // search/search.h: extensions, deepest ply
    RootState* root;           // search/deepen.h: the root lines, the iteration
};

// The calling thread's.
constinit extern PER_THREAD SearchThread thread;

// The first call of every search thread (threads.cpp): its record, with its
// parts, and its ply stack and attack maps as at start-up.
void start_search_thread(int32_t index, bool yields);

// What a search starts from: the position with its game, the root's ply
// record and the limits, each part whole. The main thread saves its own
// when its search opens to the helpers, and each helper loads it as it
// joins: its ply stack above the root stays its own, and its attack maps
// forget their parents, which belong to its last board.
struct SearchStart {
    Board board;
    PlyRecord root;
    SearchLimits limits;
};
void save_search_start(SearchStart& start);
void load_search_start(const SearchStart& start);

// What a new game forgets on a thread: the killers and the extension of the
// move into each ply in its ply records (the threat cut-off reads ply 1's
// before anything writes it), and its history.
void forget_game(SearchThread& t);

}  // namespace vorpent
