// The per-ply stack and the shared move buffer. Every layer touches them:
// make and unmake keep their undo data here, the generators write the move
// lists, the evaluation stores its piece counts and the search its killers.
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

// ---- Records ----------------------------------------------------------------

struct PlyRecord {
    int32_t material;        // non-king material of both sides at this ply
    int32_t extension;       // quarter plies the move into this ply was extended
    int32_t pawn_count[2];
    int32_t knight_count[2];
    int32_t bishop_count[2];
    int32_t rook_count[2];
    int32_t queen_count[2];
    int32_t piece_count[2];  // knights + bishops + rooks + queens
    Move killer1;
    Move killer2;
    Move mate_killer;
    MoveSlot* first_move;    // this ply's list runs up to the next ply's first_move
    MoveSlot* last_move;     // last slot not yet picked
    // The slot the next pick takes, when the scoring pass (which sees every
    // score once) or the last pick already found it; null when it must scan.
    MoveSlot* best_slot;
    // Undo data of the move made at this ply; 16 bits hold each small field.
    int16_t saved_ep;
    int16_t saved_castle;
    int16_t saved_fifty;
    int16_t captured;        // the code the move's target held: EMPTY if it took nothing
    HashKey saved_key;
    HashKey saved_pawn_key;
    uint64_t saved_occupied;
};
// Two cache lines at most: every field more costs every node. The fields are
// 100 bytes and three pointers, which fill the two lines exactly where a
// pointer takes 8 bytes.
static_assert(sizeof(PlyRecord) <= 128);
static_assert(sizeof(PlyRecord) == (100 + 3 * sizeof(MoveSlot*) + alignof(PlyRecord) - 1) / alignof(PlyRecord) * alignof(PlyRecord));

// The records of the plies, the move lists and the ply the search stands
// at: each search thread has its own (search/search_thread.h).
struct PlyStack {
    int32_t ply;                       // the record the next move is made at
    PlyRecord plies[MAX_PLY];
    MoveSlot moves[MOVE_BUFFER_SIZE];  // each ply's list, one after the other
};

// ---- State ------------------------------------------------------------------

constinit extern PER_THREAD PlyStack stack;

// ---- Prototypes -------------------------------------------------------------

// Ply 0 with an empty list at the start of the buffer, as at start-up.
void reset_ply_stack();

// The material carried from ply to ply matches the board.
inline bool ply_material_is_ok() { return stack.plies[stack.ply].material == board_material(); }

}  // namespace vorpent
