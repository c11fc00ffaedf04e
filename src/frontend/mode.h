// The two protocols the engine speaks, each one record. By default it answers
// as it always has; the "Full UCI" option switches to the protocol as clients
// use it today. Everything the two differ in is a field below, and the rest
// of the front end reads the current record instead of testing a flag:
// which "go" runs, what each command does during a search, the prefix of the
// lines that are no protocol, the fifty-move rule with the FEN's counters,
// what "ucinewgame" does, the report lines, and the search's clock rules.
#pragma once
#include <cstdint>

#include "search/report.h"

namespace vorpent {

// What a command does when it arrives during a search or its wait.
enum InSearch : uint8_t {
    REFUSE,  // "Unexpected command: <line>", and the line is dropped
    HOLD,    // kept, in order, and run after the search has answered
    ANSWER,  // run at once; the search goes on
    ACT,     // acts on the search ("stop", "ponderhit", "quit")
    IGNORE,  // taken and dropped
};

// How a command's word is matched during a search: as the whole first word
// of the line, or as the start of the line as it came (any case either way).
enum Match : uint8_t { WHOLE_WORD, LINE_START };

struct SearchRule {
    InSearch action;
    Match match;
};

enum ModeId : uint8_t { PLAIN_MODE, FULL_UCI_MODE, MODES };

struct ProtocolMode {
    ModeId id;  // also the column of the command table's rules during a search
    // Every line that is not part of the protocol (an error, a message, the
    // statistics) starts with this, so that a GUI shows it instead of choking.
    const char* notice_prefix;
    // "go": reads its limits, searches, waits and answers in this mode's form.
    void (*go)(char* args);
    // During a search, a line whose word matches no command.
    InSearch unknown_in_search;
    // The fifty-move rule: "position" reads the FEN's counters and the set-up
    // position counts for repetitions; a node at 100 half-moves is a draw.
    bool fifty_move_rule;
    // "ucinewgame" forgets the last game (table, killers, history).
    bool new_game_forgets;
    // An option announced only to tell a GUI it may use a feature (Ponder)
    // is taken silently when set; otherwise it is unsupported.
    bool takes_announced_options;
    // The protocol lines of the search's reports.
    const SearchReporter* reporter;
    // The search's clock: read every clock_mask + 1 nodes; it stops a search
    // only once a root move has a score; "ponderhit" starts it afresh.
    uint32_t clock_mask;
    bool clock_needs_score;
    bool clock_starts_at_ponderhit;
};

extern const ProtocolMode* mode;

// Switches the protocol: the record, and what follows from it elsewhere
// (the search's fifty-move rule, the report printers).
void set_mode(ModeId id);

}  // namespace vorpent
