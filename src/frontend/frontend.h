// Engine front end: start-up and the command loop, the UCI handshake and
// dispatch, time control and the input poll during a search, the go,
// position and option commands, and the debug console.
#pragma once
#include <cstdint>

#include "board/board.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

constexpr const char* ENGINE_NAME = "Vorpent";
constexpr const char* ENGINE_VERSION = "3.2.7 RZ";
#ifndef VORPENT_AUTHOR
#define VORPENT_AUTHOR "the Vorpent developers"
#endif
constexpr const char* ENGINE_AUTHOR = VORPENT_AUTHOR;

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 2";

// An input line holds the longest "position" line of a game the history can
// take: every move of it, up to five characters behind a blank, after the
// keywords and a FEN. Longer lines are cut.
constexpr int32_t LINE_SIZE = 24 * 1024;
static_assert(LINE_SIZE > 128 + 6 * MAX_GAME_PLY, "a line must hold the longest game");
constexpr int32_t WORD_SIZE = 64;  // command words longer than this match nothing

// Deeper iterations would outgrow the 16-bit depth of the hash entries and
// the ply limit of the search long before they could finish; and a root
// without legal moves runs every iteration at once, so a huge limit would
// spin without ever looking at the clock.
constexpr int32_t MAX_DEPTH_LIMIT = 50;

// Accepted perft depths: the deepest line must fit the ply stack.
constexpr int32_t PERFT_MAX_DEPTH = 20;

// ---- State ------------------------------------------------------------------

extern char line_buffer[LINE_SIZE];
extern int32_t line_was_cut;  // the line in line_buffer was longer than the buffer

// Time control: filled by "go", turned into a stop time by allocate_time.
extern int32_t moves_to_go;
extern int32_t time_left;

// The "Move Overhead" option: milliseconds a full-UCI time plan keeps back
// for the GUI's and the operating system's lag.
constexpr int32_t MOVE_OVERHEAD_DEFAULT = 10, MOVE_OVERHEAD_MAX = 5000;
extern int32_t move_overhead;

// ---- Prototypes -------------------------------------------------------------

// Start-up and the command loop.
void set_defaults();
void engine_init();
[[noreturn]] void command_loop();
// One command: the oldest one held during a search, else the next input line.
void command_step();
void read_line();
void dispatch_command(char* line);

// Full UCI: the switch, and the commands that arrive during a search without
// being for it, held in order until the search has answered.
void set_full_uci_mode(bool on);
void hold_command();          // the line in line_buffer
bool take_held_command();     // into line_buffer; false when none is held
int32_t held_commands();      // how many are held
void drop_held_commands();
int32_t full_uci_think_command();

// Every way out of the program passes here; a test build may replace it.
[[noreturn]] void engine_exit(int32_t status);
// The table could not be allocated: the message, then exit status 1.
[[noreturn]] void hash_allocation_failed();

// Input: a line reader over a descriptor, with its own buffer so that a poll
// sees lines that arrived together with an earlier one.
void set_input_fd(int fd);
int32_t input_waiting();
// The platform's side of the reader (input_posix.cpp, or the browser build's
// own): the bytes that have arrived, at most size of them, waiting for some
// when none have (0 or less at the end of the input); and whether any have
// arrived, without waiting.
int32_t read_input(int fd, char* buffer, int32_t size);
bool input_arrived(int fd);

// Time control and the commands accepted during a search.
void allocate_time();
int32_t think_command();

// The full-UCI time plan of one move, in milliseconds from the start of the
// engine's clock: the search stops at hard_ms, and no iteration starts after
// soft_ms; -1 where there is no such stop.
struct TimePlan {
    int32_t hard_ms = -1;
    int32_t soft_ms = -1;
};
// From the mover's clock (-1 when not given), increment, moves to the next
// control (0 when not given), a fixed move time (-1 for none) and the lag
// to allow for.
TimePlan plan_time(int32_t clock, int32_t increment, int32_t moves_left, int32_t move_time, int32_t overhead);
// Applies a plan from now, at "go"; restart_time_plan applies it again from
// the "ponderhit" that starts the engine's own clock.
void start_time_plan(const TimePlan& plan);
void restart_time_plan();

// Commands.
void go_command(char* args);
void go_full_command(char* args);
// The first legal root move "go" may play, in generation order; 0 for none.
Move first_legal_move();
void position_command(char* args);
Move text_to_move(const char* text);
Move parse_move_text(const char* text);  // squares and promotion bits, or 0
void setoption_command(char* args);
void console_command(const char* word, char* args);
void perft_command(const char* args);
void divide_command(const char* args);
void print_lists();

// The line printed instead of acting on a board the engine cannot play on;
// returns 1 when it was printed.
int32_t refuse_unplayable();

// Parsing helpers shared by the commands.
inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
int32_t read_int(const char* text);  // blanks, sign, digits; no digits reads 0
// The strict reading of a value that must be a number from low to high: the
// whole text is a sign and digits, or it is NOT_A_NUMBER. *value is set
// whenever the text is a number.
enum NumberRead { NUMBER_OK, NOT_A_NUMBER, BELOW_RANGE, ABOVE_RANGE };
NumberRead read_number(const char* text, int64_t low, int64_t high, int64_t* value);
// Runs of blanks and tabs become one blank, and carriage returns at the end
// are dropped, in place.
void normalize_blanks(char* text);
bool starts_with_nocase(const char* text, const char* word);
bool equals_nocase(const char* text, const char* word);  // the whole text is the word

}  // namespace vorpent
