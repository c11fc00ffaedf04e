// The position command, the conversion of coordinate text into a move of
// the current position, and the refusal of a board the engine cannot play on.
#include <cstdio>

#include "eval/eval.h"
#include "frontend/frontend.h"
#include "movegen/movegen.h"

namespace vorpent {

int32_t refuse_unplayable() {
    if (board_is_playable()) return 0;
    printf("%sIllegal position: each side needs exactly one king and the side not to move must not be in check\n",
           mode->notice_prefix);
    return 1;
}

Move parse_move_text(const char* text) {
    // Four characters, tested one at a time, then an optional promotion letter.
    if (text[0] < 'a' || text[0] > 'h') return 0;
    if (text[1] < '1' || text[1] > '8') return 0;
    if (text[2] < 'a' || text[2] > 'h') return 0;
    if (text[3] < '1' || text[3] > '8') return 0;
    Move wanted = static_cast<Move>(((text[1] - '1') * 16 + (text[0] - 'a')) << 8 | ((text[3] - '1') * 16 + (text[2] - 'a')));
    switch (text[4]) {
        case 'n': case 'N': wanted |= MOVE_PROMO_N; break;
        case 'b': case 'B': wanted |= MOVE_PROMO_B; break;
        case 'r': case 'R': wanted |= MOVE_PROMO_R; break;
        case 'q': case 'Q': wanted |= MOVE_PROMO_Q; break;
        default: break;
    }
    return wanted;
}

Move text_to_move(const char* text) {
    const Move wanted = parse_move_text(text);
    if (wanted == 0) return 0;
    // The first generated move with the same squares and promotion.
    return first_generated_move([wanted](Move m) { return (m & MOVE_NOTATION) == wanted; });
}

void set_up(const char* fen) {
    if (set_up_position(fen) < 0) printf("%sFEN error \n", mode->notice_prefix);
}

// A game that keeps the fifty-move rule also reads the FEN's counters.
static void set_up_game(const char* fen) {
    set_up(fen);
    if (mode->fifty_move_rule) read_fen_counters(fen);
}

void position_command(char* args) {
    // Part of a game is a wrong game: a cut line is not played at all.
    if (line_was_cut) {
        printf("%sError, position line cut at %d characters: ignored\n", mode->notice_prefix, LINE_SIZE - 1);
        return;
    }
    normalize_blanks(args);
    const char* p = args;
    // The start position, a FEN, or the current position.
    if (starts_with_nocase(p, "startpos")) {
        set_up_game(START_FEN);
        p += 8;
    } else if (starts_with_nocase(p, "fen")) {
        p = p[3] ? p + 4 : p + 3;  // the FEN follows one separator
        set_up_game(p);
        while (*p && *p != 'm') p++;
        if (*p == 0) return;
    }
    // Then, if the word "moves" follows, the moves.
    p = skip_blanks(p);
    if (!starts_with_nocase(p, "moves")) return;
    // Each move is made at search ply 0.
    p = skip_blanks(p + 5);
    while (*p) {
        // A move that left its own king attacked ends the list here.
        if (refuse_unplayable()) return;
        if (board.ply >= MAX_GAME_PLY) {
            printf("%sError, game history full: %s \n", mode->notice_prefix, p);
            return;
        }
        const Move m = text_to_move(p);
        if (m == 0) {
            printf("%sError, Invalid move: %s \n", mode->notice_prefix, p);
            return;
        }
        stack.ply = 0;
        make_move(m);
        // The move's text ends at the first character that is no letter or digit.
        while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) p++;
        p = skip_blanks(p);
    }
}

}  // namespace vorpent
