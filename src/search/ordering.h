// Move ordering: each list scored once, then picked best first.
#pragma once
#include <cstdint>

#include "board/ply_stack.h"

namespace vorpent {

void score_moves(Move hash_move);
void score_captures();
// The slot with the highest score of at least 0 among the unpicked ones, the
// one nearest the first slot among equals; null when there is none.
MoveSlot* best_unpicked(const PlyRecord& rec);

}  // namespace vorpent
