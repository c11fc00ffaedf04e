// The hold of the commands that arrive during a full-UCI search without being
// for it: they wait here, in order, until the search has printed its best
// move, and the command loop takes them before reading input again.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"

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
        printf("%stoo many commands during the search, dropped: %.64s\n", mode->notice_prefix, line_buffer);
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

}  // namespace vorpent
