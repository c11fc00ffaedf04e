// Move ordering: every list is scored once, then picked best first by a
// linear scan of the slots not yet taken (the pick itself is inline in
// search.h). Nothing is sorted.
#include "eval/eval.h"
#include "search/ordering.h"
#include "search/search.h"

namespace vorpent {

// Score bands, best first. Within a capture band the victim's value less the
// attacker's orders the captures; the bands never overlap, since that
// difference is never below -9900. Quiet moves without a killer get their
// history scaled to 0..255, below every band.
static constexpr int32_t SCORE_HASH_MOVE = 1000000;
static constexpr int32_t SCORE_MATE_KILLER = 900000;
static constexpr int32_t SCORE_WINNING_CAPTURE = 800000;  // victim worth more than the attacker
static constexpr int32_t SCORE_EVEN_CAPTURE = 750000;     // plus the victim's value
static constexpr int32_t SCORE_SAFE_CAPTURE = 600000;     // cheaper victim, the exchange still gains
static constexpr int32_t SCORE_LOSING_CAPTURE = 550000;   // cheaper victim, the exchange gains nothing
static constexpr int32_t SCORE_KILLER1 = 500000;
static constexpr int32_t SCORE_KILLER2 = 400000;
static constexpr int32_t HISTORY_SCALE_SHIFT = 8;         // history scaled to 0..255
// The quiescence search orders its captures in one band, and never searches
// a capture of a cheaper piece that loses the exchange.
static constexpr int32_t SCORE_QUIESCENCE_CAPTURE = 100000;
static constexpr int32_t SCORE_NEVER = -1;

// The scoring pass writes each slot's score and keeps the first slot of the
// highest, which the first pick then takes without a scan.
struct ScoringPass {
    MoveSlot* best = nullptr;
    int32_t best_score = SCORE_NEVER;
    void set(MoveSlot* s, int32_t score) {
        s->score = score;
        if (score > best_score) {
            best_score = score;
            best = s;
        }
    }
    void finish(PlyRecord& rec, MoveSlot* end) const {
        rec.last_move = end - 1;
        rec.best_slot = best;
    }
};

// One of 64 bits for a move, chosen by the low six bits of its code.
static inline uint64_t move_bit(Move m) { return uint64_t{1} << (m & 63); }

void score_moves(Move hash_move) {
    PlyRecord& rec = stack.plies[stack.ply];
    MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    const uint8_t* sq = board.squares;
    const uint32_t(*history)[128] = tables.history[board.side];
    // In 64 bits max_hist + 1 cannot wrap to 0: with a counter at the very top
    // every scaled value is 0, and the loop needs no test for it.
    const uint64_t divisor = uint64_t{tables.max_hist} + 1;
    auto capture_score = [sq](Move m) {
        const int32_t A = PieceValue[sq[move_from(m)] & 15], V = PieceValue[sq[move_to(m)] & 15];
        if (V > A) return SCORE_WINNING_CAPTURE + V - A;
        if (V == A) return SCORE_EVEN_CAPTURE + V;
        return (capture_value(m) > 0 ? SCORE_SAFE_CAPTURE : SCORE_LOSING_CAPTURE) + V - A;
    };
    auto history_score = [history, divisor](Move m) {
        return static_cast<int32_t>(uint64_t{history[move_from(m)][move_to(m)] << HISTORY_SCALE_SHIFT} / divisor);
    };
    // A move whose bit is not among those of the hash move and the killers
    // is none of them: most moves need no comparison with them.
    const Move mate_killer = rec.mate_killer, killer1 = rec.killer1, killer2 = rec.killer2;
    const uint64_t special_bits = move_bit(hash_move) | move_bit(mate_killer) | move_bit(killer1) | move_bit(killer2);
    ScoringPass pass;
    for (MoveSlot* s = rec.first_move; s < end; s++) {
        const Move m = s->move;
        int32_t score;
        if (!(special_bits & move_bit(m)))
            score = m & MOVE_CAPTURE ? capture_score(m) : history_score(m);
        else if (m == hash_move)
            score = SCORE_HASH_MOVE;
        else if (m & MOVE_CAPTURE)
            score = capture_score(m);
        else if (m == mate_killer)
            score = SCORE_MATE_KILLER;
        else if (m == killer1)
            score = SCORE_KILLER1;
        else if (m == killer2)
            score = SCORE_KILLER2;
        else
            score = history_score(m);
        pass.set(s, score);
    }
    pass.finish(rec, end);
}

void score_captures() {
    PlyRecord& rec = stack.plies[stack.ply];
    MoveSlot* const end = stack.plies[stack.ply + 1].first_move;
    const uint8_t* sq = board.squares;
    ScoringPass pass;
    for (MoveSlot* s = rec.first_move; s < end; s++) {
        const Move m = s->move;
        int32_t score = 0;
        if (m & MOVE_CAPTURE) {
            const int32_t A = PieceValue[sq[move_from(m)] & 15], V = PieceValue[sq[move_to(m)] & 15];
            // A capture of a cheaper piece that loses the exchange is never searched.
            score = V < A && capture_value(m) < 0 ? SCORE_NEVER : V - A + SCORE_QUIESCENCE_CAPTURE;
        }
        pass.set(s, score);
    }
    pass.finish(rec, end);
}

// The highest score is found first, in a pass without a branch on the
// scores that the compiler runs on several slots at once; then its first slot.
MoveSlot* best_unpicked(const PlyRecord& rec) {
    int32_t best_score = SCORE_NEVER;
    for (const MoveSlot* s = rec.first_move; s <= rec.last_move; s++)
        best_score = s->score > best_score ? s->score : best_score;
    if (best_score == SCORE_NEVER) return nullptr;
    MoveSlot* best = rec.first_move;
    while (best->score != best_score) best++;
    return best;
}

}  // namespace vorpent
