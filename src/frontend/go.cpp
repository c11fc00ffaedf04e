// "go": each mode reads its own limits and answers in its own form (go_plain,
// go_full); what they share is here.
#include "frontend/frontend.h"
#include "search/deepen.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/strength.h"

namespace vorpent {

void go_command(char* args) { mode->go(args); }

// There is nothing left to compute while waiting for "stop" or "ponderhit",
// so the wait blocks on the input instead of polling it.
void wait_for_stop_or_ponderhit() {
    while (limits.go_flags & (GO_PONDER | GO_INFINITE)) handle_line_in_search();
}

// A level that plays another line than the best says so last, so that the
// last line a GUI saw begins with the move it gets.
void choose_move_to_play(RootLine& line) {
    if (!option_value(OPTION_LIMIT_STRENGTH)) return;
    if (const int32_t i = play_at_level(option_value(OPTION_ELO), line); i > 0) report_played_line(i);
}

}  // namespace vorpent
