// Reading a blank-separated roster: its lines into graded students or
// problems.
#ifndef GUARD_roster_h
#define GUARD_roster_h

#include <string>
#include <string_view>

#include "policy.h"
#include "row.h"
#include "sink.h"

// True when a line splits on ',', ';' or a tab into 3 cells or more.
bool looks_like_a_table(std::string_view line);

// Reads every line of a blank-separated roster from reader into sink, each
// student graded under policy; every record is either graded or named in
// exactly one problem. A failure to read ends the input with a problem of
// line 0 that gives the system's reason. When the first line that is not
// blank is no record and looks_like_a_table, that is the input's one problem
// ("this looks like a CSV table: give CSV_OPTION", the option as the command
// line spells it), and nothing more of it is read.
void read_roster(Row_reader& reader, Roster_sink& sink, const Policy& policy,
                 const std::string& csv_option);

// Where the reading of a roster read in parts is: at_start while no line that
// is not blank has been read (a part after the first starts with it false),
// stopped once the reading gave up on the input as a table.
struct Roster_part {
    bool at_start = true;
    bool stopped = false;
};
// read_roster for one part of a roster, from where part says it is.
void read_roster(Row_reader& reader, Roster_sink& sink, const Policy& policy,
                 const std::string& csv_option, Roster_part& part);

#endif
