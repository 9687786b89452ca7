#ifndef GUARD_roster_h
#define GUARD_roster_h

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"
#include "columns.h"
#include "maxima.h"
#include "row.h"
#include "source.h"

// Reading whole rosters: every record is either graded or named in exactly
// one problem, and a bad record never costs the records after it.

// A student who could be graded: all that is kept of a record once graded.
struct Graded_student {
    std::string name;
    double grade;
};

// A record that could not be graded, or an input that could not be read.
struct Roster_problem {
    unsigned long line;  // from 1; 0 when the problem is the input's, not a line's
    std::string message; // names and tokens in it are already made printable
};

// Where problems go, each as it is found: the line (0 for the input's own) and
// the message, valid for the call only.
using Problem_report = std::function<void(unsigned long line, std::string_view message)>;

// What one record of a roster holds: nothing to grade, a student, a problem,
// or (in a table) the maxima of the scores: a "Points Possible" row.
enum class Line_kind { blank, record, problem, maxima };

// The blank-separated format: a row of no cells is blank; otherwise the name,
// the midterm and final scores, then the homework, every one a score. Fills s
// for a record, problem's text for a problem.
Line_kind line_record(const Row& row, Student_info& s, std::string& problem);

// line_record for one line of text, its line end removed.
Line_kind parse_line(std::string_view line, Student_info& s, std::string& problem);

// A table's row (CSV), its parts where columns say. Not a student: a row whose
// name is "Points Possible" (the maxima that course platforms export: kind
// maxima), and a row with no name and no score (blank). A score may be
// written as a percentage ("80 %"). A homework cell that is empty, "-", "EX"
// or "N/A" is work not counted; any other cell that is not a score is a
// problem, and so are an empty name (with scores) and an empty midterm or
// final. With maxima, scores in points become percentages of them.
Line_kind table_record(const Row& row, const Columns& columns, Student_info& s,
                       std::string& problem, const Maxima* maxima = nullptr);

// Which graded students a reader keeps (none given: all of them). A program
// that writes only the passing students need not hold the failing ones.
using Student_filter = std::function<bool(double grade)>;

// Grades s and appends it to students when keep lets it, or returns false with
// the problem's text when it cannot be graded (it has no homework).
bool grade_record(const Student_info& s, std::vector<Graded_student>& students,
                  std::string& problem, const Student_filter& keep = nullptr);

// Reads every line of a blank-separated roster, appends each student it grades
// to students, and reports each problem as it is found, in the order of the
// lines. A failure to read ends the input with a problem of line 0 that gives
// the system's reason.
void read_roster(Source& source, std::vector<Graded_student>& students,
                 const Problem_report& report, const Student_filter& keep = nullptr);

// How a table is read.
struct Table_options {
    char delimiter = ',';
    Column_patterns columns; // by position when none is given
    bool percent = false;    // scores in points become percentages (needs columns)
    std::vector<Max_option> maxima;
};

// The same for the rows of a table. The first row that is not empty is the
// header: by position, it is skipped when is_positional_header says so; with
// patterns, it gives the columns, and when it cannot, its problems are
// reported at its line and no row of the input is read. With percent, the
// maxima come from the options, the header and a Points Possible row before
// the first student; a column without one is reported at the first row that
// is not skipped, and then, as after a Points Possible row with a cell that
// is not a maximum, no student of the input is graded.
void read_table(Row_reader& reader, const Table_options& options,
                std::vector<Graded_student>& students, const Problem_report& report,
                const Student_filter& keep = nullptr);

// read_table over the CSV of source.
void read_csv_roster(Source& source, const Table_options& options,
                     std::vector<Graded_student>& students, const Problem_report& report,
                     const Student_filter& keep = nullptr);

// Pointers to students in name order, byte by byte; equal names keep their order.
std::vector<const Graded_student*> sorted_by_name(const std::vector<Graded_student>& students);

#endif
