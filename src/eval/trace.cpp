// The evaluation broken down pass by pass, for the console: evaluate's
// passes in its order, on maps from the reference builder, with the
// accumulators read after each pass. Nothing here runs in the search.
#include "eval/eval.h"

namespace vorpent {

EvalTrace trace_evaluation() {
    EvalTrace t{};
    reset_evaluation();
    // The reference builder leaves this ply's maps unfit for a child's
    // derivation.
    const PieceTotals totals = build_reference_maps();
    for (int32_t p = 0; p < EVAL_PASSES; p++) {
        const int32_t mg_before[2] = {eval.mg_score[WHITE], eval.mg_score[BLACK]};
        const int32_t eg_before[2] = {eval.eg_score[WHITE], eval.eg_score[BLACK]};
        switch (p) {
            case 0: score_pawns(); break;
            case 1: score_pieces(totals); break;
            case 2: eval_king_safety(); break;
            default: eval_development(); break;
        }
        for (int32_t side = 0; side < 2; side++) {
            t.mg[p][side] = eval.mg_score[side] - mg_before[side];
            t.eg[p][side] = eval.eg_score[side] - eg_before[side];
        }
    }
    for (int32_t side = 0; side < 2; side++) {
        t.mg_total[side] = eval.mg_score[side];
        t.eg_total[side] = eval.eg_score[side];
    }
    t.material = stack.plies[stack.ply].material;
    t.phase = t.material > MATERIAL_ENDGAME ? t.material - MATERIAL_ENDGAME : 0;
    t.blended = blended_score();
    t.drawn = insufficient_material();
    const int32_t score = t.drawn ? 0 : t.blended;
    t.score = board.side == WHITE ? score : -score;
    return t;
}

}  // namespace vorpent
