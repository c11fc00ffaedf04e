// The key and the pawn key of a position computed from scratch.
#include "board/board.h"

namespace vorpent {

// Piece lists, castling rights and side must be set first. The en-passant square enters neither
// key, as in make_move's updates.
void compute_hash_key() {
    HashKey k{0, 0};
    // With no pawns the pawn key is just this seed.
    HashKey pawns = PawnKeySeed;
    for (int32_t code = WPAWN; code <= BPAWN; code += BPAWN - WPAWN)
        for (int32_t s = list_first(code); s < LIST_END; s = list_next(s)) pawns ^= zobrist_piece(code, s);
    for (int32_t side = 0; side < 2; side++)
        for (int32_t type = PAWN; type <= KING; type++) {
            const int32_t code = side * 8 + type;
            for (int32_t s = list_first(code); s < LIST_END; s = list_next(s)) k ^= zobrist_piece(code, s);
        }
    k ^= castle_rules.key[board.castle];
    // make_move toggles ZobristSide too, so both ways agree.
    if (board.side == BLACK) k ^= ZobristSide;
    board.key = k;
    board.pawn_key = pawns;
}

}  // namespace vorpent
