// Pawn structure: material and placement, doubled, backward or isolated and
// passed pawns; fills the pawn file arrays and marks the pawn attacks.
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

enum { SHAPE_CENTRAL, SHAPE_KINGSIDE, SHAPE_QUEENSIDE };
constexpr SquareTable PawnShape[3] = {make_square_table(PawnShapeCentralRows),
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

    if (PlyStack[search_ply].material < MATERIAL_ENDGAME)
        v += (b * distance(s, king_square(side ^ 1))) / 10 - (b * distance(s, king_square(side))) / 10;
    return v;
}

void eval_pawns() {
    // Locals throughout: every map store is a byte store, which the compiler
    // must assume could change any global it would otherwise keep in a register.
    const ListPair* lists = board.lists;
    uint8_t* wmap = current_maps[WHITE];
    uint8_t* bmap = current_maps[BLACK];
    int16_t* wfiles = file_pawns[WHITE];
    int16_t* bfiles = file_pawns[BLACK];
    int16_t* wrear = rear_pawn_rank[WHITE];
    int16_t* brear = rear_pawn_rank[BLACK];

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
    const int8_t* wtable = PawnShape[wshape].v[WHITE];
    const int8_t* btable = PawnShape[bshape].v[BLACK];
    const int32_t wfirst = lists[LIST_HEAD | WPAWN].next;
    const int32_t bfirst = lists[LIST_HEAD | BPAWN].next;

    int32_t wmg = 0, weg = 0, bmg = 0, beg = 0, wcount = 0, bcount = 0;
    for (int32_t s = wfirst; s < LIST_END; s = lists[s].next) {
        const int32_t r = rank_of(s), f = file_of(s);
        wmg += 90 + wtable[s];
        weg += 100 + PawnEndgame[r];
        wfiles[f + 1]++;
        wcount++;
        if (r < wrear[f + 1]) wrear[f + 1] = static_cast<int16_t>(r);
        mark_attack(wmap, s + 15, ATK_PAWN);
        mark_attack(wmap, s + 17, ATK_PAWN);
    }
    for (int32_t s = bfirst; s < LIST_END; s = lists[s].next) {
        const int32_t r = rank_of(s), f = file_of(s);
        bmg += 90 + btable[s];
        beg += 100 + PawnEndgame[7 - r];
        bfiles[f + 1]++;
        bcount++;
        if (r > brear[f + 1]) brear[f + 1] = static_cast<int16_t>(r);
        mark_attack(bmap, s - 17, ATK_PAWN);
        mark_attack(bmap, s - 15, ATK_PAWN);
    }
    PlyRecord& rec = PlyStack[search_ply];
    rec.pawn_count[WHITE] = wcount;
    rec.pawn_count[BLACK] = bcount;

    // Structure terms need both sides' file arrays complete.
    for (int32_t s = wfirst; s < LIST_END; s = lists[s].next) {
        const int32_t r = rank_of(s), f = file_of(s);
        if (wfiles[f + 1] > 1) {
            wmg -= 4;
            weg -= 7;
        }
        if (wrear[f] > r && wrear[f + 2] > r) {
            wmg -= 7;
            weg -= 14;
        }
        if (r >= brear[f] && r >= brear[f + 1] && r >= brear[f + 2]) {
            const int32_t v = passed_pawn_bonus(WHITE, s);
            weg += v;
            wmg += v / 2;
        }
    }
    for (int32_t s = bfirst; s < LIST_END; s = lists[s].next) {
        const int32_t r = rank_of(s), f = file_of(s);
        if (bfiles[f + 1] > 1) {
            bmg -= 4;
            beg -= 7;
        }
        if (brear[f] < r && brear[f + 2] < r) {
            bmg -= 7;
            beg -= 14;
        }
        if (r <= wrear[f] && r <= wrear[f + 1] && r <= wrear[f + 2]) {
            const int32_t v = passed_pawn_bonus(BLACK, s);
            beg += v;
            bmg += v / 2;
        }
    }
    mg_score[WHITE] += wmg;
    eg_score[WHITE] += weg;
    mg_score[BLACK] += bmg;
    eg_score[BLACK] += beg;
}

}  // namespace vorpent
