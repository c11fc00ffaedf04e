// The command line's words (--version, --help; bench has its own tests), and
// every other argument refused with one line and status 2. None of them
// reads the input: a "uci" waiting there must stay unanswered.
#include <string>
#include <vector>

#include "protocol/engine_process.h"

namespace vorpent::protocol {
namespace {

EngineResult run_with(std::vector<std::string> arguments) {
    EngineOptions options;
    options.arguments = std::move(arguments);
    return run_engine("uci\nquit\n", options);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));  // an unended last line, which no check accepts
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

bool has_prefix(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// What a user pastes into a report: the release, the compiler, the build.
TEST(CommandLine, VersionPrintsReleaseCompilerAndBuildKind) {
    const EngineResult r = run_with({"--version"});
    ASSERT_TRUE(exited_with(r, 0));
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    ASSERT_EQ(r.out.back(), '\n') << r.out;
    // The version is one word: a tag's, r<commits>-g<hash>, or "unknown".
    EXPECT_TRUE(has_prefix(lines[0], "Vorpent ")) << lines[0];
    EXPECT_GT(lines[0].size(), 8u) << lines[0];
    EXPECT_EQ(words(lines[0]).size(), 2u) << lines[0];
    EXPECT_TRUE(matches(lines[1], "compiler: %*%d.%d.%d%*")) << lines[1];
    bool kind = false;
    for (const char* type : {"Release", "Debug", "RelWithDebInfo", "MinSizeRel"}) {
        const std::string known = std::string("build: ") + type;
        kind = kind || lines[2] == known || has_prefix(lines[2], known + ", ");
    }
    EXPECT_TRUE(kind) << lines[2];
}

TEST(CommandLine, HelpListsEveryWordAndTheInput) {
    const EngineResult r = run_with({"--help"});
    ASSERT_TRUE(exited_with(r, 0));
    for (const char* word : {"bench", "--version", "--help"}) {
        bool listed = false;
        for (const std::string& line : lines_of(r.out)) listed = listed || words(line).at(0) == word;
        EXPECT_TRUE(listed) << word << " in:\n" << r.out;
    }
    EXPECT_NE(r.out.find("standard input"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("id name"), std::string::npos) << r.out;
}

struct Refused {
    std::vector<std::string> arguments;
    std::string named;  // the argument the error line names
};
void PrintTo(const Refused& c, std::ostream* os) { *os << ::testing::PrintToString(c.arguments); }

class UnknownArgument : public ::testing::TestWithParam<Refused> {};

TEST_P(UnknownArgument, OneLineOnStandardErrorAndStatusTwo) {
    const EngineResult r = run_with(GetParam().arguments);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vorpent: unknown argument '" + GetParam().named + "' (vorpent --help lists the arguments)\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, UnknownArgument,
    ::testing::Values(
        Refused{{"foo"}, "foo"},
        // Near misses and words of other engines: the words are exact.
        Refused{{"--versio"}, "--versio"}, Refused{{"-v"}, "-v"}, Refused{{"-h"}, "-h"},
        Refused{{"BENCH"}, "BENCH"}, Refused{{"uci"}, "uci"},
        // One argument, whole, blanks and all.
        Refused{{"go depth 1"}, "go depth 1"},
        // A second word is refused after a known first one (bench ignores it).
        Refused{{"--version", "--help"}, "--help"}, Refused{{"--help", "bench"}, "bench"}));

}  // namespace
}  // namespace vorpent::protocol
