// Number reading and blank handling shared by the commands.
#include "frontend/frontend.h"

namespace vorpent {

// Blanks, an optional sign, then decimal digits up to the first non-digit.
// Text without digits reads 0; values beyond 32 bits saturate rather than
// wrap, so an absurd argument still lands on the nearest bound.
int32_t read_int(const char* text) {
    while (is_blank(*text)) text++;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    int64_t v = 0;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; *text >= '0' && *text <= '9'; text++) {
        v = v * 10 + (*text - '0');
        if (v > limit) v = limit;
    }
    return static_cast<int32_t>(negative ? -v : v);
}

// The commands that read tokens at fixed offsets see one blank between
// tokens, however many blanks or tabs a GUI put there.
void normalize_blanks(char* text) {
    char* out = text;
    for (const char* p = text; *p; p++) {
        if (*p == ' ' || *p == '\t') {
            if (out > text && out[-1] == ' ') continue;
            *out++ = ' ';
        } else {
            *out++ = *p;
        }
    }
    while (out > text && out[-1] == '\r') out--;
    *out = 0;
}

}  // namespace vorpent
