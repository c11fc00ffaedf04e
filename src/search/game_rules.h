// The rules a game may keep beyond the search itself: the fifty-move draw,
// and a new game that forgets the last one.
#pragma once
#include <cstdint>

namespace vorpent {

// A node whose fifty counter reaches this is a draw: the rule's 100 half-moves
// where the front end keeps the rule, never otherwise.
extern int32_t fifty_draw_plies;

// The fifty-move rule kept or not.
void set_fifty_move_rule(bool on);
// Forgets every game before: the table, the killers and the history are
// cleared, so that a game or a node-limited search replays exactly.
void new_game();
// The result of a node whose fifty counter has run out: a draw, unless the
// side to move is mated.
int32_t fifty_move_score();

}  // namespace vorpent
