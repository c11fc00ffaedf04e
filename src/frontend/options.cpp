// The option table: each option's name, type, default, range and the action
// on a change, or the limit of every search it sets. The "uci" answer prints
// its lines from the table, and "setoption" is read through it; a new option
// is one row, and one the search reads also the field of SearchLimits it
// fills, whose default is the option's.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "search/deepen.h"
#include "search/game_rules.h"
#include "search/hash.h"
#include "search/limits.h"
#include "search/strength.h"
#include "search/threads.h"

namespace vorpent {

namespace {

enum OptionType : uint8_t { SPIN, CHECK, BUTTON };

// How "setoption" reads an option.
enum OptionForm : uint8_t {
    // "<name> value <value>", the name in any case and with any blanks; the
    // value is checked against the type and the range.
    NAMED,
    // The Hash option's own form, as GUIs have always sent it: "Hash value N"
    // with single blanks, matched by its first four letters, the number read
    // at fixed offsets and any number mapped to a size (hash_megabytes).
    FIXED_OFFSETS,
    // Announced so that a GUI may use the feature; setting it changes
    // nothing, and only a mode that accepts it takes it silently.
    ANNOUNCED_ONLY,
};

struct Option {
    const char* name;
    OptionType type;
    OptionForm form;
    int32_t default_value, min, max;
    void (*changed)(int32_t value) = nullptr;  // run after the value changed
    OptionId id = OPTION_UNNAMED;               // when the front end reads it by name
    // The limit of every search it sets (base_limits); null for an option
    // the search does not read.
    int32_t SearchLimits::*limit = nullptr;
};

// A spin option the search reads: it sets that limit, and its default is
// the limit's own.
constexpr Option search_spin(const char* name, int32_t min, int32_t max, int32_t SearchLimits::*limit,
                             OptionId id = OPTION_UNNAMED, void (*changed)(int32_t) = nullptr) {
    return {name, SPIN, NAMED, SearchLimits{}.*limit, min, max, changed, id, limit};
}

void full_uci_changed(int32_t on) { set_mode(on ? FULL_UCI_MODE : PLAIN_MODE); }
void chess960_changed(int32_t on) { set_chess960(on != 0); }
void clear_hash_pressed(int32_t) { new_game(); }
// A thread the system refuses leaves the search on those it has.
void threads_changed(int32_t n) {
    const int32_t started = set_search_threads(n);
    if (started < n) printf("info string Threads: %d of %d threads could be started\n", started, n);
}

// In the order of the "uci" answer: the two long-standing options first.
constexpr Option Options[] = {
    {"Hash", SPIN, FIXED_OFFSETS, HASH_ANNOUNCED_MB, HASH_ANNOUNCED_MIN_MB, HASH_ANNOUNCED_MAX_MB},
    {"Ponder", CHECK, ANNOUNCED_ONLY, 1, 0, 1},
    {"Full UCI", CHECK, NAMED, 0, 0, 1, full_uci_changed},
    // The lag the full-UCI time plan allows for, in milliseconds.
    {"Move Overhead", SPIN, NAMED, 10, 0, 5000, nullptr, OPTION_MOVE_OVERHEAD},
    // Fischer Random castling, read and written king-takes-rook; it takes
    // effect at the next position set up.
    {"UCI_Chess960", CHECK, NAMED, 0, 0, 1, chess960_changed},
    // Root lines searched and shown, best first.
    search_spin("MultiPV", 1, MAX_MULTIPV, &SearchLimits::multipv, OPTION_MULTIPV),
    // Play at the level of UCI_Elo, on Stockfish's scale.
    {"UCI_LimitStrength", CHECK, NAMED, 0, 0, 1, nullptr, OPTION_LIMIT_STRENGTH},
    {"UCI_Elo", SPIN, NAMED, 1500, ELO_MIN, ELO_MAX, nullptr, OPTION_ELO},
    // Win, draw and loss chances behind every score shown.
    {"UCI_ShowWDL", CHECK, NAMED, 0, 0, 1, nullptr, OPTION_SHOW_WDL},
    // Forgets every game before, as a new game in full UCI does.
    {"Clear Hash", BUTTON, NAMED, 0, 0, 0, clear_hash_pressed},
    // Threads a search runs on, sharing the hash table.
    search_spin("Threads", 1, MAX_THREADS, &SearchLimits::threads, OPTION_UNNAMED, threads_changed),
};
constexpr int32_t OPTION_ROWS = sizeof Options / sizeof Options[0];

// The row of each OptionId. An id without its row, or with two, fails here
// rather than reading another option's value.
struct RowTable {
    int32_t of[OPTION_IDS];
};
consteval RowTable make_rows() {
    RowTable t{};
    for (int32_t id = 0; id < OPTION_IDS; id++) {
        int32_t rows = 0;
        for (int32_t i = 0; i < OPTION_ROWS; i++)
            if (Options[i].id == id) t.of[id] = i, rows++;
        if (rows != 1) t.of[id] = -1;
    }
    return t;
}
constexpr RowTable RowOf = make_rows();
consteval bool every_id_has_one_row() {
    for (const int32_t row : RowOf.of)
        if (row < 0) return false;
    return true;
}
static_assert(every_id_has_one_row(), "each OptionId names one row of the option table");

int32_t Values[OPTION_ROWS];

// An option's name as sent: any letter case, and an underscore for a blank,
// so that tools that split their lists of options at blanks can name
// "Full UCI" as Full_UCI.
bool names_option(const char* sent, const char* name) {
    for (; *name; sent++, name++) {
        const bool blank = (*sent == ' ' || *sent == '_') && (*name == ' ' || *name == '_');
        if (!blank && to_lower(*sent) != to_lower(*name)) return false;
    }
    return *sent == 0;
}

// The Hash option, read as it always was; the size is taken whatever the mode.
void set_hash(const char* p) {
    // Each offset is only looked at when the text reaches that far.
    if (p[4] == 0 || !starts_with_nocase(p + 5, "value")) return;
    const int32_t megabytes = hash_megabytes(p[10] == 0 ? 0 : read_int(p + 11));
    printf("%ssetting hash size to %d\n", mode->notice_prefix, megabytes);
    if (!resize_hash_table(megabytes)) hash_allocation_failed();
}

// A value for a row in the NAMED form: checked, kept, acted on; a bad one
// is named with what the option takes, and the option keeps its value.
void set_named(const Option& o, const char* value) {
    int32_t v = 0;
    if (o.type == CHECK) {
        if (!equals_nocase(value, "true") && !equals_nocase(value, "false")) {
            printf("%s%s takes true or false, not '%s': unchanged\n", mode->notice_prefix, o.name, value);
            return;
        }
        v = equals_nocase(value, "true");
    } else if (o.type == SPIN) {
        int64_t n = 0;
        if (read_number(value, o.min, o.max, &n) != NUMBER_OK) {
            printf("%s%s takes a whole number from %d to %d, not '%s': unchanged\n", mode->notice_prefix, o.name,
                   o.min, o.max, value);
            return;
        }
        v = static_cast<int32_t>(n);
    }
    Values[&o - Options] = v;
    if (o.changed) o.changed(v);
}

}  // namespace

int32_t option_value(OptionId id) { return Values[RowOf.of[id]]; }

// Every option at its default, and what follows from each (the mode, the
// Chess960 rules, the threads); a button's action is not run.
void reset_options() {
    for (int32_t i = 0; i < OPTION_ROWS; i++) {
        const Option& o = Options[i];
        Values[i] = o.default_value;
        if (o.changed && o.type != BUTTON) o.changed(o.default_value);
    }
}

void set_option_limits(SearchLimits& l) {
    for (int32_t i = 0; i < OPTION_ROWS; i++)
        if (Options[i].limit) l.*Options[i].limit = Values[i];
}

void print_option_lines() {
    for (const Option& o : Options) {
        if (o.type == SPIN)
            printf("option name %s type spin default %d min %d max %d\n", o.name, o.default_value, o.min, o.max);
        else if (o.type == CHECK)
            printf("option name %s type check default %s\n", o.name, o.default_value ? "true" : "false");
        else
            printf("option name %s type button\n", o.name);
    }
}

void setoption_command(char* args) {
    const char* p = skip_blanks(args);
    for (const Option& o : Options)
        if (o.form == FIXED_OFFSETS && starts_with_nocase(p, o.name)) {
            set_hash(p);
            return;
        }
    // The name runs up to the word "value"; the value is the rest.
    char name[LINE_SIZE];
    snprintf(name, sizeof name, "%s", p);
    normalize_blanks(name);
    const char* value = name + strlen(name);
    for (char* q = name; *q; q++)
        if (*q == ' ' && starts_with_nocase(q + 1, "value") && (q[6] == ' ' || q[6] == 0)) {
            *q = 0;
            value = q[6] ? q + 7 : q + 6;
            break;
        }
    for (const Option& o : Options) {
        if (o.form == FIXED_OFFSETS || !names_option(name, o.name)) continue;
        if (o.form == NAMED) {
            set_named(o, value);
            return;
        }
        if (mode->takes_announced_options) return;
        break;
    }
    printf("%sunsupported option: %s\n", mode->notice_prefix, p);
}

}  // namespace vorpent
