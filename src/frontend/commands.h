// The command table: every command word the engine knows, UCI and console
// alike, with what it does outside a search and the rule it follows when it
// arrives during one, in each protocol mode. A new command is one row here
// and its handler.
#pragma once
#include <array>
#include <cstdint>

#include "frontend/frontend.h"

namespace vorpent {

enum CommandKind : uint8_t { UCI_COMMAND, CONSOLE_COMMAND };

struct Command {
    const char* word;  // matched in any letter case
    CommandKind kind;
    void (*run)(char* args);  // outside a search (and ANSWER during one)
    int32_t (*act)();         // ACT during a search; returns 1 to stop it
    std::array<SearchRule, MODES> during;  // by ModeId
};

// The row of a whole word among the commands of one kind; null for none.
const Command* find_command(const char* word, CommandKind kind);

// ---- Handlers ----------------------------------------------------------------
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

void board_cmd(char* args);
void lists_cmd(char* args);
void eval_cmd(char* args);
void hint_cmd(char* args);
void think_cmd(char* args);
void bench_cmd(char* args);
void perft_cmd(char* args);
void attacks_cmd(char* args);
void hung_cmd(char* args);
void moves_cmd(char* args);
void evasions_cmd(char* args);
void captures_cmd(char* args);
void move_cmd(char* args);
void setboard_cmd(char* args);
void undo_cmd(char* args);
void divide_cmd(char* args);
void trace_cmd(char* args);

}  // namespace vorpent
