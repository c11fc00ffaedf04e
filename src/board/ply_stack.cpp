// The per-ply stack and the shared move buffer.
#include "board/ply_stack.h"

namespace vorpent {

constinit PER_THREAD PlyStack stack{};

void reset_ply_stack() {
    stack.ply = 0;
    stack.plies[0].first_move = stack.moves;
    stack.plies[1].first_move = stack.moves;
}

}  // namespace vorpent
