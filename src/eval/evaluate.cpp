// The evaluation driver: per-call reset, the four passes, the game-phase
// blend, the insufficient-material draw, and the per-ply attack maps.
#include "eval/eval.h"

namespace vorpent {

int32_t mg_score[2];
int32_t eg_score[2];
int16_t file_pawns[2][10];
int16_t rear_pawn_rank[2][10];

uint8_t* current_maps[2];

// One pair of maps per search ply, so a node's maps survive its children.
static uint8_t MapStore[MAP_PLIES][2][MAP_CELLS];

void select_maps(int32_t ply) {
    current_maps[WHITE] = MapStore[ply][WHITE] + MAP_MARGIN;
    current_maps[BLACK] = MapStore[ply][BLACK] + MAP_MARGIN;
}

void reset_evaluation() {
    select_maps(search_ply);
    mg_score[WHITE] = mg_score[BLACK] = 0;
    eg_score[WHITE] = eg_score[BLACK] = 0;
}

int32_t evaluate() {
    reset_evaluation();

    // The pawn and piece passes set this ply's counts outright.
    eval_pawns();
    eval_pieces();
    eval_king_safety();
    eval_development();

    const PlyRecord& rec = PlyStack[search_ply];
    const int32_t mg = mg_score[WHITE] - mg_score[BLACK];
    const int32_t eg = eg_score[WHITE] - eg_score[BLACK];
    const int32_t m = rec.material;
    int32_t score = eg;
    // The products are taken in 64 bits: a FEN full of queens would overflow 32.
    if (m > MATERIAL_ENDGAME)
        score = static_cast<int32_t>((static_cast<int64_t>(mg) * (m - MATERIAL_ENDGAME) +
                                      static_cast<int64_t>(eg) * (MATERIAL_FULL - m)) /
                                     (MATERIAL_FULL - MATERIAL_ENDGAME));

    // No pawns and at most one minor piece a side: nobody can win.
    if (rec.pawn_count[WHITE] + rec.pawn_count[BLACK] == 0 && rec.piece_count[WHITE] <= 1 &&
        rec.piece_count[BLACK] <= 1 && rec.rook_count[WHITE] + rec.queen_count[WHITE] == 0 &&
        rec.rook_count[BLACK] + rec.queen_count[BLACK] == 0)
        score = 0;

    return board.side == WHITE ? score : -score;
}

}  // namespace vorpent
