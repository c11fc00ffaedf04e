// The transposition table: entry layout, replacement by depth and
// generation, mate scores seen from another ply, and the table sizes.
#include "search/deepen.h"
#include "search/hash.h"
#include "search/scores.h"
#include "search/search_fixture.h"

namespace vorpent::searchtest {
namespace {

// Two keys that share a slot of the 4 MB table (the low 18 bits agree).
constexpr HashKey KEY_A = {0x1234abcd, 0x11111111};
constexpr HashKey KEY_B = {0x5678abcd, 0x22222222};

void store_at(HashKey key, int32_t bound, int32_t score, Move move, int32_t depth) {
    board.key = key;
    store_hash(bound, score, move, depth);
}

HashProbe probe_at(HashKey key) {
    board.key = key;
    return probe_hash();
}

TEST(HashTable, EntryHoldsMoveBoundGenerationDepthAndScore) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(hash_table.size, 262144u);
    hash_table.generation = 9;
    store_at(KEY_A, BOUND_LOWER, -5, 0xAB345678, 7);
    const HashEntry& e = hash_table.entries[KEY_A.lo & 0x3FFFF];
    EXPECT_EQ(entry_key(e), KEY_A);
    EXPECT_EQ(entry_data(e.payload), 0x345678u | 2u << 24 | 9u << 26);
    const HashProbe p = probe_at(KEY_A);
    EXPECT_EQ(p.hit, 1);
    EXPECT_EQ(p.depth, 7);
    EXPECT_EQ(p.bound, BOUND_LOWER);
    EXPECT_EQ(p.score, -5);
    EXPECT_EQ(p.move, 0x345678u);
    EXPECT_EQ(probe_at(KEY_B).hit, 0);  // same slot, other key
}

TEST(HashTable, NeverWrittenEntryOffersNothing) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const HashProbe p = probe_at({0, 0});  // matches the zeroed entry's key
    EXPECT_EQ(p.bound, 0);
    EXPECT_EQ(p.move, 0u);
    EXPECT_EQ(p.depth, 0);
}

TEST(HashTable, DeeperEntryOfTheCurrentSearchKeepsItsSlot) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    init_search();
    store_at(KEY_A, BOUND_EXACT, 10, 0x1234, 12);
    store_at(KEY_B, BOUND_EXACT, 20, 0x5678, 8);
    EXPECT_EQ(probe_at(KEY_A).depth, 12);
    EXPECT_EQ(probe_at(KEY_B).hit, 0);
    store_at(KEY_B, BOUND_EXACT, 20, 0x5678, 12);  // equal depth replaces
    EXPECT_EQ(probe_at(KEY_B).hit, 1);

    store_at(KEY_A, BOUND_EXACT, 10, 0x1234, 12);
    init_search();  // the next search's shallower result wins
    store_at(KEY_B, BOUND_UPPER, 20, 0, 8);
    EXPECT_EQ(probe_at(KEY_A).hit, 0);
    EXPECT_EQ(probe_at(KEY_B).depth, 8);
}

TEST(HashTable, GenerationWrapsAfterSixtyFourSearches) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    hash_table.generation = 62;
    init_search();
    EXPECT_EQ(hash_table.generation, 63);
    store_at(KEY_A, BOUND_EXACT, 10, 0x1234, 12);
    init_search();
    EXPECT_EQ(hash_table.generation, 0);
    for (int i = 0; i < 63; i++) init_search();
    EXPECT_EQ(hash_table.generation, 63);
    // Written 64 searches ago, the entry counts as current again.
    store_at(KEY_B, BOUND_EXACT, 20, 0x5678, 8);
    EXPECT_EQ(probe_at(KEY_A).depth, 12);
}

TEST(HashTable, MateScoresAreSeenFromTheProbingPly) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    struct {
        int32_t stored, at_ply_10;
    } const cases[] = {{32700, 32690}, {-32700, -32690}, {32400, 32400}, {32467, 32467},
                       {32468, 32458}, {-32467, -32467}, {-32468, -32458}, {0, 0}};
    for (const auto& c : cases) {
        stack.ply = 0;
        store_at(KEY_A, BOUND_EXACT, c.stored, 0, 100);
        stack.ply = 10;
        const HashProbe p = probe_at(KEY_A);
        EXPECT_EQ(p.stored_score, c.stored);
        EXPECT_EQ(p.score, c.at_ply_10) << c.stored;
    }
    stack.ply = 0;
}

// Two threads writing the same slot at once can leave one write's check word
// beside the other's payload: such a slot is a miss, never a mixed entry.
TEST(HashTable, SlotWithWordsOfTwoWritesIsAMiss) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    HashEntry& e = hash_table.entries[KEY_A.lo & 0x3FFFF];
    store_at(KEY_A, BOUND_EXACT, 10, 0x1234, 3);
    const HashEntry first = e;
    store_at(KEY_A, BOUND_LOWER, -300, 0x5678, 9);
    EXPECT_EQ(probe_at(KEY_A).hit, 1);
    e.check = first.check;  // the first write's check with the second's payload
    EXPECT_EQ(probe_at(KEY_A).hit, 0);
    e = first;
    EXPECT_EQ(probe_at(KEY_A).depth, 3);
    fresh_hash_table();
}

TEST(HashTable, ResizedTableIndexesByTheWholeKeyModuloItsEntries) {
    search_setup("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    resize_hash_table(8);
    EXPECT_EQ(hash_table.size, 524286u);
    const HashKey key = {0x89abcdef, 0x01234567};
    store_at(key, BOUND_EXACT, 1, 0x1234, 4);
    const uint64_t slot = (static_cast<uint64_t>(key.hi) << 32 | key.lo) % 524286;
    EXPECT_EQ(entry_key(hash_table.entries[slot]), key);
    EXPECT_EQ(probe_at(key).hit, 1);
    fresh_hash_table();
}

}  // namespace
}  // namespace vorpent::searchtest
