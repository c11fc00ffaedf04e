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
void read_clock(const char* key, char** cursor, std::optional<int32_t>* clock) {
    const char* text = take_word(*cursor);
    int64_t v = 0;
    const NumberRead r = text ? read_number(text, 0, INT32_MAX, &v) : NOT_A_NUMBER;
    if (r == NUMBER_OK) {
        *clock = static_cast<int32_t>(v);
    } else if (r == BELOW_RANGE || r == ABOVE_RANGE) {
        *clock = r == BELOW_RANGE ? 0 : INT32_MAX;
        printf("%sgo %s %s: read as %d\n", mode->notice_prefix, key, text, **clock);
    } else {
        printf("%sgo %s %s: ignored, %s takes a whole number of milliseconds\n", mode->notice_prefix, key,
               text ? text : "without a value", key);
    }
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
    int64_t v = 0;
    char* cursor = args;
    char* word = take_word(cursor);
    while (word) {
        if (equals_nocase(word, "searchmoves")) {
            word = read_search_moves(&cursor, r);
            continue;
        }
        if (equals_nocase(word, "ponder")) {
            r.ponder = true;
        } else if (equals_nocase(word, "infinite")) {
            r.infinite = true;
        } else if (equals_nocase(word, "wtime")) {
            read_clock("wtime", &cursor, &r.clock[WHITE]);
        } else if (equals_nocase(word, "btime")) {
            read_clock("btime", &cursor, &r.clock[BLACK]);
        } else if (equals_nocase(word, "winc")) {
            if (read_limit("winc", &cursor, 0, INT32_MAX, &v)) r.increment[WHITE] = static_cast<int32_t>(v);
        } else if (equals_nocase(word, "binc")) {
            if (read_limit("binc", &cursor, 0, INT32_MAX, &v)) r.increment[BLACK] = static_cast<int32_t>(v);
        } else if (equals_nocase(word, "movestogo")) {
            if (read_limit("movestogo", &cursor, 1, INT32_MAX, &v)) r.moves_to_go = static_cast<int32_t>(v);
        } else if (equals_nocase(word, "movetime")) {
            if (read_limit("movetime", &cursor, 0, INT32_MAX, &v)) r.move_time = static_cast<int32_t>(v);
        } else if (equals_nocase(word, "nodes")) {
            if (read_limit("nodes", &cursor, 1, INT64_MAX, &v)) r.nodes = static_cast<uint64_t>(v);
        } else if (equals_nocase(word, "depth")) {
            if (read_limit("depth", &cursor, 1, MAX_DEPTH_LIMIT, &v)) r.depth = static_cast<int32_t>(v);
        } else if (equals_nocase(word, "mate")) {
            if (read_limit("mate", &cursor, 1, INT32_MAX, &v)) r.mate = static_cast<int32_t>(v);
        } else {
            printf("%sgo %s: unknown word, ignored\n", mode->notice_prefix, word);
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
    SearchRequest r;
    parse_go(args, r);
    limits = base_limits();
    limits.search_move_count = r.search_move_count;
    memcpy(limits.search_moves, r.search_moves, sizeof(Move) * static_cast<size_t>(r.search_move_count));

    // Without the mover's clock or a move time there is no clock at all; a
    // "go" without any limit searches until "stop".
    const int32_t us = board.side;
    limits.timed = r.clock[us] || r.move_time;
    const bool limited = limits.timed || r.nodes || r.depth || r.mate || r.infinite;
    limits.go_flags = (r.ponder ? GO_PONDER : 0) | (r.infinite || !limited ? GO_INFINITE : 0);
    limits.depth_limit = r.depth.value_or(MAX_DEPTH_LIMIT);
    if (r.nodes && r.nodes < limits.node_limit) limits.node_limit = r.nodes;
    limits.mate_limit = r.mate;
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
