// The request's list of "searchmoves", and the moves it allows.
#include "search/request.h"

namespace vorpent {

void SearchRequest::add_search_move(Move m) {
    for (int32_t i = 0; i < search_move_count; i++)
        if (search_moves[i] == m) return;
    if (search_move_count < MAX_MOVES_PER_PLY) search_moves[search_move_count++] = m;
}

bool SearchRequest::search_move_allowed(Move m) const {
    if (search_move_count == 0) return true;
    for (int32_t i = 0; i < search_move_count; i++)
        if (search_moves[i] == m) return true;
    return false;
}

}  // namespace vorpent
