// Input during a full-UCI search: "isready" is answered at once, "stop",
// "ponderhit" and "quit" act on the search, and every other command waits
// here, in order, until the search has printed its best move.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "search/search.h"

namespace vorpent {

// Room for four of the longest lines: a GUI that sends more than a new
// position and a "go" while the engine thinks is rare, and nothing is lost
// unless this fills.
static constexpr int32_t HELD_BYTES = 4 * LINE_SIZE;

// Each held line is its cut flag as one byte, its text and a zero byte.
static char Held[HELD_BYTES];
static int32_t held_used, held_count;

int32_t held_commands() { return held_count; }

void drop_held_commands() { held_used = held_count = 0; }

void hold_command() {
    const int32_t length = static_cast<int32_t>(strlen(line_buffer));
    if (held_used + length + 2 > HELD_BYTES) {
        printf("%stoo many commands during the search, dropped: %.64s\n", notice_prefix, line_buffer);
        return;
    }
    Held[held_used] = static_cast<char>(line_was_cut);
    memcpy(Held + held_used + 1, line_buffer, static_cast<size_t>(length) + 1);
    held_used += length + 2;
    held_count++;
}

bool take_held_command() {
    if (held_count == 0) return false;
    const int32_t length = static_cast<int32_t>(strlen(Held + 1));
    line_was_cut = Held[0];
    memcpy(line_buffer, Held + 1, static_cast<size_t>(length) + 1);
    const int32_t taken = length + 2;
    memmove(Held, Held + taken, static_cast<size_t>(held_used - taken));
    held_used -= taken;
    held_count--;
    return true;
}

// The first word of a line, lower-cased and cut to fit.
static void first_word(const char* line, char* word) {
    while (is_blank(*line)) line++;
    int32_t n = 0;
    for (; *line && !is_blank(*line); line++)
        if (n < WORD_SIZE - 1) word[n++] = (*line >= 'A' && *line <= 'Z') ? static_cast<char>(*line + 32) : *line;
    word[n] = 0;
}

// The full-UCI handler of a line read during a search or its wait; returns
// 1 when it stops the search.
int32_t full_uci_think_command() {
    char word[WORD_SIZE];
    first_word(line_buffer, word);
    if (strcmp(word, "stop") == 0) {
        go_flags &= ~(GO_PONDER | GO_INFINITE);
        return 1;
    }
    if (strcmp(word, "ponderhit") == 0) {
        // The engine's own clock starts now, not at the "go" that began the
        // ponder search on the opponent's time.
        if (go_flags & GO_PONDER) restart_time_plan();
        go_flags &= ~GO_PONDER;
        return 0;
    }
    if (strcmp(word, "quit") == 0) {
        printf("%sQuitting during think, bye\n", notice_prefix);
        engine_exit(0);
    }
    if (strcmp(word, "isready") == 0)
        printf("readyok\n");
    else if (word[0] != 0 && strcmp(word, "debug") != 0)
        hold_command();
    return 0;
}

}  // namespace vorpent
