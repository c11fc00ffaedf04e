// Search: the transposition table, iterative deepening with the root search,
// the alpha-beta and quiescence searches, move ordering, perft, the search
// output and the benchmark.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/debug_checks.h"
#include "board/ply_stack.h"
#include "search/limits.h"

namespace vorpent {

// ---- Constants ------------------------------------------------------------

constexpr int32_t ONE_PLY = 4;  // depths are counted in quarter plies
constexpr int32_t SCORE_INF = 32767;

// A side mated at ply p scores p - SCORE_INF, so mates lie near the bounds.
// The thresholds on those scores, nearest to the bound first:
constexpr int32_t MATE_KILLER_SCORE = 32667;  // a cut-off above this is kept as the mate killer
constexpr int32_t MATE_SCORE = 32567;         // beyond this a score is a mate (reports, mate threats)
constexpr int32_t HASH_MATE_SCORE = 32467;    // beyond this a stored score counts plies to a mate

// The moves to the mate of a score beyond MATE_SCORE, whichever side mates:
// a mate at ply 1 or 2 is one move away.
inline constexpr int32_t mate_moves(int32_t score) { return (SCORE_INF + 1 - (score < 0 ? -score : score)) / 2; }

constexpr int32_t BOUND_UPPER = 1;
constexpr int32_t BOUND_LOWER = 2;
constexpr int32_t BOUND_EXACT = 3;

// ---- Records ----------------------------------------------------------------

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

// What a search reports: a line for a finished iteration or a new best root
// move, the node count and rate every few seconds, and its totals at the end.
struct SearchLine {
    int32_t depth;      // the iteration
    int32_t sel_depth;  // deepest ply a node of it reached
    int32_t score;
    int32_t bound;      // BOUND_EXACT, or BOUND_LOWER / BOUND_UPPER when it failed high / low
    int32_t time_ms;    // since the search started
    uint64_t nodes;     // of every thread
    const Move* pv;     // the principal variation, pv_length moves
    int32_t pv_length;
    int32_t rank;       // of a search for several lines: 1 for the best; 0 for a search for one
    int32_t material;   // non-king material of both sides at the root
};

// A search for several root lines keeps each one found by the last finished
// iteration, best first.
constexpr int32_t MAX_MULTIPV = 256;  // more than any position's legal moves
struct RootLine {
    int32_t score;
    int32_t depth;
    int32_t length;
    Move pv[MAX_PLY];
};
// How an iterative deepening runs: the half-width of the window around a
// line's last score (0: the full window throughout), the first iteration
// whose lines are reported, and whether the deepest ply reached is counted
// afresh at each iteration. The console's bench searches with the full
// window, reports from the sixth iteration on, and reports the deepest ply
// of all its searches.
// A line's score seldom moves more than a pawn from one iteration to the
// next; a narrower window fails too often, a wider one cuts less.
constexpr int32_t ASPIRATION_WINDOW = 100;
struct Deepening {
    int32_t window = ASPIRATION_WINDOW;
    int32_t first_reported = 3;
    bool sel_depth_per_iteration = true;
};
// Why a search ended.
enum StopReason : uint8_t {
    STOP_DEPTH,    // the deepest iteration asked for is done
    STOP_ABORTED,  // "stop", the clock, the node limit or "quit"
    STOP_FORCED,   // a single legal reply to a check, when time counts
    STOP_RULE,     // a mate as near as asked, or no time for another iteration
};
// What a search found: the line to play (its first move, and the reply to
// ponder on; empty when the root has no legal move or depth 0 was asked)
// and why it stopped.
struct SearchResult {
    RootLine line;
    StopReason reason;
};
struct SearchTotals {
    uint32_t time_ms;
    uint64_t nodes;
    int32_t check, prom, p7, single, mt, kt, simple;  // extensions made, by reason
    uint32_t max_hist;
    int32_t iid_cnt;  // internal iterative deepening searches
};
// The front end's printers of those reports.
struct SearchReporter {
    void (*line)(const SearchLine& line);
    void (*node_rate)(uint64_t nodes, uint32_t elapsed_ms);
    void (*totals)(const SearchTotals& totals);
    void (*current_move)(int32_t depth, Move m, int32_t number, uint32_t elapsed_ms);
    // The console bench: each position as it starts, then the averages.
    void (*bench_position)(const char* fen);
    void (*bench_averages)(int32_t depth_hundredths, uint32_t nodes_per_second);
};

// One root move of a divide and the positions its subtree reaches.
struct DivideLine {
    Move move;
    uint64_t leaves;
};

struct HashProbe {
    int32_t hit;
    int32_t depth;
    int32_t bound;
    int32_t stored_score;  // as stored, before the ply adjustment
    int32_t score;         // adjusted to the probing ply
    Move move;
};

// ---- State ------------------------------------------------------------------

// Per search thread (SEARCH_STATE in board/board.h), but for the table.
constinit extern PER_THREAD Move PvTable[MAX_PLY][MAX_PLY];
constinit extern PER_THREAD int32_t PvLength[MAX_PLY];
constinit extern PER_THREAD uint32_t HistoryTable[2][128][128];
constinit extern PER_THREAD uint32_t max_hist;

// The lines of a search for several (limits.multipv > 1), best first, and
// the first moves the root leaves out while it looks for the next line.
constinit extern PER_THREAD RootLine RootLines[MAX_MULTIPV];
constinit extern PER_THREAD int32_t root_line_count;
constinit extern PER_THREAD Move RootExcluded[MAX_MULTIPV];
constinit extern PER_THREAD int32_t root_excluded_count;

constinit extern PER_THREAD int32_t iteration_depth;
constinit extern PER_THREAD int32_t root_best_score;
constinit extern PER_THREAD int32_t root_moves_searched;
constinit extern PER_THREAD int32_t sel_depth;  // deepest ply a node of this iteration reached

// A node whose fifty counter reaches this is a draw: the rule's 100 half-moves
// where the front end keeps the rule, never otherwise.
extern int32_t fifty_draw_plies;

// Extension statistics.
constinit extern PER_THREAD int32_t stat_check, stat_prom, stat_p7, stat_single, stat_mt, stat_kt, stat_simple, iid_cnt;
// Nodes whose list the internal iterative deepening had emptied and that
// generated it again.
constinit extern PER_THREAD int32_t iid_list_refills;

extern HashEntry* hash_table;
extern uint32_t hash_entries;
extern int32_t hash_generation;

// The search thread this is: 0 for the thread that runs the command loop,
// which reports and answers; 1 and up for the helpers (threads.cpp).
constinit extern PER_THREAD int32_t thread_index;

// ---- hash.cpp: the transposition table --------------------------------------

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

// ---- game_rules.cpp: the fifty-move rule, a new game ------------------------

// The fifty-move rule kept or not.
void set_fifty_move_rule(bool on);
// Forgets every game before: the table, the killers and the history are
// cleared, so that a game or a node-limited search replays exactly.
void new_game();
// The result of a node whose fifty counter has run out: a draw, unless the
// side to move is mated.
int32_t fifty_move_score();

// ---- deepen.cpp: iterative deepening ---------------------------------------

// A fresh search of limits.multipv root lines under `limits`; row 0 of the PV
// table holds the result's line at the end.
SearchResult iterative_deepening(const Deepening& how = {});

// ---- root.cpp: the root; search.cpp, quiesce.cpp: below it -----------------

// The first legal root move, in generation order, among the moves
// "searchmoves" allows; 0 for none.
Move first_legal_move();
// A move from the table is one of this node's moves and leaves no king in
// check (the node's moves are generated to tell).
bool is_legal_move(Move m);
void init_search();
int32_t search_root(int32_t depth, int32_t alpha, int32_t beta);
int32_t search(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok);
int32_t quiesce(int32_t alpha, int32_t beta);

// ---- ordering.cpp: move ordering --------------------------------------------

void score_moves(Move hash_move);
void score_captures();
// The slot with the highest score of at least 0 among the unpicked ones, the
// one nearest the first slot among equals; null when there is none.
MoveSlot* best_unpicked(const PlyRecord& rec);

// ---- perft.cpp: perft and divide --------------------------------------------

// Perft: adds to node_count every legal move sequence of 1..depth plies.
int32_t perft(int32_t depth);
// Divide: one line per legal root move, in generation order, with the number
// of positions depth plies below the root through it; returns the number of
// lines (at most MAX_MOVES_PER_PLY). The board, the order of its piece lists
// and search_ply are as before; node_count is not touched.
int32_t divide(int32_t depth, DivideLine* lines);

// ---- wdl.cpp: win, draw and loss chances ------------------------------------

// The chances of a win, a draw and a loss, per mille, of the side whose
// score it is, with the non-king material of both sides on the board.
struct Wdl {
    int32_t win, draw, loss;
};
Wdl wdl_of(int32_t score, int32_t material);

// ---- strength.cpp: the strength levels --------------------------------------

// The strength limit: a level on the UCI_Elo scale is a search of few nodes
// over several root lines and a choice among the near-best of them.
struct StrengthLevel {
    uint64_t nodes;      // the search stops here (NO_NODE_LIMIT at full strength)
    int32_t lines;       // root lines searched to choose among
    int32_t halving_cp;  // a line this much worse than the best is chosen half as often
    int32_t margin_cp;   // lines further below the best are never chosen
};
constexpr int32_t ELO_MIN = 1350, ELO_MAX = 2000;
StrengthLevel strength_at(int32_t elo);
// After a search under strength_at(elo): the line the level plays goes to
// `line`, and its index among the root lines is returned (0 also when there
// is nothing to choose from, one line or none, and `line` is left as it
// was). The choice follows the position's key and the level, so the same
// position and level always play the same move.
int32_t play_at_level(int32_t elo, RootLine& line);

// ---- report.cpp: the search's reports ---------------------------------------

// Reports: what a search tells, through the reporter the front end installs.
// report_line gives the current iteration's line (row 0 of the PV table) with
// this score; the bound tells that the score failed high (BOUND_LOWER) or
// low (BOUND_UPPER).
void install_reporter(const SearchReporter* reporter);
void report_line(int32_t score, int32_t bound = BOUND_EXACT);
// The lines of a search for several, each with its rank.
void report_root_lines();
// Root line i as the search's last word, without a rank: the line a
// strength level chose to play instead of the best.
void report_played_line(int32_t i);
// A root move about to be searched, with its number in the root's order;
// the front end shows it now and then during long searches.
void report_current_move(Move m, int32_t number);
void report_node_rate(uint32_t elapsed_ms);
void report_totals();
void report_bench_position(const char* fen);
void report_bench_averages(int32_t depth_hundredths, uint32_t nodes_per_second);

// ---- bench.cpp: the bench and the node signature ----------------------------

// The bench: the fixed positions, each searched for BENCH_SECONDS with the
// full window at every iteration, up to the given depth, under the given
// limits' clock mask and rule for a scored move.
constexpr int32_t BENCH_POSITIONS = 10;
extern const char* const BenchPositions[BENCH_POSITIONS];
void bench(const SearchLimits& base);
// The search's signature: the bench positions one after the other in one
// process, each searched to the depth alone as "go depth" does; the total
// of their nodes, which only a change of the tree changes.
constexpr int32_t SIGNATURE_DEPTH = 8;
uint64_t signature_nodes(int32_t depth, uint32_t* elapsed_ms);

// ---- threads.cpp: the search on several threads -----------------------------

// Searches run on limits.threads threads, at most as many as
// set_search_threads started. A build whose state is in plain globals
// (board.h) has one thread, and so has the fuzzer's build.
#if defined(VORPENT_SHARED_STATE) || defined(VORPENT_ONE_THREAD)
constexpr int32_t MAX_THREADS = 1;
#else
constexpr int32_t MAX_THREADS = 256;
#endif
// Starts helpers so that searches may run on n threads, the caller's and
// n - 1 helpers; returns how many they may run on, fewer when a thread could
// not be started. Helpers beyond the cores run at a lower priority.
int32_t set_search_threads(int32_t n);
// Stops and joins every helper.
void end_search_threads();
// Waits until no helper is left in a search: before anything that changes
// what helpers read (the next search, the table, the rules, the threads).
void settle_helpers();
// The main thread, before a search that wants this many threads: settles
// the helpers, clears the node total, and returns the threads it runs on.
int32_t begin_search_threads(int32_t wanted);
// The main thread, at the start and the end of its search: the helpers copy
// its position and limits when they wake and search beside it until it
// stops them. The start never waits for a helper; the end waits for the
// helpers with a core of their own.
void start_helpers();
void stop_helpers();
// At a poll of a search beside other threads: adds this thread's count to
// the total, and takes the next share of the node limit (node_stop);
// false when the threads together have reached it, or when the main thread
// has closed the search.
bool take_node_share();
// A helper's poll: stops when take_node_share says so.
void poll_as_helper();
// The nodes of the search on every thread: the main thread's count, and
// every other thread's as it last showed it; it never decreases during a
// search.
uint64_t searched_nodes();
// Set while a thread searches beside others: a node then defers a move
// whose child another thread is searching to the end of its list, so that
// the threads split the work instead of searching the same subtree side by
// side.
constinit extern PER_THREAD bool defer_busy_moves;
// The child position just made is being searched by another thread.
bool busy_elsewhere(HashKey child);
// Marks the child just made as searched by this thread, and clears the mark.
void mark_busy(HashKey child);
void clear_busy(HashKey child);

// ---- thread_priority.cpp: the scheduler's side --------------------------------

// The cores this process may run on (at least 1).
int32_t usable_cores();
// The calling thread runs only where a core would otherwise wait.
void yield_to_other_threads();

// ---- Helpers shared by the root and the inner search --------------------------

// The next move in order, 0 when none is left (after score_moves or
// score_captures); inline, as every searched move passes through it.
inline Move pick_move() {
    PlyRecord& rec = PlyStack[search_ply];
    MoveSlot* const last = rec.last_move;
    // A slot already found is taken without a scan.
    MoveSlot* best = rec.best_slot;
    if (best)
        rec.best_slot = nullptr;
    else
        best = best_unpicked(rec);
    VORPENT_CHECK(best == best_unpicked(rec));
    if (!best) return 0;
    const Move m = best->move;
    const int32_t score = best->score;
    *best = *last;
    last->move = m;
    last->score = -1;
    rec.last_move = last - 1;
    // The slot moved into the picked one's place comes next if it scores as
    // much: none scores more, and none before it as much. Runs of quiet moves
    // without history go this way.
    if (best != last && best->score == score) rec.best_slot = best;
    return m;
}

// A move at ply p raised alpha: it heads row p, followed by the line found
// below it.
inline void update_pv(int32_t p, Move m) {
    PvTable[p][p] = m;
    for (int32_t k = p + 1; k < PvLength[p + 1]; k++) PvTable[p][k] = PvTable[p + 1][k];
    PvLength[p] = PvLength[p + 1];
}

// The search of a child whose move has just been made: the first legal move
// with the full window; every later one with a null window, and again with
// the full window only when it lands inside it. After an abort the re-search
// is skipped: it would return at once and its result is thrown away.
// The inner search passes its own node function, so that each kind of
// search (one thread, or helpers beside it) recurses into itself.
using NodeSearch = int32_t (*)(int32_t depth, int32_t alpha, int32_t beta, int32_t null_ok);
template <NodeSearch Search = search>
inline int32_t search_child(int32_t depth, int32_t alpha, int32_t beta, bool first) {
    if (first) return -Search(depth, -beta, -alpha, 1);
    int32_t v = -Search(depth, -alpha - 1, -alpha, 1);
    if (v > alpha && v < beta && !abort_search) v = -Search(depth, -beta, -alpha, 1);
    return v;
}

// A draw by rule, with the node's score: the position occurred before since
// the last capture or pawn move, or the fifty-move count has run out where
// the rule is kept (a draw unless the side to move is mated). Both need four
// plies without a capture or pawn move, which most nodes below a capture
// lack, so those are done with one comparison.
//
// The key holds the side to move, so only positions an even number of plies
// back can match, and none two plies back: a position comes back after two
// moves of each side at the soonest, one away and one back (a null move
// changes only the side to move, and never follows another).
inline bool is_rule_draw(int32_t& score) {
    if (board.fifty < 4) return false;
    score = 0;
    if (board.fifty >= fifty_draw_plies) {
        score = fifty_move_score();
        return true;
    }
    int32_t first = board.ply - board.fifty;
    if (first < 0) first = 0;
    for (int32_t i = board.ply - 4; i >= first; i -= 2)
        if (GameHistory[i].key == board.key) return true;
    return false;
}

}  // namespace vorpent
