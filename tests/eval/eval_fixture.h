// Shared set-up for the evaluation tests: a position from a FEN with the ply
// record prepared the way the search prepares it, and single passes run alone.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "eval/eval.h"
#include "movegen/movegen.h"
#include "support/engine.h"

namespace vorpent::evaltest {

inline void init_tables_once() { test::init_engine(); }

using test::sq;

// Reads the FEN at ply 0 with the material of the non-king pieces recorded.
inline void set_position(const char* fen) { test::setup(fen); }

inline int32_t eval_fen(const char* fen) {
    set_position(fen);
    return evaluate();
}

enum Pass { PAWNS, PIECES, KING_SAFETY, DEVELOPMENT };

struct PassScores {
    int32_t mg_white, eg_white, mg_black, eg_black;
    bool operator==(const PassScores&) const = default;
};

// Builds the reference maps at ply 0, runs the passes in evaluation order
// and returns only what the pass `which` added to the accumulators.
inline PassScores run_pass(const char* fen, Pass which) {
    set_position(fen);
    for (int32_t f = 0; f < 10; f++) {
        eval.file_pawns[WHITE][f] = eval.file_pawns[BLACK][f] = 0;
        eval.rear_pawn_rank[WHITE][f] = 6;
        eval.rear_pawn_rank[BLACK][f] = 1;
    }
    PlyRecord& rec = stack.plies[0];
    for (int32_t side = 0; side < 2; side++)
        rec.pawn_count[side] = rec.knight_count[side] = rec.bishop_count[side] = rec.rook_count[side] =
            rec.queen_count[side] = 0;
    reset_evaluation();
    PassScores before{}, added{};
    run_passes(build_reference_maps(), [&](int32_t p) {
        const PassScores now = {eval.mg_score[WHITE], eval.eg_score[WHITE], eval.mg_score[BLACK], eval.eg_score[BLACK]};
        if (p == which)
            added = {now.mg_white - before.mg_white, now.eg_white - before.eg_white, now.mg_black - before.mg_black,
                     now.eg_black - before.eg_black};
        before = now;
    });
    return added;
}

}  // namespace vorpent::evaltest
