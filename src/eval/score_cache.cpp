// The score cache: the scores of positions evaluated lately, by key.
// Positions come back by other move orders; a quiescence node that finds its
// score here and stands pat on it needs neither its maps nor the passes.
#include "board/debug_checks.h"
#include "eval/eval.h"

namespace vorpent {

// 16,384 slots of 12 bytes (192 KB): more slots save more evaluations but
// stop paying in time once the table outgrows the second-level cache.
constexpr uint32_t SCORE_CACHE_ENTRIES = 16384;
static_assert((SCORE_CACHE_ENTRIES & (SCORE_CACHE_ENTRIES - 1)) == 0, "the slot is a mask of the key");

struct ScoreEntry {
    HashKey key;
    int32_t score;
};
// A fixed table, overwritten without regard to age. Slots start with the key
// zero; a position whose key is zero would find a false score one time in 2^64.
static constinit PER_THREAD ScoreEntry ScoreCache[SCORE_CACHE_ENTRIES]{};

static inline ScoreEntry& slot_of(HashKey key) { return ScoreCache[key.lo & (SCORE_CACHE_ENTRIES - 1)]; }

bool cached_score(int32_t& score) {
    const ScoreEntry& e = slot_of(board.key);
    if (!(e.key == board.key)) return false;
    score = e.score;
    VORPENT_CHECK(score == evaluate());
    return true;
}

void cache_score(int32_t score) { slot_of(board.key) = {board.key, score}; }

}  // namespace vorpent
