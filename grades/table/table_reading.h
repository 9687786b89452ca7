// Reading a table's rows into graded students or problems.
#ifndef GUARD_table_reading_h
#define GUARD_table_reading_h

#include "policy.h"
#include "row.h"
#include "sink.h"
#include "table_options.h"

// Every record is either graded or named in exactly one problem, and a bad
// record never costs the records after it.
//
// The first row that is not empty is the header. It tells the platform,
// unless the options name it. Without a platform or patterns, the columns
// are by position, and the header is skipped when is_positional_header says
// so; with patterns, it gives the columns, and when it cannot (or a
// platform's export has no patterns, or the names are neither a platform's
// nor given), its problems are reported at its line and no row of the input
// is read. With show_columns, the rows are read only as far as the first
// student, and the columns chosen (or offered) go to the sink instead of the
// students; else an input whose rows that are not blank give neither a
// student nor a problem has the problem "no students" (line 0). With
// percent, the maxima come from the options, the header and a Points
// Possible row before the first student; a column without one is reported at
// the first row that is not skipped, and then, as after a Points Possible row
// with a cell that is not a maximum, no student of the input is graded. A
// failure to read ends the input with a problem of line 0 that gives the
// system's reason.
void read_table(Row_reader& reader, const Table_options& options, Roster_sink& sink,
                const Policy& policy = Policy());

// How the reading of a table read in parts went: whether it reached the
// students, and whether it stopped before the end of what it was given.
struct Table_part {
    bool students_reached = false;
    bool stopped = false;
};

// read_table for the first part of a table.
Table_part read_first_part(Row_reader& reader, const Table_options& options, Roster_sink& sink,
                           const Policy& policy);

// read_table for a later part of a table, whose rows rest gives: the
// table's start is read from start, its header and the rows before its
// first student, and what they give goes to the sink before rest_begins();
// the students and problems of rest follow. Nothing is said of the table as
// a whole (such as "no students"): that is the first part's to say.
Table_part read_later_part(Row_reader& start, Row_reader& rest, const Table_options& options,
                           Roster_sink& sink, const Policy& policy);

#endif
