// Reading command text: blanks, words and numbers. Every command reads its
// words and numbers through these.
#include <cstring>

#include "frontend/frontend.h"

namespace vorpent {

const char* skip_blanks(const char* text) {
    while (is_blank(*text)) text++;
    return text;
}

Word next_word(const char*& cursor, bool (*separates)(char)) {
    const char* p = cursor;
    while (separates(*p)) p++;
    Word w{p, 0};
    while (*p && !separates(*p)) p++;
    w.length = static_cast<int32_t>(p - w.text);
    while (separates(*p)) p++;
    cursor = p;
    return w;
}

char* take_word(char*& cursor) {
    const char* p = cursor;
    const Word w = next_word(p, is_space);
    if (w.length == 0) return nullptr;
    char* word = cursor + (w.text - cursor);
    cursor = word + w.length;
    if (*cursor) *cursor++ = 0;
    return word;
}

void copy_word(Word w, char* out, int32_t size) {
    const int32_t n = w.length < size - 1 ? w.length : size - 1;
    memcpy(out, w.text, static_cast<size_t>(n));
    out[n] = 0;
}

void split_line(char* line, char* word) {
    const char* p = line;
    copy_word(next_word(p), word, WORD_SIZE);
    if (*p) memmove(line, p, strlen(p) + 1);
}

char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool starts_with_nocase(const char* text, const char* word) {
    for (; *word; text++, word++)
        if (to_lower(*text) != to_lower(*word)) return false;
    return true;
}

bool equals_nocase(const char* text, const char* word) {
    return starts_with_nocase(text, word) && text[strlen(word)] == 0;
}

// Runs of blanks and tabs become one blank, and carriage returns at the end
// are dropped: the commands that read tokens at fixed offsets see one blank
// between tokens, however many blanks or tabs a GUI put there.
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

// An optional sign and decimal digits. Beyond 63 bits the value saturates
// instead of overflowing, and says so, so that an absurd number still lands
// on the nearest bound of whatever range reads it, even a range that ends at
// INT64_MAX.
NumberText scan_number(const char* text) {
    NumberText n{0, false, false, text};
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        n.digits = true;
        const int32_t digit = *p - '0';
        if (v > (INT64_MAX - digit) / 10) n.saturated = true;
        if (!n.saturated) v = v * 10 + digit;
    }
    if (n.saturated) v = INT64_MAX;
    if (n.digits) n.end = p;
    n.value = negative ? -v : v;
    return n;
}

int32_t read_int(const char* text) {
    const int64_t v = scan_number(skip_blanks(text)).value;
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
}

NumberRead read_number(const char* text, int64_t low, int64_t high, int64_t* value) {
    const NumberText n = scan_number(text);
    if (!n.digits || *n.end != 0) return NOT_A_NUMBER;
    *value = n.value;
    if (n.value < low || (n.saturated && n.value < 0)) return BELOW_RANGE;
    if (n.value > high || n.saturated) return ABOVE_RANGE;
    return NUMBER_OK;
}

}  // namespace vorpent
