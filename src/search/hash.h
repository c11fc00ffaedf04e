// The transposition table: its entries, its sizes, and its probe and store.
// Every search thread shares it (search/shared.h).
#pragma once
#include <cstdint>

#include "board/board.h"

namespace vorpent {

// One slot of the table, shared by every search thread and written without a
// lock: the payload, and the position's key xor the payload. A slot read
// while another thread writes it may pair one write's check with another's
// payload; their xor is then not the key, and the probe takes the slot for
// a miss rather than use it torn. Each word is read and written whole.
struct HashEntry {
    uint64_t check;    // key_bits(key) ^ payload
    uint64_t payload;  // depth in bits 0..15, score 16..31, data 32..63
};
static_assert(sizeof(HashEntry) == 16);
// The data word: move in bits 0..23, bound 24..25, generation 26..31.
inline uint32_t entry_data(uint64_t payload) { return static_cast<uint32_t>(payload >> 32); }
inline int32_t entry_depth(uint64_t payload) { return static_cast<int16_t>(payload & 0xFFFF); }
inline int32_t entry_score(uint64_t payload) { return static_cast<int16_t>((payload >> 16) & 0xFFFF); }
inline HashKey entry_key(const HashEntry& e) { return bit_cast<HashKey>(e.check ^ e.payload); }
constexpr uint32_t HASH_MOVE_MASK = 0xFFFFFF;  // a move code's squares, promotion and flags
constexpr int32_t HASH_BOUND_SHIFT = 24;
constexpr uint32_t HASH_BOUND_MASK = 3;
constexpr int32_t HASH_GENERATION_SHIFT = 26;
constexpr int32_t HASH_GENERATIONS = 64;  // the six bits above the bound
static_assert((MOVE_CASTLE | HASH_MOVE_MASK) == HASH_MOVE_MASK, "every move flag fits the entry");

struct HashProbe {
    int32_t hit;
    int32_t depth;
    int32_t bound;
    int32_t stored_score;  // as stored, before the ply adjustment
    int32_t score;         // adjusted to the probing ply
    Move move;
};

// Transposition table sizes in megabytes, all in one place: the table
// starts at 4 MB, although the Hash option announces 8 as its default (and
// 4 to 128 as its range); a request is taken from 1 to 256, 1 meaning the
// common 16, sizes below 4 giving 4 and above 256 giving 256.
constexpr int32_t HASH_INITIAL_MB = 4;
constexpr int32_t HASH_ANNOUNCED_MB = 8, HASH_ANNOUNCED_MIN_MB = 4, HASH_ANNOUNCED_MAX_MB = 128;
constexpr int32_t HASH_MIN_MB = 4, HASH_MAX_MB = 256, HASH_ONE_MEANS_MB = 16;
// The size a request for n megabytes gets.
constexpr int32_t hash_megabytes(int32_t n) {
    return n == 1 ? HASH_ONE_MEANS_MB : n < HASH_MIN_MB ? HASH_MIN_MB : n > HASH_MAX_MB ? HASH_MAX_MB : n;
}

// Transposition table. The allocating calls return false when the memory
// cannot be had; the table is gone then.
bool init_hash_table();
bool resize_hash_table(int32_t megabytes);
void clear_hash_table();
HashProbe probe_hash();
// Starts loading the slot probe_hash will read for this position, so that
// the memory access overlaps the work before the probe.
void prefetch_hash();
void store_hash(int32_t bound, int32_t score, Move move, int32_t depth);
// Permille of the table written by this search, from its first thousand slots.
int32_t hash_full_permille();

}  // namespace vorpent
