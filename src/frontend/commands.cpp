// The table of the UCI commands, and the two ways a line reaches the tables:
// the command loop between searches, and the poll of the input during one.
#include "frontend/commands.h"

#include <cstdio>
#include <cstring>

#include "search/clock.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/threads.h"

namespace vorpent {

// The UCI commands, in this order; the console's follow them.
static constexpr Command Commands[] = {
    // An empty line, or one of blanks only: nothing.
    {"", nothing_command, nullptr, TAKEN},
    {"uci", uci_command, nullptr, WAITS},
    {"isready", isready_command, nullptr, {{REFUSED, {ANSWER, WHOLE_WORD}}}},
    {"debug", nothing_command, nullptr, TAKEN},
    {"setoption", setoption_name_command, nullptr, WAITS},
    {"position", position_command, nullptr, WAITS},
    {"ucinewgame", ucinewgame_command, nullptr, WAITS},
    {"go", go_command, nullptr, WAITS},
    // Outside a search there is nothing to stop or to hit.
    {"stop", nothing_command, stop_search, ACTS_ON_SEARCH},
    {"ponderhit", nothing_command, ponderhit_search, ACTS_ON_SEARCH},
    {"quit", quit_command, quit_search, ACTS_ON_SEARCH},
};

const Command* find_command(const char* word, std::span<const Command> table) {
    for (const Command& c : table)
        if (equals_nocase(word, c.word)) return &c;
    return nullptr;
}

// ---- Between searches ------------------------------------------------------------

void dispatch_command(char* line) {
    char word[WORD_SIZE];
    split_line(line, word);
    if (const Command* c = find_command(word, Commands))
        c->run(line);
    else
        console_command(word, line);
}

void command_step() {
    // The answer does not wait for helpers beyond the cores; a command waits
    // for them before it changes what they read.
    settle_helpers();
    if (!take_held_command()) read_line();
    dispatch_command(line_buffer);
}

void command_loop() {
    for (;;) command_step();
}

// ---- During a search ---------------------------------------------------------------

// The row a line read during a search falls under in the current mode.
static const Command* match_in_search(const char* line) {
    char word[WORD_SIZE];
    const char* p = line;
    copy_word(next_word(p), word, WORD_SIZE);
    for (const std::span<const Command> table : {std::span<const Command>(Commands), console_commands()})
        for (const Command& c : table) {
            const bool matched = c.during[mode->id].match == LINE_START ? starts_with_nocase(line, c.word)
                                                                          : equals_nocase(word, c.word);
            if (matched) return &c;
        }
    return nullptr;
}

int32_t handle_line_in_search() {
    read_line();
    const Command* c = match_in_search(line_buffer);
    switch (c ? c->during[mode->id].action : mode->unknown_in_search) {
        case ACT:
            return c->act();
        case ANSWER:
            c->run(line_buffer);
            return 0;
        case HOLD:
            hold_command();
            return 0;
        case IGNORE:
            return 0;
        case REFUSE:
            printf("Unexpected command: %s\n", line_buffer);
            return 0;
    }
    return 0;
}

int32_t poll_commands() { return input_waiting() && handle_line_in_search() ? 1 : 0; }

int32_t stop_search() {
    limits.go_flags &= ~(GO_PONDER | GO_INFINITE);
    return 1;
}

int32_t ponderhit_search() {
    // In full UCI the engine's own clock starts now, not at the "go" that
    // began the ponder search on the opponent's time.
    if (mode->clock_starts_at_ponderhit && (limits.go_flags & GO_PONDER)) limits.start_clock(clock_ms());
    limits.go_flags &= ~GO_PONDER;
    return 0;
}

int32_t quit_search() {
    end_search_threads();
    printf("%sQuitting during think, bye\n", mode->notice_prefix);
    engine_exit(0);
}

}  // namespace vorpent
