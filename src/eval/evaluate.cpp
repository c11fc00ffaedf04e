// The evaluation driver: per-call reset, the four passes, the game-phase
// blend and the insufficient-material draw.
#include <cstring>

#include "board/debug_checks.h"
#include "eval/eval.h"

namespace vorpent {

constinit PER_THREAD EvalState eval{};

void reset_evaluation() {
    eval.mg_score[WHITE] = eval.mg_score[BLACK] = 0;
    eval.eg_score[WHITE] = eval.eg_score[BLACK] = 0;
}

// What the passes leave behind: the scores, this ply's counts, the pawn
// file arrays and the on-board part of both maps.
struct PassResults {
    int32_t mg[2], eg[2];
    int32_t counts[6][2];
    int16_t files[2][10], rear[2][10];
    uint8_t maps[2][128];
    bool operator==(const PassResults&) const = default;
};

static PassResults pass_results() {
    const PlyRecord& rec = stack.plies[stack.ply];
    PassResults r{};
    const int32_t* counts[6] = {rec.pawn_count, rec.knight_count, rec.bishop_count,
                                rec.rook_count, rec.queen_count, rec.piece_count};
    for (int32_t side = 0; side < 2; side++) {
        r.mg[side] = eval.mg_score[side];
        r.eg[side] = eval.eg_score[side];
        for (int32_t c = 0; c < 6; c++) r.counts[c][side] = counts[c][side];
        for (Square s = 0; s < 128; s++)
            if (on_board(s)) r.maps[side][s] = maps_at(stack.ply)[side][s];
    }
    memcpy(r.files, eval.file_pawns, sizeof r.files);
    memcpy(r.rear, eval.rear_pawn_rank, sizeof r.rear);
    return r;
}

// The passes run on the reference maps give what the evaluation derived from
// the parent's maps and the caches. The maps and counts themselves are
// compared with a build afresh at every evaluation; this whole second
// evaluation runs at one in CHECK_PASSES_EVERY, which keeps the debug build
// fast enough for its timed searches.
static bool passes_agree() {
    constexpr uint32_t CHECK_PASSES_EVERY = 4;
    if (++eval.passes_checked % CHECK_PASSES_EVERY) return true;
    const PassResults derived = pass_results();
    reset_evaluation();
    run_passes(build_reference_maps());
    const bool same = pass_results() == derived;
    set_attack_counts_valid(same);
    return same;
}

int32_t evaluate() {
    reset_evaluation();

    // The maps come from the parent's where they can; the pawn and piece
    // passes set this ply's counts outright.
    run_passes(update_attack_maps());
    VORPENT_CHECK(passes_agree());
    return side_to_move_score(blended_score());
}

int32_t set_up_position(const char* fen) {
    const int32_t result = read_fen(fen);
    forget_attack_parents();
    return result;
}

int32_t blended_score() {
    const PlyRecord& rec = stack.plies[stack.ply];
    const int32_t mg = eval.mg_score[WHITE] - eval.mg_score[BLACK];
    const int32_t eg = eval.eg_score[WHITE] - eval.eg_score[BLACK];
    const int32_t m = rec.material;
    int32_t score = eg;
    // The products are taken in 64 bits: a FEN full of queens would overflow 32.
    if (m > MATERIAL_ENDGAME)
        score = static_cast<int32_t>((static_cast<int64_t>(mg) * (m - MATERIAL_ENDGAME) +
                                      static_cast<int64_t>(eg) * (MATERIAL_FULL - m)) /
                                     (MATERIAL_FULL - MATERIAL_ENDGAME));
    return score;
}

int32_t side_to_move_score(int32_t blended) {
    const int32_t score = insufficient_material() ? 0 : blended;
    // Chosen without a branch: the side alternates from node to node, which
    // a branch on it mispredicts.
    return select_unpredictable(board.side == WHITE, score, -score);
}

// No pawns and at most one minor piece a side: nobody can win.
bool insufficient_material() {
    const PlyRecord& rec = stack.plies[stack.ply];
    return rec.pawn_count[WHITE] + rec.pawn_count[BLACK] == 0 && rec.piece_count[WHITE] <= 1 &&
           rec.piece_count[BLACK] <= 1 && rec.rook_count[WHITE] + rec.queen_count[WHITE] == 0 &&
           rec.rook_count[BLACK] + rec.queen_count[BLACK] == 0;
}

}  // namespace vorpent
