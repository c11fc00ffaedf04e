// The command table, and the two ways a line reaches it: the command loop
// between searches, and the poll of the input during one.
#include "frontend/commands.h"

#include <cstdio>
#include <cstring>

#include "search/clock.h"
#include "search/limits.h"
#include "search/poll.h"
#include "search/threads.h"

namespace vorpent {

// During a search: a plain-mode search takes "stop", "ponderhit" and "quit"
// wherever a line starts with them and refuses everything else; a full-UCI
// search answers "isready", takes "debug" and holds every other command.
static constexpr SearchRule REFUSED = {REFUSE, WHOLE_WORD};
static constexpr std::array<SearchRule, MODES> WAITS = {REFUSED, {HOLD, WHOLE_WORD}};
static constexpr std::array<SearchRule, MODES> ACTS_ON_SEARCH = {{{ACT, LINE_START}, {ACT, WHOLE_WORD}}};
static constexpr std::array<SearchRule, MODES> TAKEN = {REFUSED, {IGNORE, WHOLE_WORD}};

// The UCI commands first, in this order, then the console's; a first word
// that matches none is tried as a move.
static const Command Commands[] = {
    // An empty line, or one of blanks only: nothing.
    {"", UCI_COMMAND, nothing_command, nullptr, TAKEN},
    {"uci", UCI_COMMAND, uci_command, nullptr, WAITS},
    {"isready", UCI_COMMAND, isready_command, nullptr, {{REFUSED, {ANSWER, WHOLE_WORD}}}},
    {"debug", UCI_COMMAND, nothing_command, nullptr, TAKEN},
    {"setoption", UCI_COMMAND, setoption_name_command, nullptr, WAITS},
    {"position", UCI_COMMAND, position_command, nullptr, WAITS},
    {"ucinewgame", UCI_COMMAND, ucinewgame_command, nullptr, WAITS},
    {"go", UCI_COMMAND, go_command, nullptr, WAITS},
    // Outside a search there is nothing to stop or to hit.
    {"stop", UCI_COMMAND, nothing_command, stop_search, ACTS_ON_SEARCH},
    {"ponderhit", UCI_COMMAND, nothing_command, ponderhit_search, ACTS_ON_SEARCH},
    {"quit", UCI_COMMAND, quit_command, quit_search, ACTS_ON_SEARCH},

    {"board", CONSOLE_COMMAND, board_cmd, nullptr, WAITS},
    {"lists", CONSOLE_COMMAND, lists_cmd, nullptr, WAITS},
    {"eval", CONSOLE_COMMAND, eval_cmd, nullptr, WAITS},
    {"hint", CONSOLE_COMMAND, hint_cmd, nullptr, WAITS},
    {"think", CONSOLE_COMMAND, think_cmd, nullptr, WAITS},
    {"bench", CONSOLE_COMMAND, bench_cmd, nullptr, WAITS},
    {"perft", CONSOLE_COMMAND, perft_cmd, nullptr, WAITS},
    {"attacks", CONSOLE_COMMAND, attacks_cmd, nullptr, WAITS},
    {"hung", CONSOLE_COMMAND, hung_cmd, nullptr, WAITS},
    {"moves", CONSOLE_COMMAND, moves_cmd, nullptr, WAITS},
    {"evasions", CONSOLE_COMMAND, evasions_cmd, nullptr, WAITS},
    {"captures", CONSOLE_COMMAND, captures_cmd, nullptr, WAITS},
    {"move", CONSOLE_COMMAND, move_cmd, nullptr, WAITS},
    {"setboard", CONSOLE_COMMAND, setboard_cmd, nullptr, WAITS},
    {"undo", CONSOLE_COMMAND, undo_cmd, nullptr, WAITS},
    {"test", CONSOLE_COMMAND, nothing_command, nullptr, WAITS},
    {"divide", CONSOLE_COMMAND, divide_cmd, nullptr, WAITS},
    {"trace", CONSOLE_COMMAND, trace_cmd, nullptr, WAITS},
};

const Command* find_command(const char* word, CommandKind kind) {
    for (const Command& c : Commands)
        if (c.kind == kind && equals_nocase(word, c.word)) return &c;
    return nullptr;
}

// ---- Between searches ------------------------------------------------------------

void dispatch_command(char* line) {
    char word[WORD_SIZE];
    split_line(line, word);
    if (const Command* c = find_command(word, UCI_COMMAND))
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
    for (const Command& c : Commands) {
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
