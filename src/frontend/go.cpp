// "go": each mode reads its own limits and answers in its own form (go_plain,
// go_full); what they share is here.
#include "frontend/frontend.h"

namespace vorpent {

void go_command(char* args) { mode->go(args); }

// There is nothing left to compute while waiting for "stop" or "ponderhit",
// so the wait blocks on the input instead of polling it.
void wait_for_stop_or_ponderhit() {
    while (limits.go_flags & (GO_PONDER | GO_INFINITE)) think_command();
}

void choose_move_to_play() {
    if (option_value(OPTION_LIMIT_STRENGTH)) play_at_level(option_value(OPTION_ELO));
}

}  // namespace vorpent
