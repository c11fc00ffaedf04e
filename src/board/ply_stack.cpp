// The per-ply stack and the shared move buffer.
#include "board/ply_stack.h"

namespace vorpent {

constinit thread_local int32_t search_ply;
constinit thread_local PlyRecord PlyStack[MAX_PLY];
constinit thread_local MoveSlot MoveBuffer[MOVE_BUFFER_SIZE];

void reset_ply_stack() {
    search_ply = 0;
    PlyStack[0].first_move = MoveBuffer;
    PlyStack[1].first_move = MoveBuffer;
}

}  // namespace vorpent
