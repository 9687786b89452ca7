// Reading whole rosters: rows into graded students or problems, for the
// blank-separated format and for tables (CSV, workbooks).
#ifndef GUARD_roster_h
#define GUARD_roster_h

#include <string>

#include "Student_info.h"
#include "columns.h"
#include "maxima.h"
#include "policy.h"
#include "row.h"
#include "sink.h"
#include "source.h"
#include "table_options.h"

// Every record is either graded or named in exactly one problem, and a bad
// record never costs the records after it.

// What one record of a roster holds: nothing to grade, a student, a problem,
// or (in a table) the maxima of the scores: a "Points Possible" row.
enum class Line_kind { blank, record, problem, maxima };

// The blank-separated format: a row of no cells is blank; otherwise the name,
// the midterm and final scores, then the homework, every one a score. Fills s
// for a record, problem's text for a problem.
Line_kind line_record(const Row& row, Student_info& s, std::string& problem);

// What a table's row is, told from its name (read into name) and whether it
// has scores: a row named "Points Possible" is maxima; one with no name and
// no score, or the name the platform gives a row that is no student, is blank; one with scores and
// no name a problem ("expected a name"); any other a record, whose scores table_record then reads.
Line_kind table_row_kind(const Row& row, const Columns& columns, std::string& name,
                         std::string& problem, bool decimal_comma = false);

// How a table's record is read beyond its columns: with maxima, scores in
// points become percentages of them; missing scores count as missing says;
// with decimal_comma, a score cell with one comma between digits ("8,50")
// reads with the comma as its point.
struct Record_rules {
    const Maxima* maxima = nullptr;
    Missing missing = Missing::skip;
    bool decimal_comma = false;
};

// What reading a table's record found beside its scores.
struct Record_notes {
    std::size_t not_counted = 0; // homework cells that did not count
    std::size_t empty = 0;       // of those, the ones empty, "-" or short of the row
    bool decimal_comma = false;  // a score was read with a decimal comma
};

// The scores of a table's record into s, its name already there. A score may
// be written as a percentage ("80 %"). A homework cell that is "EX", "N/A"
// or one of the platform's marks of work not graded is work not counted, and
// so is one that is empty or "-" unless missing scores are 0; such cells are
// counted in notes. Any other cell that is not a score is a problem, and so
// is an empty midterm or final unless missing scores are 0.
Line_kind table_record(const Row& row, const Columns& columns, const Record_rules& rules,
                       Student_info& s, Record_notes& notes, std::string& problem);

// Grades s under policy and hands it to sink, or returns false with the
// problem's text when it cannot be graded (it has no homework).
bool grade_record(const Student_info& s, const Policy& policy, Roster_sink& sink,
                  std::string& problem);

// True when a line splits on ',', ';' or a tab into 3 cells or more.
bool looks_like_a_table(std::string_view line);

// Reads every line of a blank-separated roster into sink, each student graded
// under policy. A failure to read ends the input with a problem of line 0
// that gives the system's reason. When the first line that is not blank is
// no record and looks_like_a_table, that is the input's one problem ("this
// looks like a CSV table: give --csv"), and nothing more of it is read.
void read_roster(Source& source, Roster_sink& sink, const Policy& policy = Policy());

// The same for the rows of a table. The first row that is not empty is the
// header. It tells the platform, unless the options name it. Without a
// platform or patterns, the columns are by position, and the header is
// skipped when is_positional_header says so; with patterns, it gives the
// columns, and when it cannot (or a platform's export has no patterns, or
// the names are neither a platform's nor given), its problems are reported
// at its line and no row of the input is read. With show_columns, the rows
// are read only as far as the first student, and the columns chosen (or
// offered) go to the sink instead of the students; else an input whose rows
// that are not blank give neither a student nor a problem has the problem
// "no students" (line 0). With percent, the
// maxima come from the options, the header and a Points Possible row before
// the first student; a column without one is reported at the first row that
// is not skipped, and then, as after a Points Possible row with a cell that
// is not a maximum, no student of the input is graded.
void read_table(Row_reader& reader, const Table_options& options, Roster_sink& sink,
                const Policy& policy = Policy());

// read_table over the CSV of source.
void read_csv_roster(Source& source, const Table_options& options, Roster_sink& sink,
                     const Policy& policy = Policy());

#endif
