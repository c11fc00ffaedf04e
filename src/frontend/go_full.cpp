// "go" in full UCI: every limit a client may send, read as whole words and
// checked, none carried over to the next "go"; the search ends at the first
// limit it meets, and the answer names "0000" when there is no move and a
// move to ponder on whenever a legal reply is known.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "movegen/movegen.h"
#include "search/clock.h"
#include "search/deepen.h"
#include "search/hash.h"
#include "search/limits.h"
#include "search/request.h"

namespace vorpent {

namespace {

// How a word of "go" takes its value.
enum GoValue : uint8_t {
    FLAG,    // none
    NUMBER,  // a whole number from low to high, or the word is ignored and says why
    CLOCK,   // milliseconds: past either bound it reads as the bound, for a clock must not be lost
    MOVES,   // the moves of "searchmoves", up to the first word that is no move
};

// A word of "go": how its value is read, and where it goes in the request.
// A new word is a row here, the field of SearchRequest it fills, and the code
// that reads that field.
struct GoWord {
    const char* word;
    GoValue value;
    bool limits;  // it ends the search by itself (SearchRequest::limited)
    int64_t low, high;
    void (*set)(SearchRequest& r, int64_t v);
};

// The words of a full-UCI "go", in any letter case.
constexpr GoWord GoWords[] = {
    {"searchmoves", MOVES, false, 0, 0, nullptr},
    {"ponder", FLAG, false, 0, 0, [](SearchRequest& r, int64_t) { r.ponder = true; }},
    {"infinite", FLAG, false, 0, 0, [](SearchRequest& r, int64_t) { r.infinite = true; }},
    {"wtime", CLOCK, false, 0, INT32_MAX, [](SearchRequest& r, int64_t v) { r.clock[WHITE] = static_cast<int32_t>(v); }},
    {"btime", CLOCK, false, 0, INT32_MAX, [](SearchRequest& r, int64_t v) { r.clock[BLACK] = static_cast<int32_t>(v); }},
    {"winc", NUMBER, false, 0, INT32_MAX,
     [](SearchRequest& r, int64_t v) { r.increment[WHITE] = static_cast<int32_t>(v); }},
    {"binc", NUMBER, false, 0, INT32_MAX,
     [](SearchRequest& r, int64_t v) { r.increment[BLACK] = static_cast<int32_t>(v); }},
    {"movestogo", NUMBER, false, 1, INT32_MAX,
     [](SearchRequest& r, int64_t v) { r.moves_to_go = static_cast<int32_t>(v); }},
    {"movetime", NUMBER, true, 0, INT32_MAX, [](SearchRequest& r, int64_t v) { r.move_time = static_cast<int32_t>(v); }},
    {"nodes", NUMBER, true, 1, INT64_MAX, [](SearchRequest& r, int64_t v) { r.nodes = static_cast<uint64_t>(v); }},
    {"depth", NUMBER, true, 1, MAX_DEPTH_LIMIT, [](SearchRequest& r, int64_t v) { r.depth = static_cast<int32_t>(v); }},
    {"mate", NUMBER, true, 1, INT32_MAX, [](SearchRequest& r, int64_t v) { r.mate = static_cast<int32_t>(v); }},
};

// Reads the value of a limit into *value when it is a number from low to
// high; otherwise says why on an info string line and leaves *value alone.
bool read_limit(const char* key, char** cursor, int64_t low, int64_t high, int64_t* value) {
    const char* text = take_word(*cursor);
    if (!text) {
        printf("%sgo %s without a value: ignored\n", mode->notice_prefix, key);
        return false;
    }
    if (read_number(text, low, high, value) == NUMBER_OK) return true;
    printf("%sgo %s %s: ignored, %s takes a whole number from %lld to %lld\n", mode->notice_prefix, key, text, key,
           static_cast<long long>(low), static_cast<long long>(high));
    return false;
}

// A clock that is below zero or past the 32-bit range is read as its bound
// rather than ignored: without it the search would have no clock at all.
bool read_clock(const char* key, char** cursor, int64_t low, int64_t high, int64_t* value) {
    const char* text = take_word(*cursor);
    const NumberRead r = text ? read_number(text, low, high, value) : NOT_A_NUMBER;
    if (r == NUMBER_OK) return true;
    if (r == BELOW_RANGE || r == ABOVE_RANGE) {
        *value = r == BELOW_RANGE ? low : high;
        printf("%sgo %s %s: read as %d\n", mode->notice_prefix, key, text, static_cast<int32_t>(*value));
        return true;
    }
    printf("%sgo %s %s: ignored, %s takes a whole number of milliseconds\n", mode->notice_prefix, key,
           text ? text : "without a value", key);
    return false;
}

// Coordinate text of a move: four characters, and a promotion letter.
bool looks_like_move(const char* word) {
    const size_t n = strlen(word);
    return (n == 4 || (n == 5 && strchr("nbrqNBRQ", word[4]))) && parse_move_text(word) != 0;
}

// The moves of "searchmoves", up to the first word that is no move text;
// returns that word (null at the end of the line).
char* read_search_moves(char** cursor, SearchRequest& r) {
    char* word;
    while ((word = take_word(*cursor)) && looks_like_move(word)) {
        const Move m = text_to_move(word);
        if (m && is_legal(m))
            r.add_search_move(m);
        else
            printf("%sgo searchmoves %s: not a legal move, ignored\n", mode->notice_prefix, word);
    }
    return word;
}

void parse_go(char* args, SearchRequest& r) {
    char* cursor = args;
    char* word = take_word(cursor);
    while (word) {
        const GoWord* w = nullptr;
        for (const GoWord& g : GoWords)
            if (equals_nocase(word, g.word)) w = &g;
        if (w && w->value == MOVES) {
            word = read_search_moves(&cursor, r);
            continue;
        }
        int64_t v = 0;
        const bool read = !w                 ? false
                          : w->value == FLAG  ? true
                          : w->value == CLOCK ? read_clock(w->word, &cursor, w->low, w->high, &v)
                                              : read_limit(w->word, &cursor, w->low, w->high, &v);
        if (!w) printf("%sgo %s: unknown word, ignored\n", mode->notice_prefix, word);
        if (read) {
            w->set(r, v);
            r.limited |= w->limits;
        }
        word = take_word(cursor);
    }
}

// The reply to ponder on after the best move: the line's second move, else
// the table's move for the position after the best move, if it is legal.
Move ponder_move(const RootLine& line, Move best) {
    if (line.length > 1 && line.pv[0] == best) return line.pv[1];
    stack.ply = 0;
    make_move(best);
    Move reply = 0;
    const HashProbe h = probe_hash();
    if (h.hit && h.move && is_legal_move(h.move)) reply = h.move;
    unmake_move(best);
    return reply;
}

// The answer after the search, if there was one (a root without a legal
// move has none, and the table's row 0 is then an earlier search's). A search
// stopped before any root move had a score plays the first legal move.
void answer(const RootLine* line) {
    Move best = line && line->length > 0 ? line->pv[0] : 0;
    if (line && best == 0) best = first_legal_move();
    if (best == 0) {
        printf("bestmove 0000\n");
        return;
    }
    const Move reply = ponder_move(*line, best);
    printf("bestmove %s", move_to_text(best));
    if (reply) printf(" ponder %s", move_to_text(reply));
    printf("\n");
}

}  // namespace

void go_full(char* args) {
    if (refuse_unplayable()) {
        printf("bestmove 0000\n");
        return;
    }
    normalize_blanks(args);
    // Every limit comes from this "go" alone.
    limits = base_limits();
    SearchRequest& r = limits.request;
    parse_go(args, r);

    // Without the mover's clock or a move time there is no clock at all; a
    // "go" without any limit searches until "stop".
    const int32_t us = board.side;
    limits.timed = r.clock[us] || r.move_time;
    limits.go_flags = (r.ponder ? GO_PONDER : 0) | (r.infinite || !(limits.timed || r.limited) ? GO_INFINITE : 0);
    limits.depth_limit = level_depth_limit(r.depth.value_or(MAX_DEPTH_LIMIT));
    if (r.nodes && r.nodes < limits.node_limit) limits.node_limit = r.nodes;
    limits.plan = plan_time(r.clock[us].value_or(-1), r.increment[us], r.moves_to_go, r.move_time.value_or(-1),
                            option_value(OPTION_MOVE_OVERHEAD));
    limits.start_clock(clock_ms());

    // A mated or stalemated root: its score, then, as for any search, the
    // wait of a ponder or infinite "go".
    const bool searched = !root_without_legal_move();
    SearchResult found{};
    if (searched)
        found = iterative_deepening();
    else
        printf("info depth 0 score %s 0\n", in_check(board.side) ? "mate" : "cp");
    wait_for_stop_or_ponderhit();
    if (searched) choose_move_to_play(found.line);
    answer(searched ? &found.line : nullptr);
}

}  // namespace vorpent
