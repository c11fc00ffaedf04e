// Start-up, the command loop and the dispatch of the UCI commands; every
// other first word goes to the debug console.
#include <cstdio>
#include <cstring>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/search.h"

namespace vorpent {

void set_defaults() {
    uci_mode = 0;
    depth_limit = 50;
    reset_ply_stack();
    reset_attack_maps();  // "evasions" reads ply 0's before any evaluation has run
    set_full_uci_mode(false);
    set_chess960(false);
    move_overhead = MOVE_OVERHEAD_DEFAULT;
    drop_held_commands();
}

// The order matters: the geometry tables come before anything that reads
// them, and the exchange table before the first evaluation.
void engine_init() {
    set_defaults();
    clear_board();
    if (!init_hash_table()) hash_allocation_failed();
    init_distance_table();
    init_delta_table();
    init_exchange_table();
    set_up_position(START_FEN);
}

void hash_allocation_failed() {
    printf("ERROR: Couldn't allocate memory for hash table\n");
    engine_exit(1);
}

bool starts_with_nocase(const char* text, const char* word) {
    for (; *word; text++, word++) {
        const char a = (*text >= 'A' && *text <= 'Z') ? *text + 32 : *text;
        if (a != *word) return false;
    }
    return true;
}

bool equals_nocase(const char* text, const char* word) {
    return starts_with_nocase(text, word) && text[strlen(word)] == 0;
}

// Splits the line in place: the first word goes to `word` (cut to fit), and
// the text after it, if any, is moved to the start of the line.
static void split_line(char* line, char* word) {
    const char* p = line;
    while (is_blank(*p)) p++;
    int32_t n = 0;
    for (; *p && !is_blank(*p); p++)
        if (n < WORD_SIZE - 1) word[n++] = *p;
    word[n] = 0;
    while (is_blank(*p)) p++;
    if (*p) memmove(line, p, strlen(p) + 1);
}

static void uci_command(char*) {
    uci_mode = 1;
    printf("id name %s %s \n", ENGINE_NAME, ENGINE_VERSION);
    printf("id author %s\n", ENGINE_AUTHOR);
    printf("option name Hash type spin default 8 min 4 max 128\n");
    printf("option name Ponder type check default true\n");
    printf("option name Full UCI type check default false\n");
    printf("option name Move Overhead type spin default %d min 0 max %d\n", MOVE_OVERHEAD_DEFAULT,
           MOVE_OVERHEAD_MAX);
    printf("uciok\n");
}
static void isready_command(char*) { printf("readyok\n"); }
static void ignored_command(char*) {}
static void quit_command(char*) {
    printf("%sBye\n", notice_prefix);
    engine_exit(0);
}
// A new game forgets the last one in full UCI; otherwise it changes nothing.
static void ucinewgame_command(char*) {
    if (full_uci) new_game();
}
static void setoption_dispatch(char* args) {
    char word[WORD_SIZE];
    split_line(args, word);
    if (equals_nocase(word, "name")) setoption_command(args);
}

struct UciCommand {
    const char* word;
    void (*handler)(char* args);
};

// The UCI commands, matched as whole words in any letter case, in this order.
static const UciCommand UciCommands[] = {
    {"uci", uci_command},
    {"isready", isready_command},
    {"debug", ignored_command},
    {"setoption", setoption_dispatch},
    {"position", position_command},
    {"ucinewgame", ucinewgame_command},
    {"go", go_command},
    {"stop", ignored_command},       // nothing to stop outside a search
    {"ponderhit", ignored_command},  // likewise
    {"quit", quit_command},
};

void dispatch_command(char* line) {
    char word[WORD_SIZE];
    split_line(line, word);
    if (word[0] == 0) return;  // an empty line does nothing
    for (const UciCommand& c : UciCommands)
        if (equals_nocase(word, c.word)) {
            c.handler(line);
            return;
        }
    console_command(word, line);
}

void command_step() {
    if (!take_held_command()) read_line();
    dispatch_command(line_buffer);
}

void command_loop() {
    for (;;) command_step();
}

}  // namespace vorpent
