// The line reader. It keeps its own buffer over the input descriptor, so a
// poll during a search also sees lines that arrived in the same write as an
// earlier one.
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>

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
        ssize_t n;
        do n = read(input_fd, input_buffer, sizeof input_buffer);
        while (n < 0 && errno == EINTR);
        if (n <= 0) engine_exit(1);
        input_pos = 0;
        input_len = static_cast<int32_t>(n);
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
    if (input_pos < input_len) return 1;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(input_fd, &set);
    timeval zero{0, 0};
    return select(input_fd + 1, &set, nullptr, nullptr, &zero) > 0 ? 1 : 0;
}

}  // namespace vorpent
