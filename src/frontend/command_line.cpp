// The command line: one word, run instead of the command loop. Without a
// word the engine starts as it always has; a word it does not know is
// refused, so that a mistyped one does not leave a user at a silent prompt.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"

// What the build is, from the build (CMakeLists.txt): its type and what it
// has switched on.
#ifndef VORPENT_BUILD_KIND
#define VORPENT_BUILD_KIND "unknown"
#endif

#define VORPENT_TEXT(x) #x
#define VORPENT_NUMBER(x) VORPENT_TEXT(x)
#define VORPENT_DOTTED(a, b, c) VORPENT_NUMBER(a) "." VORPENT_NUMBER(b) "." VORPENT_NUMBER(c)

namespace vorpent {

namespace {

// The compiler that built this, by its own macros. Emscripten's compiler
// says it is clang, and clang says it is GCC: the order matters.
constexpr const char* COMPILER =
#if defined(__EMSCRIPTEN__)
    "emscripten " VORPENT_DOTTED(__EMSCRIPTEN_major__, __EMSCRIPTEN_minor__, __EMSCRIPTEN_tiny__)
    " (clang " VORPENT_DOTTED(__clang_major__, __clang_minor__, __clang_patchlevel__) ")";
#elif defined(__clang__)
    "clang " VORPENT_DOTTED(__clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
    "GCC " VORPENT_DOTTED(__GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#elif defined(_MSC_FULL_VER)
    "MSVC " VORPENT_NUMBER(_MSC_FULL_VER);
#else
    "unknown";
#endif

int32_t bench_word() { return bench_from_command_line(); }

int32_t version_word() {
    printf("Vorpent %s\ncompiler: %s\nbuild: %s\n", RELEASE_VERSION, COMPILER, VORPENT_BUILD_KIND);
    return 0;
}

int32_t help_word();

struct CommandLineWord {
    const char* word;
    const char* what;  // one line of --help
    int32_t (*run)();
    // Testers that run "<engine> bench" may pass a depth or more behind it;
    // bench has always ignored them.
    bool ignores_rest;
};

constexpr CommandLineWord Words[] = {
    {"bench", "searches the node signature's ten positions and prints \"<nodes> nodes <rate> nps\"", bench_word, true},
    {"--version", "prints the version, the compiler and the build kind", version_word, false},
    {"--help", "prints this list", help_word, false},
};

int32_t help_word() {
    printf("Usage: vorpent [");
    for (const CommandLineWord& w : Words) printf("%s%s", &w == Words ? "" : " | ", w.word);
    printf("]\n"
           "With no argument, Vorpent reads UCI commands (from a chess GUI) or console\n"
           "commands (typed by hand) on standard input.\n");
    for (const CommandLineWord& w : Words) printf("  %-10s %s\n", w.word, w.what);
    return 0;
}

// A status apart from the engine's own (0 for quit, 1 for the end of the
// input), as command-line tools say "wrong usage".
constexpr int32_t USAGE_STATUS = 2;

int32_t unknown_argument(const char* argument) {
    fprintf(stderr, "vorpent: unknown argument '%s' (vorpent --help lists the arguments)\n", argument);
    return USAGE_STATUS;
}

}  // namespace

int32_t command_line(int32_t count, char* const* words) {
    for (const CommandLineWord& w : Words) {
        if (strcmp(words[0], w.word) != 0) continue;
        // One word at a time: a second one is refused as an unknown one is.
        return count > 1 && !w.ignores_rest ? unknown_argument(words[1]) : w.run();
    }
    return unknown_argument(words[0]);
}

}  // namespace vorpent
