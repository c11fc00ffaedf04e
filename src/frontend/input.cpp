// The line reader. It keeps its own buffer over the input descriptor, so a
// poll during a search also sees lines that arrived in the same write as an
// earlier one.
#include "frontend/frontend.h"

namespace vorpent {

char line_buffer[LINE_SIZE];
int32_t line_was_cut;

static int input_fd = 0;
static char input_buffer[4096];
static int32_t input_pos, input_len;

void set_input_fd(int fd) {
    input_fd = fd;
    input_pos = input_len = 0;
}

// Next input byte; end of input ends the program.
static char next_char() {
    if (input_pos == input_len) {
        const int32_t n = read_input(input_fd, input_buffer, sizeof input_buffer);
        if (n <= 0) engine_exit(1);
        input_pos = 0;
        input_len = n;
    }
    return input_buffer[input_pos++];
}

void read_line() {
    int32_t n = 0;
    line_was_cut = 0;
    for (char c = next_char(); c != '\n'; c = next_char()) {
        if (n < LINE_SIZE - 1)
            line_buffer[n++] = c;
        else
            line_was_cut = 1;  // the rest of a long line is dropped
    }
    line_buffer[n] = 0;
}

int32_t input_waiting() {
    if (input_fd == NO_INPUT) return 0;
    return input_pos < input_len || input_arrived(input_fd) ? 1 : 0;
}

}  // namespace vorpent
