// The evaluation broken down pass by pass, for the console: evaluate's
// passes in its order, on maps from the reference builder, with the
// accumulators read after each pass. Nothing here runs in the search.
#include "eval/eval.h"

namespace vorpent {

EvalTrace trace_evaluation() {
    EvalTrace t{};
    reset_evaluation();
    int32_t mg_before[2] = {}, eg_before[2] = {};
    // The reference builder leaves this ply's maps unfit for a child's
    // derivation.
    run_passes(build_reference_maps(), [&t, &mg_before, &eg_before](int32_t p) {
        for (int32_t side = 0; side < 2; side++) {
            t.mg[p][side] = eval.mg_score[side] - mg_before[side];
            t.eg[p][side] = eval.eg_score[side] - eg_before[side];
            mg_before[side] = eval.mg_score[side];
            eg_before[side] = eval.eg_score[side];
        }
    });
    for (int32_t side = 0; side < 2; side++) {
        t.mg_total[side] = eval.mg_score[side];
        t.eg_total[side] = eval.eg_score[side];
    }
    t.material = stack.plies[stack.ply].material;
    t.phase = t.material > MATERIAL_ENDGAME ? t.material - MATERIAL_ENDGAME : 0;
    t.blended = blended_score();
    t.drawn = insufficient_material();
    t.score = side_to_move_score(t.blended);
    return t;
}

}  // namespace vorpent
