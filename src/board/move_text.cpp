// Coordinate text of a move.
#include "board/board.h"

namespace vorpent {

// Every call writes here, so a returned text lasts only until the next call.
static char move_text_buffer[8];

const char* move_to_text(Move m) {
    // The from square sits in bits 8 to 15, rank above file: 0x14 is file 4, rank 1, so e2.
    move_text_buffer[0] = static_cast<char>('a' + ((m >> 8) & 0xf));
    move_text_buffer[1] = static_cast<char>('1' + ((m >> 12) & 0xf));
    move_text_buffer[2] = static_cast<char>('a' + (m & 0xf));
    move_text_buffer[3] = static_cast<char>('1' + ((m >> 4) & 0xf));
    int32_t n = 4;
    if (m & MOVE_PROMO) {
        move_text_buffer[n++] = (m & MOVE_PROMO_Q) ? 'q' : (m & MOVE_PROMO_R) ? 'r' : (m & MOVE_PROMO_B) ? 'b' : 'n';
    }
    move_text_buffer[n] = 0;
    return move_text_buffer;
}

}  // namespace vorpent
