// Board and position: the 0x88 board with its piece lists, FEN input, Zobrist
// keys, move codes and their text, make and unmake with the game history.
#pragma once
#include <cstdint>
#include <cstring>
#include <utility>

// What each search thread has its own copy of (search/search_thread.h). The
// browser build runs one thread, and its linker takes thread-local storage
// only with shared memory, which a page has only behind isolation headers:
// the threaded browser build (-pthread, for isolated pages) keeps it per
// thread as natively. g++ for Windows emulates thread-local storage with a
// call per access, which made the search five times slower: a Windows build
// by g++ runs one thread too (the released one is compiled by clang,
// cmake/mingw-w64.cmake).
#if (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)) || (defined(_WIN32) && !defined(__clang__))
#define PER_THREAD
#define VORPENT_SHARED_STATE
#else
#define PER_THREAD thread_local
#endif

namespace vorpent {

// ---- Constants ------------------------------------------------------------

// A square's index, as wide as a pointer: every square indexes some array,
// and an index that needs no widening first saves an instruction each
// time (about 1% of the search's instructions).
using Square = intptr_t;
using Move = uint32_t;

constexpr int32_t WHITE = 0;
constexpr int32_t BLACK = 1;

// Piece types (code & 7) and codes; colour is code >> 3.
constexpr int32_t PAWN = 1, KNIGHT = 2, BISHOP = 3, ROOK = 4, QUEEN = 5, KING = 6;
constexpr uint8_t WPAWN = 1, WKNIGHT = 2, WBISHOP = 3, WROOK = 4, WQUEEN = 5, WKING = 6;
constexpr uint8_t BPAWN = 9, BKNIGHT = 10, BBISHOP = 11, BROOK = 12, BQUEEN = 13, BKING = 14;
constexpr uint8_t EMPTY = 16;
constexpr uint8_t OFFBOARD = 32;

constexpr int32_t CASTLE_WK = 1, CASTLE_WQ = 2, CASTLE_BK = 4, CASTLE_BQ = 8;
constexpr int32_t NO_EP = 192;
constexpr uint8_t LIST_END = 128;
constexpr int32_t LIST_HEAD = 0xb0;  // head of list c is pair LIST_HEAD | c

// Squares used by name.
constexpr Square A1 = 0, B1 = 1, C1 = 2, D1 = 3, E1 = 4, F1 = 5, G1 = 6, H1 = 7;
constexpr Square A8 = 112, B8 = 113, C8 = 114, D8 = 115, E8 = 116, F8 = 117, G8 = 118, H8 = 119;

// The four castlings of standard chess, in the order the generator emits
// them. The king crosses the rook's destination, so that square and the
// king's own are the ones that must not be attacked; every square between
// king and rook must be empty.
struct Castling {
    int32_t right;
    Square king_from, king_to;
    Square rook_from, rook_to;
    uint8_t king, rook;
};
constexpr Castling Castlings[4] = {
    {CASTLE_WK, E1, G1, H1, F1, WKING, WROOK},
    {CASTLE_WQ, E1, C1, A1, D1, WKING, WROOK},
    {CASTLE_BK, E8, G8, H8, F8, BKING, BROOK},
    {CASTLE_BQ, E8, C8, A8, D8, BKING, BROOK},
};

inline constexpr int32_t rank_of(Square s) { return static_cast<int32_t>(s >> 4); }
inline constexpr int32_t file_of(Square s) { return s & 7; }
inline constexpr bool on_board(Square s) { return (s & 0x88) == 0; }

// Move code bits.
constexpr Move MOVE_PROMO_N = 0x10000;
constexpr Move MOVE_PROMO_B = 0x20000;
constexpr Move MOVE_PROMO_R = 0x40000;
constexpr Move MOVE_PROMO_Q = 0x80000;
constexpr Move MOVE_PROMO = 0xf0000;
constexpr Move MOVE_CAPTURE = 0x100000;
constexpr Move MOVE_EP = 0x200000;
constexpr Move MOVE_PAWN = 0x400000;
constexpr Move MOVE_CASTLE = 0x800000;
constexpr Move MOVE_NOTATION = 0xfffff;  // squares and promotion piece

// The square of the pawn an en-passant capture to ep_to takes, the one that
// stepped past ep_to: behind it from White's side on the sixth rank, from
// Black's on the third.
inline constexpr Square ep_victim_square(Square ep_to) { return (ep_to & 0xf0) == 0x50 ? ep_to - 16 : ep_to + 16; }

inline constexpr Square move_from(Move m) { return static_cast<Square>((m >> 8) & 0xff); }
inline constexpr Square move_to(Move m) { return static_cast<Square>(m & 0xff); }
// The square a capture empties: its target, or beside it for en passant.
inline constexpr Square captured_square(Move m) { return (m & MOVE_EP) ? ep_victim_square(move_to(m)) : move_to(m); }
// The code of a move from its squares (on the board) and its flag bits. The
// target is the low byte: a step added to the code of a square to itself
// gives the code of the step's target while that is on the board
// (step_move, movegen/gen_common.h).
inline constexpr Move move_code(Square from, Square to, Move flags = 0) {
    return flags | static_cast<Move>(from) << 8 | static_cast<Move>(to);
}

// Promoted piece type by the 4-bit promotion field (1 N, 2 B, 4 R, 8 Q).
constexpr int32_t PromoType[16] = {0, KNIGHT, BISHOP, 0, ROOK, 0, 0, 0, QUEEN, 0, 0, 0, 0, 0, 0, 0};
inline constexpr int32_t promo_type(Move m) { return PromoType[(m >> 16) & 0xf]; }

// Capacity of the game history, and the last game ply at which a move from
// outside the search is still accepted (the rest is room for a search line).
constexpr int32_t GAME_HISTORY_SIZE = 4096;
constexpr int32_t MAX_GAME_PLY = GAME_HISTORY_SIZE - 128;

// The fifty-move rule: this many half-moves without a capture or a pawn move
// draw the game.
constexpr int32_t FIFTY_MOVE_PLIES = 100;

// ---- Records --------------------------------------------------------------

// std::bit_cast by the builtin it is made of, which every compiler that builds
// the engine has, also where the standard library lacks the function.
template <class To, class From>
inline constexpr To bit_cast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

struct HashKey {
    uint32_t lo;
    uint32_t hi;
};
// Compared and combined as one 64-bit word rather than half by half.
inline constexpr uint64_t key_bits(HashKey k) { return bit_cast<uint64_t>(k); }
inline constexpr bool operator==(HashKey a, HashKey b) { return key_bits(a) == key_bits(b); }
inline constexpr HashKey operator^(HashKey a, HashKey b) { return bit_cast<HashKey>(key_bits(a) ^ key_bits(b)); }
inline constexpr HashKey& operator^=(HashKey& a, HashKey b) { return a = a ^ b; }

struct ListPair {
    uint8_t next;
    uint8_t prev;
};

// The position's state beside its squares, lists and history: what make
// and unmake save and restore in the ply records, and what tests compare.
struct BoardState {
    int32_t castle;
    int32_t side;
    int32_t xside;
    int32_t ep;
    int32_t fifty;
    int32_t ply;
    HashKey key;
    HashKey pawn_key;   // the pawns alone, for the evaluation's pawn cache
    uint64_t occupied;  // a bit per occupied square, rank * 8 + file (board/rays.h)
    bool operator==(const BoardState&) const = default;
};

// board.squares[s] and board.lists[i] convert to the board's arrays, at a
// fixed offset from the thread's own storage, so that a store to a square or
// a list never makes the compiler read their addresses again.
struct SquareView {
    inline operator uint8_t*() const;
};
struct ListView {
    inline operator ListPair*() const;
};

struct HistoryEntry {
    Move move;
    HashKey key;
};

// The position with its squares, piece lists and game history: each search
// thread has its own (search/search_thread.h).
struct Board : BoardState {
    static constexpr SquareView squares{};  // square 0, margins OFFBOARD
    static constexpr ListView lists{};      // pair 0 of 256 running from -64 to 191
    // 64 bytes of margin on both sides of the 128 squares, so that any step
    // off the board by up to 64 reads OFFBOARD instead of needing a bounds
    // test; the lists use the same index range.
    uint8_t square_area[256];
    ListPair list_area[256];
    // By game ply: the move that led to the position, and its key.
    HistoryEntry history[GAME_HISTORY_SIZE];
};

// One 8-byte move slot of the move buffer.
struct MoveSlot {
    Move move;
    int32_t score;
};

// ---- Eight bytes as one word ------------------------------------------------
// A rank of the board, or a row of an attack map, read as one 64-bit word with
// a byte per square, lets a few arithmetic steps look at all eight at once.

constexpr uint64_t BYTE_LANES = 0x0101010101010101;  // the low bit of every byte

inline uint64_t load_bytes(const uint8_t* first) {
    uint64_t w;
    memcpy(&w, first, sizeof w);
    return w;
}

// A copy of a fixed number of bytes. In the browser build, sixteen at a
// time in loads and stores of its own: there a memcpy of more than a few
// words becomes memory.copy, which V8 runs as a call into its runtime, and
// the maps' three copies at every node cost some 145 of the module's 3,350
// instructions a node that way. Natively memcpy's moves are as good.
template <size_t N>
inline void copy_bytes(uint8_t* to, const uint8_t* from) {
#if defined(__wasm__)
    static_assert(N % 16 == 0);
    using Block = uint8_t __attribute__((vector_size(16)));
    [&]<size_t... I>(std::index_sequence<I...>) {
        Block b;
        ((memcpy(&b, from + 16 * I, 16), memcpy(to + 16 * I, &b, 16)), ...);
    }(std::make_index_sequence<N / 16>{});
#else
    memcpy(to, from, N);
#endif
}

// The low bit of each byte of v that is zero; every byte of v must be below
// 0x80, so that adding 0x7f sets a byte's top bit without a carry.
constexpr uint64_t zero_bytes(uint64_t v) { return ~((v + 0x7f * BYTE_LANES) >> 7) & BYTE_LANES; }

// The sum of v's bytes, when it stays below 256.
constexpr int32_t byte_sum(uint64_t v) { return static_cast<int32_t>((v * BYTE_LANES) >> 56); }

// ---- Choices without branches ------------------------------------------------
// A condition that follows no pattern mispredicts as often as not. Where one
// decides, the code says so in one of two ways and no other: a term that the
// condition switches on or off is added as the term times the condition (0
// or 1); a choice between two values, or a mask, goes through the helpers
// below. A plain choice, or a mask in plain sight, may still compile to a
// branch; a mask the compiler cannot see through keeps it arithmetic.

// All ones when cond holds, else zero.
inline uint64_t unpredictable_mask(bool cond) {
    uint64_t mask = 0 - static_cast<uint64_t>(cond);
    asm("" : "+r"(mask));
    return mask;
}

// cond ? a : b.
inline int32_t select_unpredictable(bool cond, int32_t a, int32_t b) {
    return b + static_cast<int32_t>(static_cast<uint32_t>(a - b) & static_cast<uint32_t>(unpredictable_mask(cond)));
}
// The same for squares, which stay as wide as a pointer.
inline Square select_square(bool cond, Square a, Square b) {
    return b + static_cast<Square>(static_cast<uintptr_t>(a - b) & static_cast<uintptr_t>(unpredictable_mask(cond)));
}

// ---- Tables and state -----------------------------------------------------

// Zobrist keys: fixed pseudo-random values made at compile time, the same in
// every run. Piece entries are found at piece code * 128 + square.
struct ZobristKeys {
    HashKey piece[15 * 128];
    HashKey castle[16];
    HashKey side;
    // A right whose rook does not start on the a- or h-file (Chess960) adds
    // the entry of its right and its rook's file; standard keys never do.
    HashKey castle_file[4][8];
};
constexpr ZobristKeys make_zobrist_keys() {
    ZobristKeys z{};
    uint64_t state = 0x566f7270656e7421ULL;
    auto next = [&state]() {  // splitmix64
        uint64_t v = (state += 0x9e3779b97f4a7c15ULL);
        v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ULL;
        v = (v ^ (v >> 27)) * 0x94d049bb133111ebULL;
        v ^= v >> 31;
        return HashKey{static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)};
    };
    for (auto& k : z.piece) k = next();
    for (auto& k : z.castle) k = next();
    z.side = next();
    for (auto& right : z.castle_file)
        for (auto& k : right) k = next();
    return z;
}
inline constexpr ZobristKeys ZobristData = make_zobrist_keys();
inline constexpr const HashKey* ZobristPiece = ZobristData.piece;
inline constexpr const HashKey* ZobristCastle = ZobristData.castle;
inline constexpr HashKey ZobristSide = ZobristData.side;
inline constexpr const HashKey (*ZobristCastleFile)[8] = ZobristData.castle_file;
inline HashKey zobrist_piece(int32_t code, Square s) { return ZobristPiece[code * 128 + s]; }
// A key in memory as one word, in one load: g++ reads a record of two
// halves half by half and joins them, where make and unmake want words.
inline uint64_t key_word(const HashKey& k) {
    uint64_t w;
    memcpy(&w, &k, sizeof w);
    return w;
}
inline uint64_t zobrist_word(int32_t code, Square s) { return key_word(ZobristPiece[code * 128 + s]); }
// The pawn key starts from the unused entry of code 0, so that no position's
// pawn key is zero, the value of a cache slot never written.
inline constexpr HashKey PawnKeySeed = ZobristData.piece[0];

// ---- Castling rules of the position -------------------------------------------

// Chess960 (Fischer Random), off by default. A position set up while it is
// on reads Shredder-FEN and X-FEN castling fields, takes its castlings'
// squares from where its king and rooks stand, and codes castling as the
// king taking its own rook; a position set up while it is off is standard
// chess in every detail. The switch acts from the next set-up on, but for
// the board print, which shows the rights by file while it is on.
void set_chess960(bool on);
bool chess960_enabled();

// The castlings of the position on the board, fixed when it is set up: a
// right keeps the squares it was read with until the next set-up. They sit
// at a fixed address, so that make, unmake and the generator read them as
// they would read constant tables.
struct CastleRules {
    Castling castling[4];        // by right: WK, WQ, BK, BQ
    uint64_t must_be_empty[4];   // occupancy bits the king and rook cross or land on, themselves aside
    int32_t usable;              // rights whose king and rook stood ready at set-up
    bool chess960;               // set up in Chess960
    int32_t keep_from[128];      // rights that survive a move from each square
    int32_t keep_to[128];        // and to each square
    HashKey key[16];             // key of each set of rights
};
inline CastleRules castle_rules;

// Standard castling is coded by the king's own two squares (e1g1), as UCI
// writes it. Chess960 castling is coded from the king's square to its own
// rook's (e1h1, b1a1): the text UCI_Chess960 asks for, so text in and out
// needs nothing of its own, and never a king step (no step lands on an own
// piece), so a castling stays apart from the king's plain moves even where
// the king already stands on its target or steps next to it. In both codes
// the rank tells the colour and a second square left of the first the
// queen side.
inline int32_t castling_index(Move m) {
    const Square f = move_from(m), t = move_to(m);
    return ((t >> 5) & 2) | (t < f ? 1 : 0);
}
inline const Castling& castling_of(Move m) { return castle_rules.castling[castling_index(m)]; }

// The rules of a position just read: its castling rights' rook files (0 to
// 7, by right) and, in Chess960, which of them the board supports.
void set_castle_rules(const int32_t rook_file[4], bool chess960);
// One character of a Chess960 castling field, on the pieces already placed:
// K or Q (the outermost rook on that side of the king), a rook's file letter,
// or '-'; upper case for White. Sets the right and its rook's file.
void read_chess960_right(char c, int32_t rook_file[4]);
// The "Castle:" line of the board print with the switch on: the rights by
// their rooks' files (HAha), or '-'.
void print_chess960_rights();

// The search thread's own position. The castling rules above are shared by
// every thread and set only between searches, as is the Chess960 switch.
constinit extern PER_THREAD Board board;
inline SquareView::operator uint8_t*() const { return board.square_area + 64; }
inline ListView::operator ListPair*() const { return board.list_area + 64; }

constexpr int32_t PieceValue[16] = {0, 100, 330, 330, 530, 1050, 10000, 0,
                                    0, 100, 330, 330, 530, 1050, 10000, 0};

// ---- Piece lists ------------------------------------------------------------

inline int32_t list_first(int32_t code) { return board.lists[LIST_HEAD | code].next; }
inline int32_t list_next(Square sq) { return board.lists[sq].next; }
inline Square king_square(int32_t side) { return list_first(side * 8 + KING); }

inline void list_insert(int32_t code, Square s) {
    ListPair* l = board.lists;
    const int32_t head = LIST_HEAD | code;
    l[s].next = l[head].next;
    l[s].prev = static_cast<uint8_t>(head);
    l[l[s].next].prev = static_cast<uint8_t>(s);
    l[head].next = static_cast<uint8_t>(s);
}

inline void list_remove(Square s) {
    ListPair* l = board.lists;
    l[l[s].prev].next = l[s].next;
    l[l[s].next].prev = l[s].prev;
    l[s] = {0, 0};
}

inline void list_move(Square f, Square t) {
    ListPair* l = board.lists;
    l[t] = l[f];
    l[l[t].prev].next = static_cast<uint8_t>(t);
    l[l[t].next].prev = static_cast<uint8_t>(t);
    l[f] = {0, 0};
}

// ---- Prototypes -------------------------------------------------------------

void clear_board();
// Returns -1 for a FEN it cannot read to the end of the placement (the
// pieces read before the error stay, and the board is consistent), else 0.
int32_t read_fen(const char* fen);
// What read_fen leaves out, for a game that keeps the fifty-move rule: the
// FEN's half-move clock (at most FIFTY_MOVE_PLIES) becomes the fifty
// counter, and the set-up position goes into history entry 0, so that coming
// back to it is a repetition. Call it right after read_fen on the same text.
void read_fen_counters(const char* fen);
void print_board();

// Consistency of squares, lists, side and key; used by tests and debug builds.
bool board_is_ok();

// Sum of PieceValue over every piece but the kings, both sides together.
int32_t board_material();

// The key and the pawn key of the position, from scratch.
void compute_hash_key();

const char* move_to_text(Move m);

// Make and unmake keep their undo data in the record of the ply the move is
// made at (board/ply_stack.h); calls nest, one ply each.
int32_t make_move(Move m);
int32_t unmake_move(Move m);
// The null move: the side to move passes. Its make keeps the same undo data
// as make_move, with nothing captured, and opens the next ply with this
// ply's material; its unmake restores what the pass changed.
void make_null_move();
void unmake_null_move();

}  // namespace vorpent
