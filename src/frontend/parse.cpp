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

// A whole decimal number, sign allowed, nothing after the digits. Values
// far beyond any range saturate instead of overflowing.
NumberRead read_number(const char* text, int64_t low, int64_t high, int64_t* value) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    if (*p < '0' || *p > '9') return NOT_A_NUMBER;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; p++)
        if (v < INT64_MAX / 100) v = v * 10 + (*p - '0');
    if (*p != 0) return NOT_A_NUMBER;
    *value = negative ? -v : v;
    if (*value < low) return BELOW_RANGE;
    if (*value > high) return ABOVE_RANGE;
    return NUMBER_OK;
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
