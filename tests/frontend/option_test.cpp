// "setoption name ...": the Hash option, its size mapping and messages, and
// the number reader it relies on.
#include <climits>
#include <string>

#include "frontend/commands.h"
#include "search/hash.h"
#include "search/search_fixture.h"

namespace vorpent::searchtest {
namespace {

// The reader skips leading blanks, takes at most one sign, then stops at the first non-digit, so
// "+5 9" gives 5. In "- 5" a blank follows the sign where a digit is needed, giving 0. Values
// beyond 32 bits clamp: 2147483648, one past the maximum, stays at INT32_MAX.
TEST(ReadInt, BlanksSignDigitsAndSaturation) {
    struct {
        const char* text;
        int32_t value;
    } const cases[] = {
        {"42", 42},           {" \t\n\v\f\r7", 7},    {"-17x", -17},         {"+5 9", 5},
        {"abc", 0},           {"", 0},               {"- 5", 0},            {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX}, {"99999999999", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(read_int(c.text), c.value) << c.text;
}

// A range may end at the top of 63 bits (a node limit): the bound itself is
// read exactly, and a number past it is out of range, never read as the bound.
TEST(ReadNumber, WholeTextRangesUpToSixtyThreeBits) {
    struct {
        const char* text;
        NumberRead read;
        int64_t value;  // when read as a number
    } const cases[] = {
        {"5000000000", NUMBER_OK, 5'000'000'000},
        {"9223372036854775807", NUMBER_OK, INT64_MAX},
        {"+9223372036854775807", NUMBER_OK, INT64_MAX},
        {"9223372036854775808", ABOVE_RANGE, INT64_MAX},
        {"99999999999999999999", ABOVE_RANGE, INT64_MAX},
        {"0", BELOW_RANGE, 0},
        {"-9223372036854775808", BELOW_RANGE, -INT64_MAX},
        {"12x", NOT_A_NUMBER, 0},
        {"", NOT_A_NUMBER, 0},
    };
    for (const auto& c : cases) {
        int64_t v = 0;
        EXPECT_EQ(read_number(c.text, 1, INT64_MAX, &v), c.read) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(SetOption, HashSizesAndMessages) {
    struct {
        const char* text;
        const char* output;
        uint32_t entries;  // 0: the table is left alone
    } const cases[] = {
        {"Hash value 1", "setting hash size to 16\n", 16 * 65536 - 2},
        {"Hash value 0", "setting hash size to 4\n", 4 * 65536 - 2},
        {"Hash value 3", "setting hash size to 4\n", 4 * 65536 - 2},
        {"Hash value -8", "setting hash size to 4\n", 4 * 65536 - 2},
        {"Hash value abc", "setting hash size to 4\n", 4 * 65536 - 2},
        {"Hash value", "setting hash size to 4\n", 4 * 65536 - 2},
        {" hash VALUE 32", "setting hash size to 32\n", 32 * 65536 - 2},
        {"Hash value 129", "setting hash size to 129\n", 129 * 65536 - 2},
        {"Hash value 300", "setting hash size to 256\n", 256 * 65536 - 2},
        {"Hash value 99999999999", "setting hash size to 256\n", 256 * 65536 - 2},
        {"Hash  value 32", "", 0},
        {"Hash", "", 0},
        {"Hash size 32", "", 0},
        {"Ponder value false", "unsupported option: Ponder value false\n", 0},
        {"Threads value 0", "Threads takes a whole number from 1 to 256, not '0': unchanged\n", 0},
        {"SyzygyPath value /tb", "unsupported option: SyzygyPath value /tb\n", 0},
    };
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    for (const auto& c : cases) {
        const uint32_t before = hash_table.size;
        char text[64];
        snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(captured([&] { setoption_command(text); }), c.output) << c.text;
        EXPECT_EQ(hash_table.size, c.entries ? c.entries : before) << c.text;
    }
    // The new table starts empty.
    hash_table.entries[7].check = 1;
    char text[] = "Hash value 4";
    captured([&] { setoption_command(text); });
    EXPECT_EQ(hash_table.entries[7].check, 0u);
    fresh_hash_table();
}

// An option the search reads sets that limit for every search: its default
// is the limit's own, and the value set is the next search's limit.
TEST(SetOption, TheOptionsTheSearchReadsSetItsLimits) {
    struct {
        const char* text;
        int32_t SearchLimits::*limit;
        int32_t value;
    } const cases[] = {
        {"name MultiPV value 3", &SearchLimits::multipv, 3},
        {"name Threads value 2", &SearchLimits::threads, 2},
    };
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    reset_options();
    for (const auto& c : cases) {
        EXPECT_EQ(base_limits().*c.limit, SearchLimits{}.*c.limit) << c.text;
        char text[64];
        snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(captured([&] { setoption_name_command(text); }), "") << c.text;
        EXPECT_EQ(base_limits().*c.limit, c.value) << c.text;
    }
    reset_options();
}

}  // namespace
}  // namespace vorpent::searchtest
