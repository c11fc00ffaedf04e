// "setoption": only the hash size is acted on.
#include <cstdio>

#include "frontend/frontend.h"
#include "search/search.h"

namespace vorpent {

// The accepted hash sizes in megabytes; 1 is read as a request for the
// common 16.
static int32_t hash_megabytes(int32_t n) {
    if (n == 1) return 16;
    if (n < 4) return 4;
    if (n > 256) return 256;
    return n;
}

void setoption_command(char* args) {
    const char* p = args;
    while (is_blank(*p)) p++;
    if (!starts_with_nocase(p, "hash")) {
        printf("unsupported option: %s\n", p);
        return;
    }
    // "Hash value N" with single blanks: the fields sit at fixed offsets.
    // Each offset is only looked at when the text reaches that far.
    if (p[4] == 0 || !starts_with_nocase(p + 5, "value")) return;
    const int32_t n = p[10] == 0 ? 0 : read_int(p + 11);
    const int32_t megabytes = hash_megabytes(n);
    printf("setting hash size to %d\n", megabytes);
    if (!resize_hash_table(megabytes)) hash_allocation_failed();
}

}  // namespace vorpent
