// The score cache: the scores of positions evaluated lately, by key.
// Positions come back by other move orders; a quiescence node that finds its
// score here and stands pat on it needs neither its maps nor the passes.
#include "board/debug_checks.h"
#include "eval/eval.h"

namespace vorpent {

static inline ScoreEntry& slot_of(HashKey key) { return eval.score_cache[key.lo & (SCORE_CACHE_ENTRIES - 1)]; }

bool cached_score(int32_t& score) {
    const ScoreEntry& e = slot_of(board.key);
    if (!(e.key == board.key)) return false;
    score = e.score;
    VORPENT_CHECK(score == evaluate());
    return true;
}

void cache_score(int32_t score) { slot_of(board.key) = {board.key, score}; }

}  // namespace vorpent
