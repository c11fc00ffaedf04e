// The units of the search: depths in quarter plies, scores with the mate
// scores near their bounds, and the bound a score gives.
#pragma once
#include <cstdint>

namespace vorpent {

constexpr int32_t ONE_PLY = 4;  // depths are counted in quarter plies
constexpr int32_t SCORE_INF = 32767;

// A side mated at ply p scores p - SCORE_INF, so mates lie near the bounds.
// The thresholds on those scores, nearest to the bound first:
constexpr int32_t MATE_KILLER_SCORE = 32667;  // a cut-off above this is kept as the mate killer
constexpr int32_t MATE_SCORE = 32567;         // beyond this a score is a mate (reports, mate threats)
constexpr int32_t HASH_MATE_SCORE = 32467;    // beyond this a stored score counts plies to a mate

// The moves to the mate of a score beyond MATE_SCORE, whichever side mates:
// a mate at ply 1 or 2 is one move away.
inline constexpr int32_t mate_moves(int32_t score) { return (SCORE_INF + 1 - (score < 0 ? -score : score)) / 2; }

constexpr int32_t BOUND_UPPER = 1;
constexpr int32_t BOUND_LOWER = 2;
constexpr int32_t BOUND_EXACT = 3;

}  // namespace vorpent
