// The transposition table: one entry per slot, no buckets, never cleared
// between searches; a 6-bit generation lets a new search replace what older
// searches left behind.
#include "search/hash.h"

#include <cstdlib>
#include <cstring>

#include "board/ply_stack.h"
#include "search/scores.h"
#include "search/shared.h"

namespace vorpent {

HashTable hash_table;

static bool allocate_table(size_t bytes, uint32_t entries) {
    hash_table.entries = static_cast<HashEntry*>(malloc(bytes));
    if (!hash_table.entries) return false;
    hash_table.size = entries;
    hash_table.mask = (entries & (entries - 1)) == 0 ? entries - 1 : 0;
    clear_hash_table();
    return true;
}

// The fuzz build counts the table in 256-byte units: its inputs resize it over
// and over, and a table that small takes the same paths without page faults.
#ifndef VORPENT_HASH_UNIT
#define VORPENT_HASH_UNIT 1048576
#endif
static constexpr size_t MEGABYTE = VORPENT_HASH_UNIT;
static constexpr uint32_t ENTRIES_PER_MEGABYTE = MEGABYTE / sizeof(HashEntry);

bool init_hash_table() {
    constexpr uint32_t mb = HASH_INITIAL_MB;
    return allocate_table(mb * MEGABYTE, mb * ENTRIES_PER_MEGABYTE);
}

// Two slots fewer than fit: a size that is no power of two costs a 64-bit
// remainder per probe.
bool resize_hash_table(int32_t megabytes) {
    free(hash_table.entries);
    hash_table.entries = nullptr;
    return allocate_table(static_cast<size_t>(megabytes) * MEGABYTE,
                          static_cast<uint32_t>(megabytes) * ENTRIES_PER_MEGABYTE - 2);
}

void clear_hash_table() { memset(hash_table.entries, 0, static_cast<size_t>(hash_table.size) * sizeof(HashEntry)); }

static inline HashEntry* slot_of(HashKey key) {
    if (hash_table.mask) return hash_table.entries + (key.lo & hash_table.mask);
    const uint64_t k = static_cast<uint64_t>(key.hi) << 32 | key.lo;
    return hash_table.entries + k % hash_table.size;
}

void prefetch_hash() { __builtin_prefetch(slot_of(board.key)); }

// The two words of a slot, each whole (relaxed atomic accesses): plain moves
// on x86-64, and no data race for the threads that share the table.
static inline uint64_t load_word(const uint64_t& w) { return __atomic_load_n(&w, __ATOMIC_RELAXED); }
static inline void store_word(uint64_t& w, uint64_t v) { __atomic_store_n(&w, v, __ATOMIC_RELAXED); }

HashProbe probe_hash() {
    HashProbe r{};
    const HashEntry* e = slot_of(board.key);
    const uint64_t payload = load_word(e->payload);
    if ((load_word(e->check) ^ payload) != key_bits(board.key)) return r;
    const uint32_t data = entry_data(payload);
    r.hit = 1;
    r.depth = entry_depth(payload);
    r.bound = static_cast<int32_t>((data >> HASH_BOUND_SHIFT) & HASH_BOUND_MASK);
    r.move = data & HASH_MOVE_MASK;
    const int32_t s = entry_score(payload);
    r.stored_score = s;
    // Mate scores are stored as the writing node saw them; seen from another
    // ply the mate is that many plies nearer or farther.
    if (s > HASH_MATE_SCORE)
        r.score = s - stack.ply;
    else if (s < -HASH_MATE_SCORE)
        r.score = s + stack.ply;
    else
        r.score = s;
    return r;
}

void store_hash(int32_t bound, int32_t score, Move move, int32_t depth) {
    HashEntry* e = slot_of(board.key);
    const uint64_t old = load_word(e->payload);
    if (static_cast<int32_t>(entry_data(old) >> HASH_GENERATION_SHIFT) != hash_table.generation || depth >= entry_depth(old)) {
        const uint32_t data = (move & HASH_MOVE_MASK) | static_cast<uint32_t>(bound) << HASH_BOUND_SHIFT |
                              static_cast<uint32_t>(hash_table.generation) << HASH_GENERATION_SHIFT;
        const uint64_t payload = static_cast<uint16_t>(depth) | static_cast<uint64_t>(static_cast<uint16_t>(score)) << 16 |
                                 static_cast<uint64_t>(data) << 32;
        store_word(e->check, key_bits(board.key) ^ payload);
        store_word(e->payload, payload);
    }
}

// The table's first thousand slots stand for the whole; a slot counts when
// this search wrote it.
int32_t hash_full_permille() {
    const uint32_t sample = hash_table.size < 1000 ? hash_table.size : 1000;
    uint32_t used = 0;
    for (uint32_t i = 0; i < sample; i++) {
        const uint64_t payload = load_word(hash_table.entries[i].payload);
        used += (entry_data(payload) >> HASH_GENERATION_SHIFT) == static_cast<uint32_t>(hash_table.generation) &&
                (load_word(hash_table.entries[i].check) | entry_data(payload)) != 0;
    }
    return sample ? static_cast<int32_t>(used * 1000 / sample) : 0;
}

}  // namespace vorpent

