// The two protocol records and the switch between them.
#include "frontend/frontend.h"
#include "search/game_rules.h"
#include "search/limits.h"
#include "search/strength.h"

namespace vorpent {

// Holds the two constant protocol records and builds the limits each search starts from. The rest
// of the engine reads the current record through one pointer, which set_mode swaps. Both "go"
// forms take base_limits and then add what their own command line asked for.
static constexpr ProtocolMode PLAIN = {
    .id = PLAIN_MODE,
    .notice_prefix = "",
    .go = go_plain,
    .unknown_in_search = REFUSE,
    .fifty_move_rule = false,
    .new_game_forgets = false,
    .takes_announced_options = false,
    .reporter = &PLAIN_UCI_REPORTER,
    .clock_mask = CLOCK_MASK,
    .clock_needs_score = false,
    .clock_starts_at_ponderhit = false,
};

static constexpr ProtocolMode FULL_UCI = {
    .id = FULL_UCI_MODE,
    .notice_prefix = "info string ",
    .go = go_full,
    .unknown_in_search = HOLD,
    .fifty_move_rule = true,
    .new_game_forgets = true,
    .takes_announced_options = true,
    .reporter = &FULL_UCI_REPORTER,
    .clock_mask = FINE_POLL_MASK,
    .clock_needs_score = true,
    .clock_starts_at_ponderhit = true,
};

const ProtocolMode* mode = &PLAIN;

void set_mode(ModeId id) {
    // Switched first, because the next line reads the new record through this pointer.
    mode = id == FULL_UCI_MODE ? &FULL_UCI : &PLAIN;
    set_fifty_move_rule(mode->fifty_move_rule);
    install_search_reporter();
}

int32_t level_depth_limit(int32_t depth) {
    if (!option_value(OPTION_LIMIT_STRENGTH)) return depth;
    const int32_t cap = strength_at(option_value(OPTION_ELO)).depth;
    // A cap of zero or less means none; a cap of 8 turns depth 20 into 8 but leaves 5 alone.
    return cap > 0 && cap < depth ? cap : depth;
}

SearchLimits base_limits() {
    SearchLimits l;
    // The carried depth matters to go_plain alone; go_full overwrites this field from its own
    // request.
    l.depth_limit = level_depth_limit(plain_carry.depth_limit);
    l.clock_mask = mode->clock_mask;
    l.clock_needs_score = mode->clock_needs_score;
    set_option_limits(l);
    // A strength limit looks at few nodes and at several lines to choose from.
    if (option_value(OPTION_LIMIT_STRENGTH)) {
        const StrengthLevel level = strength_at(option_value(OPTION_ELO));
        l.node_limit = level.nodes;
        l.threads = 1;  // so that a level plays the same move each time
        // Only ever raised: 4 lines lift a multipv of 2 to 4 and leave 6 as it is.
        if (level.lines > l.multipv) l.multipv = level.lines;
    }
    return l;
}

}  // namespace vorpent
