// Search: the search stack and move buffer, the transposition table,
// iterative deepening with the root search, the alpha-beta and quiescence
// searches, move ordering, the search output and the benchmark.
#pragma once
#include <cstdint>
#include "board/board.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

constexpr int32_t MAX_PLY = 60;          // records of the ply stack
constexpr int32_t SEARCH_MAX_PLY = 50;   // nodes above this ply stop searching
// Most pseudo-legal moves one position can have: 62 pieces with a queen's 27
// targets each, plus the king's 8 steps and 2 castlings.
constexpr int32_t MAX_MOVES_PER_PLY = 1728;
constexpr int32_t MOVE_BUFFER_SIZE = MAX_PLY * MAX_MOVES_PER_PLY;

// The clock and the input are polled once every POLL_MASK + 1 nodes. A test
// build may poll more often so that its searches stop sooner.
#ifndef VORPENT_POLL_MASK
#define VORPENT_POLL_MASK 0x1FFF
#endif
constexpr int32_t POLL_MASK = VORPENT_POLL_MASK;

constexpr int32_t ONE_PLY = 4;
constexpr int32_t SCORE_INF = 32767;

constexpr int32_t BOUND_UPPER = 1;
constexpr int32_t BOUND_LOWER = 2;
constexpr int32_t BOUND_EXACT = 3;

// ---- Records ----------------------------------------------------------------

struct PlyRecord {
    int32_t material;
    int32_t extension;
    int32_t pawn_count[2];
    int32_t knight_count[2];
    int32_t bishop_count[2];
    int32_t rook_count[2];
    int32_t queen_count[2];
    int32_t piece_count[2];
    Move killer1;
    Move killer2;
    Move mate_killer;
    MoveSlot* first_move;
    MoveSlot* last_move;
    int32_t saved_ep;
    int32_t saved_castle;
    int32_t saved_fifty;
    int32_t captured;
    HashKey saved_key;
};

struct HashEntry {
    uint32_t key_lo;
    uint32_t key_hi;
    int16_t depth;
    int16_t score;
    uint32_t data;  // move in bits 0..23, bound 24..25, generation 26..31
};
static_assert(sizeof(HashEntry) == 16);

// ---- State ------------------------------------------------------------------

extern int32_t search_ply;
extern PlyRecord PlyStack[MAX_PLY];
extern MoveSlot MoveBuffer[MOVE_BUFFER_SIZE];
extern Move PvTable[MAX_PLY][MAX_PLY];
extern int32_t PvLength[MAX_PLY];
extern uint32_t HistoryTable[2][128][128];
extern uint32_t max_hist;

extern int32_t iteration_depth;
extern int32_t root_best_score;
extern int32_t root_moves_searched;

// Extension statistics.
extern int32_t stat_check, stat_prom, stat_p7, stat_single, stat_mt, stat_kt, stat_simple, iid_cnt;

extern HashEntry* hash_table;
extern uint32_t hash_entries;
extern int32_t hash_generation;

// A move at ply p raised alpha: it heads row p, followed by the line found
// below it.
inline void update_pv(int32_t p, Move m) {
    PvTable[p][p] = m;
    for (int32_t k = p + 1; k < PvLength[p + 1]; k++) PvTable[p][k] = PvTable[p + 1][k];
    PvLength[p] = PvLength[p + 1];
}

// ---- Prototypes -------------------------------------------------------------

// Search stack: the start-up state of the lists.
void reset_search_stack();

// Transposition table.
void init_hash_table();
void resize_hash_table(int32_t megabytes);
void clear_hash_table();
struct HashProbe {
    int32_t hit;
    int32_t depth;
    int32_t bound;
    int32_t stored_score;  // as stored, before the ply adjustment
    int32_t score;         // adjusted to the probing ply
    Move move;
};
HashProbe probe_hash();
void store_hash(int32_t bound, int32_t score, Move move, int32_t depth);

// Searches.
void init_search();
int32_t iterative_deepening();
int32_t search_root(int32_t depth, int32_t alpha, int32_t beta);
int32_t search(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok);
int32_t quiesce(int32_t alpha, int32_t beta);

// Nodes whose list the internal iterative deepening had emptied and that
// generated it again.
extern int32_t iid_list_refills;

// The position occurred before since the last capture or pawn move: a draw.
inline bool is_repetition() {
    int32_t i = board.ply - board.fifty;
    if (i < 0) i = 0;
    for (; i < board.ply; i++)
        if (GameHistory[i].key == board.key) return true;
    return false;
}

// Move ordering.
void score_moves(Move hash_move);
void score_captures();
Move pick_move();

// Reporting and bench.
void print_search_line(int32_t score);
void print_search_stats();
constexpr int32_t BENCH_POSITIONS = 10;
extern const char* const BenchPositions[BENCH_POSITIONS];
int32_t bench();

}  // namespace vorpent
