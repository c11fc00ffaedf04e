// The per-ply stack and the shared move buffer.
#include "board/ply_stack.h"

namespace vorpent {

constinit PER_THREAD int32_t search_ply;
constinit PER_THREAD PlyRecord PlyStack[MAX_PLY]{};
constinit PER_THREAD MoveSlot MoveBuffer[MOVE_BUFFER_SIZE]{};

void reset_ply_stack() {
    search_ply = 0;
    PlyStack[0].first_move = MoveBuffer;
    PlyStack[1].first_move = MoveBuffer;
}

}  // namespace vorpent
