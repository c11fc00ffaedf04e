// "setoption": the hash size, and the options of full UCI (the switch, the
// Move Overhead of its time plan, and Ponder, which it accepts silently).
#include <cstdio>
#include <cstring>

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

void set_full_uci_mode(bool on) {
    set_full_uci(on);
    notice_prefix = on ? "info string " : "";
}

// The options other than Hash, named in any letter case and with any blanks:
// "<name> value <value>". Returns false for a name it does not know.
static bool named_option(const char* text) {
    char name[LINE_SIZE];
    snprintf(name, sizeof name, "%s", text);
    normalize_blanks(name);
    // The name runs up to the word "value"; the value is the rest.
    char* value = name + strlen(name);
    for (char* p = name; *p; p++)
        if (*p == ' ' && starts_with_nocase(p + 1, "value") && (p[6] == ' ' || p[6] == 0)) {
            *p = 0;
            value = p[6] ? p + 7 : p + 6;
            break;
        }
    if (equals_nocase(name, "full uci")) {
        if (equals_nocase(value, "true") || equals_nocase(value, "false"))
            set_full_uci_mode(equals_nocase(value, "true"));
        else
            printf("%sFull UCI takes true or false, not '%s': unchanged\n", notice_prefix, value);
        return true;
    }
    if (equals_nocase(name, "move overhead")) {
        int64_t ms = 0;
        if (read_number(value, 0, MOVE_OVERHEAD_MAX, &ms) == NUMBER_OK)
            move_overhead = static_cast<int32_t>(ms);
        else
            printf("%sMove Overhead takes a whole number from 0 to %d, not '%s': unchanged\n", notice_prefix,
                   MOVE_OVERHEAD_MAX, value);
        return true;
    }
    if (equals_nocase(name, "uci_chess960")) {
        if (equals_nocase(value, "true") || equals_nocase(value, "false"))
            set_chess960(equals_nocase(value, "true"));
        else
            printf("%sUCI_Chess960 takes true or false, not '%s': unchanged\n", notice_prefix, value);
        return true;
    }
    // Pondering follows "go ponder"; the option only tells the GUI it may.
    return full_uci && equals_nocase(name, "ponder");
}

void setoption_command(char* args) {
    const char* p = args;
    while (is_blank(*p)) p++;
    if (!starts_with_nocase(p, "hash")) {
        if (!named_option(p)) printf("%sunsupported option: %s\n", notice_prefix, p);
        return;
    }
    // "Hash value N" with single blanks: the fields sit at fixed offsets.
    // Each offset is only looked at when the text reaches that far.
    if (p[4] == 0 || !starts_with_nocase(p + 5, "value")) return;
    const int32_t n = p[10] == 0 ? 0 : read_int(p + 11);
    const int32_t megabytes = hash_megabytes(n);
    printf("%ssetting hash size to %d\n", notice_prefix, megabytes);
    if (!resize_hash_table(megabytes)) hash_allocation_failed();
}

}  // namespace vorpent
