// The strength levels: a level on the UCI_Elo scale, and the line it plays.
#pragma once
#include <cstdint>

#include "search/deepen.h"

namespace vorpent {

// The strength limit: a level on the UCI_Elo scale is a search of few nodes
// over several root lines and a choice among the near-best of them.
struct StrengthLevel {
    uint64_t nodes;      // the search stops here (NO_NODE_LIMIT at full strength)
    int32_t lines;       // root lines searched to choose among
    int32_t halving_cp;  // a line this much worse than the best is chosen half as often
    int32_t margin_cp;   // lines further below the best are never chosen
    int32_t depth = 0;   // the deepest iteration, in plies (0: only the nodes end the search)
};
constexpr int32_t ELO_MIN = 500, ELO_MAX = 2000;
// From this level on a level searches more nodes than the clock of a fast
// game lets a move search, so the clock ends its search; below it the node
// count does, whatever the time per move. The page shows the time per move
// from here on, and says this number in web/model/levels.js (a unit test
// holds the two together).
constexpr int32_t ELO_TIMED_FROM = 1900;
StrengthLevel strength_at(int32_t elo);
// After a search under strength_at(elo): the line the level plays goes to
// `line`, and its index among the root lines is returned (0 also when there
// is nothing to choose from, one line or none, and `line` is left as it
// was). The choice follows the position's key and the level, so the same
// position and level always play the same move.
int32_t play_at_level(int32_t elo, RootLine& line);

}  // namespace vorpent
