/*
 * Runs a program as a child process with its three standard streams on pipes, and adds helpers
 * that compare its output with what a test expects. The constructor forks and execs. After that,
 * send, wait_for and finish go through pump, which does one poll round, appends what arrives to
 * out_ and err_ and trims the input still to be written. A descriptor of -1 means closed
 * throughout, and a pid_ that is not positive means the child never started. finish closes the
 * input, pumps until the output ends or time runs out, then reaps the child; run_engine and reply
 * wrap that whole sequence for one-shot sessions.
 */
#include "protocol/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace vorpent::protocol {

const char* engine_binary() {
    const char* binary = getenv("VORPENT_BINARY");
    // An empty variable counts as unset, so the compiled-in path is used.
    return binary == nullptr || *binary == 0 ? VORPENT_BINARY : binary;
}

// Deadlines are absolute values of this clock; being monotonic, it does not jump when the wall
// clock is set. 2 s and 345678901 ns give 2345.
int64_t now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Takes the descriptor by reference and resets it to -1, so a second call does nothing and pump
// leaves the pipe out of its poll set.
static void close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Reads what is there; closes the descriptor at end of file.
static void drain(int& fd, std::string& into) {
    char chunk[65536];
    // Reads until the pipe is empty, which relies on O_NONBLOCK: on a blocking descriptor the read
    // after the last byte would hang while the child stays alive.
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            into.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        close_fd(fd);
        return;
    }
}

Engine::Engine(const EngineOptions& options) {
    // A child that exits before reading all its input must not kill us.
    signal(SIGPIPE, SIG_IGN);

    int in[2], out[2], err[2];
    // An early return leaves pid_ at -1, so started() reports false. O_CLOEXEC keeps the original
    // pipe ends out of the exec'd program; the copies dup2 makes do not carry the flag and survive
    // as 0, 1 and 2.
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]);
        return;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        return;
    }
    // Built before the fork: the child may only make async-signal-safe calls.
    char name[] = "vorpent";
    std::vector<char*> argv{name};
    // execv wants non-const pointers. They borrow from options, whose strings stay in place until
    // the exec.
    for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const char* binary = options.binary ? options.binary : engine_binary();

    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls from here to exec.
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // Set between fork and exec, so the limit binds the child alone and carries over into the
        // new program.
        if (options.address_space_limit != 0) {
            rlimit limit{options.address_space_limit, options.address_space_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
        execv(binary, argv.data());
        static constexpr char msg[] = "exec of the engine binary failed\n";
        (void)!write(2, msg, sizeof msg - 1);
        // _exit skips the atexit handlers and stdio flushing inherited from the test process. The
        // caller then sees status 127 with the message on standard error.
        _exit(127);
    }
    // The parent must drop its copies of the child's ends: while it held out[1] or err[1], reading
    // would never reach end of file.
    close(in[0]), close(out[1]), close(err[1]);
    in_fd_ = in[1], out_fd_ = out[0], err_fd_ = err[0];
    if (pid_ < 0) {
        close_fd(in_fd_), close_fd(out_fd_), close_fd(err_fd_);
        return;
    }
    fcntl(in_fd_, F_SETFL, O_NONBLOCK);
    fcntl(out_fd_, F_SETFL, O_NONBLOCK);
    fcntl(err_fd_, F_SETFL, O_NONBLOCK);
}

Engine::~Engine() {
    // finished_ guards against signalling a pid that finish has already reaped and the system may
    // have reused.
    if (pid_ > 0 && !finished_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close_fd(in_fd_), close_fd(out_fd_), close_fd(err_fd_);
}

// One round: poll the open pipes, then serve those that are ready. True means only that the caller
// may try again, not that data moved; pending_input shrinks by what was written. Callers loop and
// check their own condition.
bool Engine::pump(int64_t deadline_ms, std::string_view* pending_input) {
    pollfd fds[3];
    int count = 0;
    const bool writing = pending_input && !pending_input->empty() && in_fd_ >= 0;
    if (out_fd_ >= 0) fds[count++] = {out_fd_, POLLIN, 0};
    if (err_fd_ >= 0) fds[count++] = {err_fd_, POLLIN, 0};
    if (writing) fds[count++] = {in_fd_, POLLOUT, 0};
    if (count == 0) return false;
    const int64_t left = deadline_ms - now_ms();
    if (left <= 0) return false;
    const int ready = poll(fds, static_cast<nfds_t>(count), static_cast<int>(left));
    // An interrupted poll falls through: the loop below is skipped for a negative ready, and the
    // caller's next round recomputes the time left.
    if (ready < 0 && errno != EINTR) return false;
    for (int i = 0; i < count && ready > 0; ++i) {
        // Testing for any event, not just POLLIN, lets a bare hang-up reach drain, which then sees
        // end of file and closes the descriptor. Otherwise poll would keep returning at once.
        if (fds[i].revents == 0) continue;
        if (fds[i].fd == out_fd_) {
            drain(out_fd_, out_);
        } else if (fds[i].fd == err_fd_) {
            drain(err_fd_, err_);
        } else {
            const ssize_t n = write(in_fd_, pending_input->data(), pending_input->size());
            if (n > 0) {
                pending_input->remove_prefix(static_cast<size_t>(n));
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                close_fd(in_fd_);  // the engine closed its input: no one will read the rest
            }
        }
    }
    return true;
}

// With VORPENT_RECORD_INPUTS naming a folder, every engine's input is also
// written there, a file per engine, so that tools/replay_outputs.py can run
// the tests' inputs through two builds and compare what they print.
static void record_input(pid_t pid, std::string_view text) {
    const char* folder = getenv("VORPENT_RECORD_INPUTS");
    if (!folder || pid <= 0) return;
    const std::string path = std::string(folder) + "/" + std::to_string(getpid()) + "-" + std::to_string(pid);
    // Append mode, because send may be called several times for one engine and its texts must end
    // up in the same file in order.
    if (FILE* f = fopen(path.c_str(), "a")) {
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
}

bool Engine::send(std::string_view text, int timeout_ms) {
    record_input(pid_, text);
    const int64_t deadline = now_ms() + timeout_ms;
    while (!text.empty()) {
        // The in_fd_ test is needed because pump can still return true for output alone after the
        // input has closed, with text never getting shorter.
        if (in_fd_ < 0 || !pump(deadline, &text)) return false;
    }
    return true;
}

bool Engine::wait_for(std::string_view text, int timeout_ms) {
    const int64_t deadline = now_ms() + timeout_ms;
    for (;;) {
        // Searches before pumping, so output collected by an earlier send or wait_for can match
        // without any read. With "readyok\n" in out_ and mark_ at 0, waiting for "readyok" moves
        // mark_ to 7, and the next search starts at the newline.
        const size_t at = out_.find(text, mark_);
        if (at != std::string::npos) {
            mark_ = at + text.size();
            return true;
        }
        if (out_fd_ < 0 || !pump(deadline, nullptr)) return false;
    }
}

void Engine::close_input() { close_fd(in_fd_); }

void Engine::reap(int64_t deadline_ms, EngineResult& result) {
    int wstatus = 0;
    for (;;) {
        const pid_t done = waitpid(pid_, &wstatus, WNOHANG);
        if (done == pid_) break;
        if (done < 0 && errno != EINTR) return;
        // Checked after waitpid, so a child that has already exited by the deadline keeps its real
        // status and is not marked as timed out.
        if (now_ms() >= deadline_ms) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &wstatus, 0);
            result.timed_out = true;
            break;
        }
        usleep(1000);
    }
    // A child ended by a signal leaves status at -1; one killed above has both timed_out and
    // SIGKILL in signal.
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
}

EngineResult Engine::finish(int timeout_ms) {
    EngineResult result;
    if (!started() || finished_) {
        result.err = "engine not running";
        return result;
    }
    const int64_t deadline = now_ms() + timeout_ms;
    close_input();
    // Ends when both output pipes are closed or the deadline passes. A child may close its output
    // and keep running, so reap still has to wait, against the same deadline.
    while (pump(deadline, nullptr)) {
    }
    reap(deadline, result);
    finished_ = true;
    // Whatever the child wrote just before it was killed.
    if (out_fd_ >= 0) drain(out_fd_, out_);
    if (err_fd_ >= 0) drain(err_fd_, err_);
    result.out = out_;
    result.err = err_;
    return result;
}

// send and finish each get the full timeout_ms, so with the default of 10000 a run can take about
// 20 seconds.
EngineResult run_engine(std::string_view input, const EngineOptions& options, int timeout_ms) {
    Engine engine(options);
    if (!engine.started()) {
        EngineResult failed;
        failed.err = "could not start the engine";
        return failed;
    }
    // A short write is no error here: the engine may well quit halfway.
    engine.send(input, timeout_ms);
    return engine.finish(timeout_ms);
}

std::string strip_banner(std::string_view out) {
    // substr clamps to the text's length, so output shorter than the banner simply compares
    // unequal.
    if (out.substr(0, BANNER.size()) != BANNER) return "<no banner>" + std::string(out);
    return std::string(out.substr(BANNER.size()));
}

::testing::AssertionResult exited_with(const EngineResult& result, int status) {
    // Tested before the signal, since a timed-out child also carries SIGKILL and would otherwise
    // be reported as a plain signal death.
    if (result.timed_out) return ::testing::AssertionFailure() << "engine killed after the time-out";
    if (result.signal != 0) return ::testing::AssertionFailure() << "engine ended by signal " << result.signal;
    if (result.status != status)
        return ::testing::AssertionFailure() << "exit status " << result.status << ", wanted " << status;
    if (!result.err.empty()) return ::testing::AssertionFailure() << "standard error:\n" << result.err;
    return ::testing::AssertionSuccess();
}

// Length of the move text at the start of text, 0 if there is none.
static size_t move_length(std::string_view text) {
    // Checks squares only, not legality: "e2e4 " gives 4, "e7e8q" gives 5, "e9e4" gives 0.
    if (text.size() < 4) return 0;
    for (size_t i = 0; i < 4; i += 2) {
        if (text[i] < 'a' || text[i] > 'h' || text[i + 1] < '1' || text[i + 1] > '8') return 0;
    }
    if (text.size() > 4 && std::string_view("qrbn").find(text[4]) != std::string_view::npos) return 5;
    return 4;
}

// Consumes one pattern item and recurses on the rest. The match is anchored at both ends: an
// exhausted pattern needs exhausted text.
bool matches(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return text.empty();
    // A lone percent sign at the end of the pattern is taken literally, like "%%".
    if (pattern[0] != '%' || pattern.size() < 2 || pattern[1] == '%') {
        const size_t skip = pattern[0] == '%' ? 2 : 1;
        return !text.empty() && text[0] == pattern[0] && matches(text.substr(1), pattern.substr(skip));
    }
    const std::string_view rest = pattern.substr(2);
    size_t at = 0;
    switch (pattern[1]) {
        // Takes all the digits and never gives any back, so "%d5" does not match "15".
        case 'd': {
            if (at < text.size() && text[at] == '-') ++at;
            const size_t digits = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            return at > digits && matches(text.substr(at), rest);
        }
        case '_':
            while (at < text.size() && text[at] == ' ') ++at;
            return matches(text.substr(at), rest);
        case 'm': {
            const size_t n = move_length(text);
            return n != 0 && matches(text.substr(n), rest);
        }
        case 'M':
            // Tries the rest after zero moves, then after one more each time. Each move must have
            // its blank: "e2e4 e7e5 " matches "%M" with at going 0, 5, 10, but without the last
            // blank it fails.
            for (;;) {
                if (matches(text.substr(at), rest)) return true;
                const size_t n = move_length(text.substr(at));
                if (n == 0 || at + n >= text.size() || text[at + n] != ' ') return false;
                at += n + 1;
            }
        case '*':
            // The bound includes text.size(), so the rest may also match the empty tail.
            for (; at <= text.size(); ++at) {
                if (matches(text.substr(at), rest)) return true;
            }
            return false;
        default:
            return false;
    }
}

::testing::AssertionResult playable(const std::string& position, const std::string& moves) {
    // "startpos" gets " moves " inserted, while "startpos moves e2e4" is just extended by a blank.
    // Any output at all counts as a refusal.
    const char* const join = position.find(" moves") == std::string::npos ? " moves " : " ";
    const std::string out = reply("position " + position + join + moves + "\neval\n");
    if (out.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << moves << "' after " << position << ": " << out;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> w;
    for (size_t at = text.find_first_not_of(' '); at != std::string::npos; at = text.find_first_not_of(' ', at)) {
        const size_t end = text.find(' ', at);
        // For the last word end is npos; substr clamps the length, and the next search from npos
        // ends the loop.
        w.push_back(text.substr(at, end - at));
        at = end;
    }
    return w;
}

std::string reply(std::string_view input) {
    const EngineResult result = run_engine(input);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the
    // output is still returned after a failure.
    EXPECT_TRUE(exited_with(result, 1)) << "input:\n" << input;
    return strip_banner(result.out);
}

std::string max_threads_text() {
    const char* max = getenv("VORPENT_MAX_THREADS");
    return max && *max ? max : "256";
}

const std::string& uci_answer() {
    // Built on the first call, so later changes to VORPENT_MAX_THREADS have no effect; the
    // returned reference stays valid between calls.
    static const std::string answer =
        "id name Vorpent 3.2.7 RZ \n"
        "id author the Vorpent developers\n"
        "option name Hash type spin default 8 min 4 max 128\n"
        "option name Ponder type check default true\n"
        "option name Full UCI type check default false\n"
        "option name Move Overhead type spin default 10 min 0 max 5000\n"
        "option name UCI_Chess960 type check default false\n"
        "option name MultiPV type spin default 1 min 1 max 256\n"
        "option name UCI_LimitStrength type check default false\n"
        "option name UCI_Elo type spin default 1500 min 500 max 2000\n"
        "option name UCI_ShowWDL type check default false\n"
        "option name Clear Hash type button\n"
        "option name Threads type spin default 1 min 1 max " +
        max_threads_text() + "\n" + "uciok\n";
    return answer;
}

}  // namespace vorpent::protocol
