// Pawn structure: material and placement, doubled, backward or isolated and
// passed pawns; fills the pawn file arrays and the pawn counts.
#include <cstring>

#include "eval/eval.h"
#include "movegen/movegen.h"

namespace vorpent {

constexpr int8_t PawnShapeCentralRows[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,  // 8
      2,   5,   7,  10,  10,   7,   5,   2,  // 7
      0,   3,   5,   8,   8,   5,   3,   0,  // 6
     -1,   2,   4,   8,   8,   4,   2,  -1,  // 5
     -3,   1,   9,  15,  15,   9,   1,  -3,  // 4
     -4,  -1,   1,   0,   0,   1,  -1,  -4,  // 3
     -4,  -2,  -2, -10, -10,  -2,  -2,  -4,  // 2
      0,   0,   0,   0,   0,   0,   0,   0,  // 1
};

// Own king on files f-h, enemy king on files a-d.
constexpr int8_t PawnShapeKingsideRows[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,  // 8
      0,   0,   0,   0,   0,   0,   0,   0,  // 7
      0,   0,   5,   0,   0,   0,   0,   0,  // 6
     -3,  -3,  -3,  10,   4,   0,   0,   0,  // 5
     -6,  -6,  -6,   6,  10,   4,   4,   4,  // 4
     -9,  -9,  -9,   0,   6,   8,   8,   8,  // 3
    -12, -12, -12,   0,   0,   9,  10,  10,  // 2
      0,   0,   0,   0,   0,   0,   0,   0,  // 1
};

// Own king on files a-d, enemy king on files f-h.
constexpr int8_t PawnShapeQueensideRows[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,  // 8
      0,   0,   0,   0,   0,   0,   0,   0,  // 7
      0,   0,   0,   0,   0,   5,   0,   0,  // 6
      0,   0,   0,   4,  10,  -3,  -3,  -3,  // 5
      4,   4,   4,  10,   6,  -6,  -6,  -6,  // 4
      8,   8,   8,   6,   0,  -9,  -9,  -9,  // 3
     10,  10,  10,   0,   0, -12, -12, -12,  // 2
      0,   0,   0,   0,   0,   0,   0,   0,  // 1
};

constexpr SquareTable PawnShape[SHAPE_COUNT] = {make_square_table(PawnShapeCentralRows),
                                      make_square_table(PawnShapeKingsideRows),
                                      make_square_table(PawnShapeQueensideRows)};

// End-game value by relative rank, 4 * rank - 12; ranks 0 and 7 are covered
// too because a set-up position may put a pawn there.
constexpr int32_t PawnEndgame[8] = {-12, -8, -4, 0, 4, 8, 12, 16};

constexpr int32_t PassedPawnBase[8] = {0, 5, 10, 20, 35, 55, 90, 0};

int32_t passed_pawn_bonus(int32_t side, Square s) {
    const uint8_t* sq = board.squares;
    const int32_t b = PassedPawnBase[relative_rank(side, s)];
    const int32_t forward = side == WHITE ? 16 : -16;
    const uint8_t own_pawn = static_cast<uint8_t>(side * 8 + PAWN);

    int32_t v = sq[s + forward] == EMPTY ? b : b / 2;
    // Protectors diagonally behind and neighbours beside.
    if (sq[s - forward - 1] == own_pawn) v += 2 * b;
    if (sq[s - forward + 1] == own_pawn) v += 2 * b;
    if (sq[s - 1] == own_pawn) v += 2 * b;
    if (sq[s + 1] == own_pawn) v += 2 * b;

    // A rook behind the pawn: ours pushes it, theirs holds it back.
    Square t = s - forward;
    while (sq[t] == EMPTY) t -= forward;
    if ((sq[t] & 7) == ROOK) v += (sq[t] >> 3) == side ? 20 : -20;

    if (stack.plies[stack.ply].material < MATERIAL_ENDGAME)
        v += (b * distance(s, king_square(side ^ 1))) / 10 - (b * distance(s, king_square(side))) / 10;
    return v;
}

void build_pawn_entry(PawnEntry& e) {
    // Locals throughout: every mark is a byte store, which the compiler must
    // assume could change any global it would otherwise keep in a register.
    const ListPair* lists = board.lists;
    e = PawnEntry{};
    e.key = board.pawn_key;
    int16_t* wfiles = e.files[WHITE];
    int16_t* bfiles = e.files[BLACK];
    int16_t* wrear = e.rear[WHITE];
    int16_t* brear = e.rear[BLACK];
    // No pawn on a file reads as rank 6 for White and rank 1 for Black.
    for (int32_t f = 0; f < 10; f++) {
        wrear[f] = 6;
        brear[f] = 1;
    }
    const int32_t wfirst = lists[LIST_HEAD | WPAWN].next;
    const int32_t bfirst = lists[LIST_HEAD | BPAWN].next;

    int32_t wmg = 0, weg = 0, bmg = 0, beg = 0, wshape[SHAPE_COUNT] = {}, bshape[SHAPE_COUNT] = {};
    for (int32_t s = wfirst; s < LIST_END; s = lists[s].next) {
        const int32_t r = rank_of(s), f = file_of(s);
        wmg += 90;
        for (int32_t k = 0; k < SHAPE_COUNT; k++) wshape[k] += PawnShape[k].v[WHITE][s];
        weg += 100 + PawnEndgame[r];
        wfiles[f + 1]++;
        e.count[WHITE]++;
        if (r < wrear[f + 1]) wrear[f + 1] = static_cast<int16_t>(r);
    }
    for (int32_t s = bfirst; s < LIST_END; s = lists[s].next) {
        const int32_t r = rank_of(s), f = file_of(s);
        bmg += 90;
        for (int32_t k = 0; k < SHAPE_COUNT; k++) bshape[k] += PawnShape[k].v[BLACK][s];
        beg += 100 + PawnEndgame[7 - r];
        bfiles[f + 1]++;
        e.count[BLACK]++;
        if (r > brear[f + 1]) brear[f + 1] = static_cast<int16_t>(r);
    }

    // Structure terms need both sides' file arrays complete. They are summed
    // as 0-or-1 flags rather than branched on: pawn by pawn they follow no
    // pattern a branch predictor could learn.
    for (int32_t s = wfirst; s < LIST_END; s = lists[s].next) {
        const int32_t r = rank_of(s), f = file_of(s);
        const int32_t doubled = wfiles[f + 1] > 1;
        const int32_t unsupported = (wrear[f] > r) & (wrear[f + 2] > r);
        wmg -= 4 * doubled + 7 * unsupported;
        weg -= 7 * doubled + 14 * unsupported;
        const bool passed = (r >= brear[f]) & (r >= brear[f + 1]) & (r >= brear[f + 2]);
        e.passed[WHITE] |= square_bit(s) & unpredictable_mask(passed);
    }
    for (int32_t s = bfirst; s < LIST_END; s = lists[s].next) {
        const int32_t r = rank_of(s), f = file_of(s);
        const int32_t doubled = bfiles[f + 1] > 1;
        const int32_t unsupported = (brear[f] < r) & (brear[f + 2] < r);
        bmg -= 4 * doubled + 7 * unsupported;
        beg -= 7 * doubled + 14 * unsupported;
        const bool passed = (r <= wrear[f]) & (r <= wrear[f + 1]) & (r <= wrear[f + 2]);
        e.passed[BLACK] |= square_bit(s) & unpredictable_mask(passed);
    }
    for (int32_t k = 0; k < SHAPE_COUNT; k++) {
        e.mg[WHITE][k] = wmg + wshape[k];
        e.mg[BLACK][k] = bmg + bshape[k];
    }
    e.eg[WHITE] = weg;
    e.eg[BLACK] = beg;
}

// The passed pawns of one side, with their bonus, which depends on more
// than the pawns.
static void score_passed_pawns(int32_t side, uint64_t passed) {
    int32_t mg = 0, eg = 0;
    for (; passed; passed &= passed - 1) {
        const int32_t bit = __builtin_ctzll(passed);
        const int32_t v = passed_pawn_bonus(side, (bit >> 3) * 16 + (bit & 7));
        eg += v;
        mg += v / 2;
    }
    eval.mg_score[side] += mg;
    eval.eg_score[side] += eg;
}

// The entry's terms with what depends on more than the pawns.
static void apply_pawn_entry(const PawnEntry& e) {
    memcpy(eval.file_pawns, e.files, sizeof eval.file_pawns);
    memcpy(eval.rear_pawn_rank, e.rear, sizeof eval.rear_pawn_rank);
    PlyRecord& rec = stack.plies[stack.ply];
    rec.pawn_count[WHITE] = e.count[WHITE];
    rec.pawn_count[BLACK] = e.count[BLACK];

    const int32_t wf = file_of(king_square(WHITE));
    const int32_t bf = file_of(king_square(BLACK));
    int32_t wshape = SHAPE_CENTRAL, bshape = SHAPE_CENTRAL;
    if (wf >= 5 && bf <= 3) {
        wshape = SHAPE_KINGSIDE;
        bshape = SHAPE_QUEENSIDE;
    } else if (wf <= 3 && bf >= 5) {
        wshape = SHAPE_QUEENSIDE;
        bshape = SHAPE_KINGSIDE;
    }
    eval.mg_score[WHITE] += e.mg[WHITE][wshape];
    eval.eg_score[WHITE] += e.eg[WHITE];
    eval.mg_score[BLACK] += e.mg[BLACK][bshape];
    eval.eg_score[BLACK] += e.eg[BLACK];
    score_passed_pawns(WHITE, e.passed[WHITE]);
    score_passed_pawns(BLACK, e.passed[BLACK]);
}

void score_pawns() { apply_pawn_entry(probe_pawn_cache()); }

}  // namespace vorpent
