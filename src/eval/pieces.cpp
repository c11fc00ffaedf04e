// Piece activity: material, placement, mobility, outposts, rook files and the
// seventh rank, the bishop pair. The placement and mobility totals come with
// the attack maps, which sum the values of eval/piece_values.h as they mark.
#include "eval/eval.h"
#include "movegen/movegen.h"

namespace vorpent {

// Added when an own pawn defends the knight.
constexpr int8_t KnightOutpostRows[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,  // 8
      0,   0,   6,  10,  10,   6,   0,   0,  // 7
      0,   0,  10,  18,  18,  10,   0,   0,  // 6
      0,   0,  10,  18,  18,  10,   0,   0,  // 5
      0,   0,   0,   8,   8,   0,   0,   0,  // 4
      0,   0,   0,   0,   0,   0,   0,   0,  // 3
      0,   0,   0,   0,   0,   0,   0,   0,  // 2
      0,   0,   0,   0,   0,   0,   0,   0,  // 1
};

constexpr int8_t KingMgRows[64] = {
    -20, -20, -20, -20, -20, -20, -20, -20,  // 8
    -20, -20, -20, -20, -20, -20, -20, -20,  // 7
    -20, -20, -20, -20, -20, -20, -20, -20,  // 6
    -20, -20, -20, -20, -20, -20, -20, -20,  // 5
    -20, -20, -20, -20, -20, -20, -20, -20,  // 4
    -10, -10, -10, -10, -10, -10, -10, -10,  // 3
     -1,   0, -10, -10, -10, -10,   0,  -1,  // 2
      3,   5,   4,  -5,  -5,  -2,   4,   2,  // 1
};

constexpr int8_t KingEgRows[64] = {
    -20, -15, -10, -10, -10, -10, -15, -20,  // 8
    -15,  -5,   0,   0,   0,   0,  -5, -11,  // 7
    -15,   0,   5,   5,   5,   5,   0, -15,  // 6
     -8,   0,   5,  12,  12,   5,   0,  -8,  // 5
     -8,   0,   5,  12,  12,   5,   0,  -8,  // 4
    -15,   0,   5,   5,   5,   5,   0, -15,  // 3
    -15,  -5,   0,   0,   0,   0,  -5, -11,  // 2
    -20, -15, -10, -10, -10, -10, -15, -20,  // 1
};

constexpr SquareTable KnightOutpost = make_square_table(KnightOutpostRows);
constexpr SquareTable KingTableEg = make_square_table(KingEgRows);
// The black king's table is not an exact mirror: b8 is worth 4, not 5.
constexpr SquareTable KingTableMg = [] {
    SquareTable t = make_square_table(KingMgRows);
    t.v[BLACK][B8] = 4;
    return t;
}();

// Whether the knight on q, the side's `earlier`-th in list order, stands on a
// square its own pawns defend, as the side's map reads when the knight's turn
// comes: after the pawn marks and the marks of the knights before it. Only
// eight marks or more on one square carry into the pawn flag; short of that
// the flag is there exactly when a pawn defends the knight.
static bool knight_outpost(int32_t s, Square q, int32_t earlier) {
    const uint8_t* sq = board.squares;
    const uint8_t pawn = static_cast<uint8_t>(s * 8 + PAWN);
    const int32_t behind = s == WHITE ? -16 : 16;
    const int32_t pawns = (sq[q + behind - 1] == pawn) + (sq[q + behind + 1] == pawn);
    constexpr int32_t MOST_KNIGHTS_WITHOUT_CARRY = 5;  // 2 pawn marks + 5 knight marks < 8
    if (earlier <= MOST_KNIGHTS_WITHOUT_CARRY) return pawns > 0;
    int32_t knights = 0;
    for (Square n = list_first(s * 8 + KNIGHT); n != q; n = list_next(n)) knights += delta(n - q).kinds == KIND_KNIGHT;
    return MapByteOf[pawns * COUNT_PAWN + knights * COUNT_MINOR] & ATK_PAWN;
}

// Outposts, rook files and the seventh rank, the bishop pair and the counts
// of one side, added to its placement and mobility totals. Inlined for each
// side, which is then a constant: g++ does so unasked, clang for the
// browser build only when told.
[[gnu::always_inline]] static inline void score_side_pieces(int32_t s, PlyRecord& rec, const PieceTotals& totals) {
    const ListPair* lists = board.lists;
    const int32_t code = s * 8;
    int32_t p = totals.placement[s] + totals.mobility[s], eg_extra = 0;

    int32_t earlier = 0;
    // The outpost bonus is added as a product: defended or not follows no
    // pattern a branch could learn. Most knights stand where no bonus is
    // paid, and do so from node to node: those are spared the test.
    for (Square q = lists[LIST_HEAD | (code + KNIGHT)].next; q < LIST_END; q = lists[q].next, earlier++) {
        const int32_t bonus = KnightOutpost.v[s][q];
        if (bonus) p += bonus * knight_outpost(s, q, earlier);
    }
    const int32_t rooks = totals.count[s][ROOK];
    if (rooks) {
        const int16_t* own_files = eval.file_pawns[s];
        const int16_t* other_files = eval.file_pawns[s ^ 1];
        const int32_t enemy_king_rank = relative_rank(s, king_square(s ^ 1));
        for (Square q = lists[LIST_HEAD | (code + ROOK)].next; q < LIST_END; q = lists[q].next) {
            if (relative_rank(s, q) == 6) eg_extra += enemy_king_rank == 7 ? 30 : 10;
            const int32_t f = file_of(q) + 1;
            if (own_files[f] == 0) {
                p += 5;
                if (other_files[f] == 0) p += 10;
            }
        }
    }
    const Square k = lists[LIST_HEAD | (code + KING)].next;
    const int32_t bishops = totals.count[s][BISHOP];
    if (bishops > 1) p += 64 - 4 * (rec.pawn_count[WHITE] + rec.pawn_count[BLACK]);

    const int32_t knights = totals.count[s][KNIGHT], queens = totals.count[s][QUEEN];
    rec.knight_count[s] = knights;
    rec.bishop_count[s] = bishops;
    rec.rook_count[s] = rooks;
    rec.queen_count[s] = queens;
    rec.piece_count[s] = knights + bishops + rooks + queens;
    eval.mg_score[s] += p + 10000 + KingTableMg.v[s][k];
    eval.eg_score[s] += p + 10000 + KingTableEg.v[s][k] + eg_extra;
}

void score_pieces(const PieceTotals& totals) {
    PlyRecord& rec = stack.plies[stack.ply];
    score_side_pieces(WHITE, rec, totals);
    score_side_pieces(BLACK, rec, totals);
}

}  // namespace vorpent
