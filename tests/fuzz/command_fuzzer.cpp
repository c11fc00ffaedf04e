// Feeds arbitrary input to the command loop in console mode, line by line,
// through the engine's own line reader (and the commands it holds during a
// search in full UCI). Ways out of the program return here. Searches are
// kept short: every search command is followed by "stop" lines in the input,
// which the in-search poll (made frequent in this build) reads at its first
// checks, perft and divide depths above 2 are skipped, and so are every bench
// after the first of an input and the searches after its sixteenth.
#include <fcntl.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "board/board.h"
#include "frontend/frontend.h"
#include "eval/eval.h"

static jmp_buf exit_point;
static int pipe_in = -1, pipe_out = -1;

namespace vorpent {
void engine_exit(int32_t) { longjmp(exit_point, 1); }
}  // namespace vorpent

using namespace vorpent;

static void write_all(const char* data, size_t n) {
    while (n > 0) {
        const ssize_t w = write(pipe_out, data, n);
        if (w <= 0) return;
        data += w;
        n -= static_cast<size_t>(w);
    }
}

// The first word of a line, lower-cased, into word.
static void first_word(const char* line, char* word, size_t size) {
    while (is_blank(*line)) line++;
    size_t n = 0;
    for (; *line && !is_blank(*line) && n + 1 < size; line++) n++, *word++ = static_cast<char>(*line | 0x20);
    *word = 0;
}

// An input's searches after this many are skipped: the corpus drifts toward
// inputs with dozens of them, each a search of a state that shorter inputs
// reach too, and they took most of the time.
static constexpr int MAX_SEARCHES = 16;

// Skips what would run for seconds; returns the number of "stop" lines the
// search command needs queued ahead of the rest of the input.
static int classify(const char* line, bool* skip, int* benches, int* searches) {
    char word[16];
    first_word(line, word, sizeof word);
    *skip = false;
    if (!strcmp(word, "bench")) {
        // Another bench searches the same ten positions again: repeats took
        // over half the time once the corpus had grown.
        *skip = (*benches)++ > 0;
        return 10;
    }
    if (!strcmp(word, "go") || !strcmp(word, "hint") || !strcmp(word, "think")) {
        *skip = (*searches)++ >= MAX_SEARCHES;
        return 1;
    }
    if (!strcmp(word, "perft") || !strcmp(word, "divide")) {
        const char* p = line;
        while (is_blank(*p)) p++;
        p += strlen(word);
        *skip = read_int(p) > 2;
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Replies go nowhere; the fuzzer looks for crashes and hangs only.
    // Buffered, unlike the engine's: a write call per reply took a tenth of
    // the time, and the replies take the same paths through the engine.
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, 1);
    setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    int fds[2];
    if (pipe(fds) != 0) return 1;
    pipe_in = fds[0];
    pipe_out = fds[1];
    fcntl(pipe_out, F_SETFL, O_NONBLOCK);
    set_input_fd(pipe_in);
    engine_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Room for a line longer than the line buffer, and no more.
    if (size > 32768) return 0;
    // Each input starts from the start-up state.
    set_input_fd(pipe_in);
    set_defaults();
    set_up_position(START_FEN);

    // Input lines with their search bounds: the "stop" lines a search needs
    // come right behind it, so its first poll finds them; behind the line
    // after it when the search's line has a length of 3 modulo 4, so that a
    // command arrives during the search (held for after it in full UCI,
    // refused otherwise) without every search running on to its next poll.
    // Every search line brings its own stops, so none is missing.
    // Within the capacity of the pipe, which is written before it is read.
    static char queued[65536];
    size_t q = 0;
    auto queue_stops = [&](int stops) {
        for (int i = 0; i < stops; i++) memcpy(queued + q, "stop\n", 5), q += 5;
    };
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    int benches = 0, searches = 0, deferred = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && text[end] != '\n') end++;
        char line[LINE_SIZE];
        const size_t n = end - start < LINE_SIZE - 1 ? end - start : LINE_SIZE - 1;
        memcpy(line, text + start, n);
        line[n] = 0;
        bool skip;
        const int stops = classify(line, &skip, &benches, &searches);
        if (!skip && q + (end - start) + 1 + 5 * (stops + deferred) < sizeof queued) {
            memcpy(queued + q, text + start, end - start);
            q += end - start;
            queued[q++] = '\n';
            if (stops > 0 && (n & 3) == 3) {
                queue_stops(deferred);
                deferred = stops;
            } else {
                queue_stops(stops + deferred);
                deferred = 0;
            }
        }
        start = end + 1;
    }
    queue_stops(deferred);
    write_all(queued, q);

    if (setjmp(exit_point) == 0) {
        while (held_commands() > 0 || input_waiting()) command_step();
    }
    // Drop whatever an exit left unread.
    char sink[4096];
    fcntl(pipe_in, F_SETFL, O_NONBLOCK);
    while (read(pipe_in, sink, sizeof sink) > 0) {
    }
    fcntl(pipe_in, F_SETFL, 0);
    return 0;
}
