// Move ordering: every list is scored once, then picked best first by a
// linear scan of the slots not yet taken. Nothing is sorted.
#include "eval/eval.h"
#include "search/search.h"

namespace vorpent {

void score_moves(Move hash_move) {
    PlyRecord& rec = PlyStack[search_ply];
    MoveSlot* const end = PlyStack[search_ply + 1].first_move;
    const uint8_t* sq = board.squares;
    const uint32_t(*history)[128] = HistoryTable[board.side];
    // max_hist + 1 wraps to 0 only for a counter at the very top, and then
    // every scaled value is 0 anyway.
    const uint32_t divisor = max_hist + 1;
    MoveSlot* best = nullptr;
    int32_t best_score = -1;
    for (MoveSlot* s = rec.first_move; s < end; s++) {
        const Move m = s->move;
        const Square f = move_from(m), t = move_to(m);
        int32_t score;
        if (m == hash_move) {
            score = 1000000;
        } else if (m & MOVE_CAPTURE) {
            const int32_t A = PieceValue[sq[f] & 15], V = PieceValue[sq[t] & 15];
            if (V > A)
                score = 800000 + V - A;
            else if (V == A)
                score = 750000 + V;
            else
                score = (capture_value(m) > 0 ? 600000 : 550000) + V - A;
        } else if (m == rec.mate_killer) {
            score = 900000;
        } else if (m == rec.killer1) {
            score = 500000;
        } else if (m == rec.killer2) {
            score = 400000;
        } else {
            score = divisor ? static_cast<int32_t>((history[f][t] << 8) / divisor) : 0;
        }
        s->score = score;
        if (score > best_score) {
            best_score = score;
            best = s;
        }
    }
    rec.last_move = end - 1;
    rec.best_slot = best;
}

void score_captures() {
    PlyRecord& rec = PlyStack[search_ply];
    MoveSlot* const end = PlyStack[search_ply + 1].first_move;
    const uint8_t* sq = board.squares;
    MoveSlot* best = nullptr;
    int32_t best_score = -1;
    for (MoveSlot* s = rec.first_move; s < end; s++) {
        const Move m = s->move;
        int32_t score = 0;
        if (m & MOVE_CAPTURE) {
            const int32_t A = PieceValue[sq[move_from(m)] & 15], V = PieceValue[sq[move_to(m)] & 15];
            // A capture of a cheaper piece that loses the exchange is never searched.
            score = V < A && capture_value(m) < 0 ? -1 : V - A + 100000;
        }
        s->score = score;
        if (score > best_score) {
            best_score = score;
            best = s;
        }
    }
    rec.last_move = end - 1;
    rec.best_slot = best;
}

// The slot with the highest score of at least 0 among the unpicked ones, the
// one nearest the first slot among equals; null when there is none.
static MoveSlot* best_unpicked(const PlyRecord& rec) {
    MoveSlot* best = nullptr;
    int32_t best_score = -1;
    for (MoveSlot* s = rec.first_move; s <= rec.last_move; s++)
        if (s->score > best_score) {
            best_score = s->score;
            best = s;
        }
    return best;
}

Move pick_move() {
    PlyRecord& rec = PlyStack[search_ply];
    MoveSlot* const last = rec.last_move;
    // The first pick after the scoring takes the slot the scoring found.
    MoveSlot* best = rec.best_slot;
    if (best)
        rec.best_slot = nullptr;
    else
        best = best_unpicked(rec);
    VORPENT_CHECK(best == best_unpicked(rec));
    if (!best) return 0;
    const Move m = best->move;
    *best = *last;
    last->move = m;
    last->score = -1;
    rec.last_move = last - 1;
    return m;
}

}  // namespace vorpent
