// Engine front end: start-up and the command loop, the one table of commands
// (UCI and console) with what each does during a search, the protocol's two
// modes, the option table, the go, position and option commands, the time
// budget and plan, the printers of the search's reports, and the debug
// console. Each section below names the files that define what it declares.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "frontend/mode.h"
#include "search/deepen.h"
#include "search/limits.h"
#include "search/report.h"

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

// Accepted perft depths: the deepest line must fit the ply stack.
constexpr int32_t PERFT_MAX_DEPTH = 20;

// ---- State ------------------------------------------------------------------

// input.cpp
extern char line_buffer[LINE_SIZE];
extern int32_t line_was_cut;  // the line in line_buffer was longer than the buffer

// report_printers.cpp
// Set once the GUI has said "uci": the search's reports are protocol lines
// from then on, console rows and statistics before. Changed only through
// set_uci_mode, which installs the matching printers.
extern int32_t uci_mode;
void set_uci_mode(bool on);

// go_plain.cpp
// What the default mode's "go" carries from one search to the next: a depth
// given once limits every later search (and the console's think, hint and
// bench) until another is given, and a "go" without the mover's clock
// searches on the clock left by the last one (less what that search was
// given). Every other word of a "go" is read afresh.
struct PlainCarry {
    int32_t depth_limit = MAX_DEPTH_LIMIT;
    int32_t time_left = 0;
};
extern PlainCarry plain_carry;

// ---- start.cpp: start-up ----------------------------------------------------

void set_defaults();
void engine_init();
// "vorpent bench", as distributed testing runs it: the node signature's
// searches, then "<nodes> nodes <rate> nps"; returns the exit status.
int32_t bench_from_command_line();

// ---- command_line.cpp, release_version.cpp: the command line ----------------

// The release version the archives are named by (cmake/version.cmake writes
// release_version.cpp at every build); not the "id name" text, which stays.
extern const char* const RELEASE_VERSION;
// The words given on the command line, after the program's name (count of
// them at least 1): runs the one word given and returns the exit status.
int32_t command_line(int32_t count, char* const* words);
// The table could not be allocated: the message, then exit status 1.
[[noreturn]] void hash_allocation_failed();

// ---- commands.cpp: the command loop -----------------------------------------

[[noreturn]] void command_loop();
// One command: the oldest one held during a search, else the next input line.
void command_step();
void dispatch_command(char* line);

// The line read during a search or its wait, handled by the command table's
// rule for it in the current mode; returns 1 when it stops the search.
int32_t handle_line_in_search();

// ---- held_commands.cpp: commands kept for after a search --------------------

// The commands held during a full-UCI search, in order, until it has answered.
void hold_command();          // the line in line_buffer
bool take_held_command();     // into line_buffer; false when none is held
int32_t held_commands();      // how many are held
void drop_held_commands();

// ---- exit.cpp: the way out --------------------------------------------------

// Every way out of the program passes here; a test build may replace it.
[[noreturn]] void engine_exit(int32_t status);

// ---- input.cpp, input_posix.cpp: the line reader ----------------------------

// Input: a line reader over a descriptor, with its own buffer so that a poll
// sees lines that arrived together with an earlier one. NO_INPUT: searches
// find nothing waiting (the command line's bench reads no commands).
constexpr int NO_INPUT = -1;
void read_line();
void set_input_fd(int fd);
int32_t input_waiting();
// The platform's side of the reader (input_posix.cpp, or the browser build's
// own): the bytes that have arrived, at most size of them, waiting for some
// when none have (0 or less at the end of the input); and whether any have
// arrived, without waiting.
int32_t read_input(int fd, char* buffer, int32_t size);
bool input_arrived(int fd);

// ---- time_budget.cpp, time_plan.cpp: the clocks -----------------------------

// The default mode's time budget: a share of the carried clock, by the game
// ply or the moves to the next control, as the limits' plan and stop time;
// the carried clock keeps the rest.
void allocate_time(int32_t moves_to_go);

// The full-UCI time plan of one move, in milliseconds from the start of the
// engine's clock, from the mover's clock (-1 when not given), increment,
// moves to the next control (0 when not given), a fixed move time (-1 for
// none) and the lag to allow for.
TimePlan plan_time(int32_t clock, int32_t increment, int32_t moves_left, int32_t move_time, int32_t overhead);

// ---- mode.cpp: the protocol modes -------------------------------------------

// The limits every search of the current mode starts from: no limit but the
// carried depth, with the mode's clock rules.
SearchLimits base_limits();
// A depth limit as the strength level, when it is on, cuts it down.
int32_t level_depth_limit(int32_t depth);

// ---- go.cpp, go_plain.cpp, go_full.cpp: "go" --------------------------------

void go_command(char* args);
void go_plain(char* args);
void go_full(char* args);
// Waits while the search is infinite or pondering, handling the input.
void wait_for_stop_or_ponderhit();
// The search's line, or the strength limit's choice when it is on, as the
// line to play.
void choose_move_to_play(RootLine& line);

// ---- position.cpp: "position" and move text ---------------------------------

void position_command(char* args);
// Sets up a FEN, saying so when it has an error (the board is sound either way).
void set_up(const char* fen);
Move text_to_move(const char* text);
Move parse_move_text(const char* text);  // squares and promotion bits, or 0
// The line printed instead of acting on a board the engine cannot play on
// ("go", "position" and the console's commands); returns 1 when it was printed.
int32_t refuse_unplayable();

// ---- options.cpp: the option table ------------------------------------------

void setoption_command(char* args);
// Every "option" line of the "uci" answer.
void print_option_lines();

// The options the front end reads by name. An option the search reads sets a
// limit of every search instead (its row names the SearchLimits field, which
// base_limits fills), and one that only acts does so on a change.
enum OptionId : int32_t {
    OPTION_MOVE_OVERHEAD,
    OPTION_MULTIPV,
    OPTION_LIMIT_STRENGTH,
    OPTION_ELO,
    OPTION_SHOW_WDL,
    OPTION_IDS,
    OPTION_UNNAMED = OPTION_IDS  // a row the front end does not read by name
};
// The value an option was last set to (its default at start-up).
int32_t option_value(OptionId id);
void reset_options();
// Sets each field of SearchLimits that an option fills to the option's value.
void set_option_limits(SearchLimits& l);

// ---- console.cpp, perft_command.cpp: the debug console ----------------------

void console_command(const char* word, char* args);
void perft_command(const char* args);
void divide_command(const char* args);
void print_lists();


// ---- report_printers.cpp: the printers of the search's reports --------------

// The printers the front end installs for the search's reports: console
// rows until "uci", then the current mode's protocol lines.
void install_search_reporter();
extern const SearchReporter PLAIN_UCI_REPORTER, FULL_UCI_REPORTER;

// ---- text.cpp: reading command text -----------------------------------------

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
// The only separator left once normalize_blanks has run.
inline bool is_space(char c) { return c == ' '; }
const char* skip_blanks(const char* text);
// Runs of blanks and tabs become one blank, and carriage returns at the end
// are dropped, in place.
void normalize_blanks(char* text);

// A word: a run of characters between separators, not ended in the text.
struct Word {
    const char* text;
    int32_t length;  // 0 at the end of the text
};
// The next word at the cursor; the cursor moves past it and the separators
// after it. Command words are separated by any blank; the arguments of "go",
// once normalized, by the blank alone.
Word next_word(const char*& cursor, bool (*separates)(char) = is_blank);
// The same in a text that may be cut up: the word is ended in place and
// returned, null at the end of the text.
char* take_word(char*& cursor);
// The word as a string, cut to fit size bytes.
void copy_word(Word w, char* out, int32_t size);
// Splits a line in place: its first word goes to `word` (cut to WORD_SIZE),
// and the text after it, if any, is moved to the start of the line; with
// nothing after the word the line stays whole.
void split_line(char* line, char* word);
// Letters compared in any case.
char to_lower(char c);
bool starts_with_nocase(const char* text, const char* word);
bool equals_nocase(const char* text, const char* word);  // the whole text is the word

// The one number reader: an optional sign and decimal digits, saturating
// (and saying so) beyond 63 bits. end is behind the digits (text when there
// are none).
struct NumberText {
    int64_t value;
    bool digits;
    bool saturated;  // the digits went beyond INT64_MAX, which value holds (signed)
    const char* end;
};
NumberText scan_number(const char* text);
// Lenient: blanks, sign, digits; no digits reads 0; saturates at 32 bits.
int32_t read_int(const char* text);
// Strict: the whole text is a sign and digits, or it is NOT_A_NUMBER;
// *value is set whenever the text is a number.
enum NumberRead { NUMBER_OK, NOT_A_NUMBER, BELOW_RANGE, ABOVE_RANGE };
NumberRead read_number(const char* text, int64_t low, int64_t high, int64_t* value);

}  // namespace vorpent
