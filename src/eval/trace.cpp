// The evaluation broken down pass by pass, for the console: the same steps as
// evaluate, with the accumulators read after each pass. Nothing here runs in
// the search.
#include "eval/eval.h"

namespace vorpent {

EvalTrace trace_evaluation() {
    static void (*const passes[EVAL_PASSES])() = {eval_pawns, eval_pieces, eval_king_safety, eval_development};
    EvalTrace t{};
    reset_evaluation();
    for (int32_t p = 0; p < EVAL_PASSES; p++) {
        const int32_t mg_before[2] = {mg_score[WHITE], mg_score[BLACK]};
        const int32_t eg_before[2] = {eg_score[WHITE], eg_score[BLACK]};
        passes[p]();
        for (int32_t side = 0; side < 2; side++) {
            t.mg[p][side] = mg_score[side] - mg_before[side];
            t.eg[p][side] = eg_score[side] - eg_before[side];
        }
    }
    for (int32_t side = 0; side < 2; side++) {
        t.mg_total[side] = mg_score[side];
        t.eg_total[side] = eg_score[side];
    }
    // The maps were written by the passes, not from this ply's attack counts,
    // so the next ply must not derive its maps from them.
    set_attack_counts_valid(false);
    t.material = PlyStack[search_ply].material;
    t.phase = t.material > MATERIAL_ENDGAME ? t.material - MATERIAL_ENDGAME : 0;
    t.blended = blended_score();
    t.drawn = insufficient_material();
    const int32_t score = t.drawn ? 0 : t.blended;
    t.score = board.side == WHITE ? score : -score;
    return t;
}

}  // namespace vorpent
