// Drives the real engine binary as a child process: bytes in on its standard
// input, bytes out of its standard output, exit status at the end. Every wait
// has a deadline; a child that outlives it is killed and reported.
#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vorpent::protocol {

// Generous enough for sanitizer builds; a healthy run takes milliseconds.
constexpr int DEFAULT_TIMEOUT_MS = 10000;

constexpr std::string_view BANNER = "\n\t Vorpent 3.2.7 RZ \n\n";

// The most threads the engine under test announces: 256 natively, 1 for the
// browser build, whose wrapper says so in VORPENT_MAX_THREADS.
std::string max_threads_text();
// The whole answer to "uci".
const std::string& uci_answer();

struct EngineOptions {
    uint64_t address_space_limit = 0;  // RLIMIT_AS of the child in bytes, 0 for none
    std::vector<std::string> arguments = {};  // the command line after the program's name
    const char* binary = nullptr;             // the program to start instead of engine_binary()
};

struct EngineResult {
    std::string out;         // all of standard output
    std::string err;         // standard error: empty unless a crash or a sanitizer speaks
    int status = -1;         // exit status, -1 when ended by a signal
    int signal = 0;          // the signal that ended the child, if any
    bool timed_out = false;  // the child had to be killed
};

class Engine {
public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& output() const { return out_; }

    // Writes text to the engine's input, reading its output meanwhile so that
    // neither side can block the other. False if the input could not take it.
    bool send(std::string_view text, int timeout_ms = DEFAULT_TIMEOUT_MS);

    // Reads until text appears in the output behind the end of the previous
    // match. False on timeout or when the engine closed its output first.
    bool wait_for(std::string_view text, int timeout_ms = DEFAULT_TIMEOUT_MS);

    // Closes the engine's input, collects the rest of its output and waits for
    // it to exit; kills it when the deadline passes.
    EngineResult finish(int timeout_ms = DEFAULT_TIMEOUT_MS);

private:
    // Moves data between the pipes until the deadline; returns false when
    // nothing can happen any more (all pipes closed or the deadline passed).
    bool pump(int64_t deadline_ms, std::string_view* pending_input);
    void close_input();
    void reap(int64_t deadline_ms, EngineResult& result);

    pid_t pid_ = -1;
    int in_fd_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    std::string out_;
    std::string err_;
    size_t mark_ = 0;
    bool finished_ = false;
};

// The engine to drive: the build's own, unless the environment's
// VORPENT_BINARY names another (such as a script that runs the WebAssembly
// build under Node).
const char* engine_binary();

// Milliseconds of a steady clock.
int64_t now_ms();

// One row of a table of cases: what goes in, what must come out.
struct Exchange {
    std::string input;
    std::string output;
};
inline void PrintTo(const Exchange& e, std::ostream* os) { *os << ::testing::PrintToString(e.input); }

// Starts the engine, writes the whole input, closes it and waits for the end.
EngineResult run_engine(std::string_view input, const EngineOptions& options = {},
                        int timeout_ms = DEFAULT_TIMEOUT_MS);

// The output behind the start-up banner; a missing banner is marked so that
// any comparison with it fails visibly.
std::string strip_banner(std::string_view out);

// The child ended by itself with this status and wrote nothing to stderr.
::testing::AssertionResult exited_with(const EngineResult& result, int status);

// Matches text against a pattern in which "%d" stands for an integer, "%_" for
// any run of blanks, "%m" for a move in coordinate text, "%M" for any number of
// moves each followed by a blank, "%*" for any text and "%%" for a percent sign.
bool matches(std::string_view text, std::string_view pattern);

// Runs a console session that ends at end of input and returns its output
// without the banner; a wrong exit is reported as a failure of the caller.
std::string reply(std::string_view input);

// The engine itself, in a console of its own, judges a line of moves after
// the text of a "position" command: "position" refuses a move that is not
// pseudo-legal, and "eval" a board whose side not to move is in check.
::testing::AssertionResult playable(const std::string& position, const std::string& moves);

// The blank-separated words of a line.
std::vector<std::string> words(const std::string& text);

}  // namespace vorpent::protocol
