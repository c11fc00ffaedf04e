// The command tables: every command word the engine knows, UCI and console
// alike, with what it does outside a search and the rule it follows when it
// arrives during one, in each protocol mode. A new UCI command is a row of
// commands.cpp's table and its handler; a new console command a row of
// console.cpp's table and its handler beside it.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "frontend/frontend.h"

namespace vorpent {

struct Command {
    const char* word;  // matched in any letter case
    void (*run)(char* args);  // outside a search (and ANSWER during one)
    int32_t (*act)();         // ACT during a search; returns 1 to stop it
    std::array<SearchRule, MODES> during;  // by ModeId
};

// The rules during a search that rows share: a plain-mode search takes
// "stop", "ponderhit" and "quit" wherever a line starts with them and
// refuses everything else; a full-UCI search answers "isready", takes
// "debug" and holds every other command.
inline constexpr SearchRule REFUSED = {REFUSE, WHOLE_WORD};
inline constexpr std::array<SearchRule, MODES> WAITS = {REFUSED, {HOLD, WHOLE_WORD}};
inline constexpr std::array<SearchRule, MODES> ACTS_ON_SEARCH = {{{ACT, LINE_START}, {ACT, WHOLE_WORD}}};
inline constexpr std::array<SearchRule, MODES> TAKEN = {REFUSED, {IGNORE, WHOLE_WORD}};

// The console's rows (console.cpp): a line's first word is tried among them
// after the UCI commands, and a word that matches none as a move.
std::span<const Command> console_commands();
// The row of a whole word in a table; null for none.
const Command* find_command(const char* word, std::span<const Command> table);

// ---- Handlers of the UCI commands ---------------------------------------------
// Each takes the text after the command word, or the whole line when the word
// stood alone.

void nothing_command(char* args);
void uci_command(char* args);
void isready_command(char* args);
void setoption_name_command(char* args);
void ucinewgame_command(char* args);
void quit_command(char* args);
int32_t stop_search();
int32_t ponderhit_search();
int32_t quit_search();

}  // namespace vorpent
