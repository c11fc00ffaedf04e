/*
 * Passes one search line with a node count beyond 32 bits through the plain and full UCI reporters
 * and looks for the exact count and rate in the printed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend.h"
#include "search/report.h"
#include "search/scores.h"
#include "support/engine.h"

namespace vorpent {
namespace {

// Several threads pass 2^32 nodes together within minutes: every report
// must print the whole count and the rate it gives.
TEST(Reports, PrintNodeCountsPastThirtyTwoBits) {
    test::init_engine();
    // Cut to 32 bits this would print as 1705032704, so a lost upper half shows. Over the 1000 ms
    // used below, the rate equals the count.
    constexpr uint64_t nodes = 6'000'000'000;
    const SearchLine line = {10, 20, 15, BOUND_EXACT, 1000, nodes, nullptr, 0, 0, 0};
    struct Case {
        const char* what;
        void (*print)(const SearchLine&);
        const char* expected;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case.
    const Case cases[] = {
        {"default mode line", [](const SearchLine& l) { PLAIN_UCI_REPORTER.line(l); },
         " time 1000 nodes 6000000000 pv "},
        {"Full UCI line", [](const SearchLine& l) { FULL_UCI_REPORTER.line(l); },
         " time 1000 nodes 6000000000 nps 6000000000 hashfull "},
        {"node rate", [](const SearchLine& l) { PLAIN_UCI_REPORTER.node_rate(l.nodes, 1000); },
         "info nodes 6000000000 nps 6000000000\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        c.print(line);
        fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.what << ": " << out;
    }
}

}  // namespace
}  // namespace vorpent
