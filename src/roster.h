#ifndef GUARD_roster_h
#define GUARD_roster_h

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"

// Reading whole rosters, one record a line: every line is either graded or
// named in exactly one problem, and a bad line never costs the lines after it.
//
// A line's fields are separated by runs of blanks (space, tab, CR, vertical
// tab, form feed): the name, the midterm and final scores, then the homework.

// The longest line a roster may hold, in bytes, its line end not counted.
const std::size_t max_line_size = std::size_t(16) << 20;

// A student who could be graded: all that is kept of a record once graded.
struct Graded_student {
    std::string name;
    double grade;
};

// A line that could not be graded, or an input that could not be read.
struct Roster_problem {
    unsigned long line;  // from 1; 0 when the problem is the input's, not a line's
    std::string message; // names and tokens in it are already made printable
};

// What one line of a roster holds.
enum class Line_kind { blank, record, problem };

// True when field reads as a score: an optional sign, digits with an optional
// point and fraction (or a point and digits), an optional exponent, and a
// value within the range of a double. Then value is the nearest double, as
// stream extraction gives it: an exponent too small gives 0 or a subnormal.
bool parse_score(std::string_view field, double& value);

// Reads the fields of a record into s: fields[0] is the name, the next two are
// the midterm and final scores, the rest the homework. Returns false with the
// problem's text when there are fewer than three fields or one is not a score.
bool parse_fields(const std::vector<std::string_view>& fields, Student_info& s,
                  std::string& problem);

// Parses one line, its line end removed. For a record, fills s; for a
// problem, sets problem to its text; a line of blanks only is blank.
Line_kind parse_line(std::string_view line, Student_info& s, std::string& problem);

// Grades s and appends it to students, or returns false with the problem's
// text when it cannot be graded (it has no homework).
bool grade_record(const Student_info& s, std::vector<Graded_student>& students,
                  std::string& problem);

// Reads every line of in, appends each student it grades to students, and
// returns the problems in the order of their lines. A failure to read in ends
// the input with a problem of line 0 that gives the system's reason.
std::vector<Roster_problem> read_roster(std::istream& in, std::vector<Graded_student>& students);

// The same for a roster in CSV (RFC 4180): fields separated by commas, a field
// in double quotes may hold commas, line breaks and doubled quotes, records
// end at LF or CRLF outside quotes; blanks around an unquoted field are not
// part of it; a UTF-8 byte order mark at the start is skipped. Columns: name,
// midterm, final, then homework, whose empty cells are skipped. The first
// record that is not empty is a header, and skipped, when neither its second
// nor its third field is a score. A problem's line is where its record starts.
std::vector<Roster_problem> read_csv_roster(std::istream& in,
                                            std::vector<Graded_student>& students);

// Pointers to students in name order, byte by byte; equal names keep their order.
std::vector<const Graded_student*> sorted_by_name(const std::vector<Graded_student>& students);

// text with every byte below 0x20 and 0x7f written as \xHH (hex, lower case),
// so that it can go to a terminal without acting on it.
std::string printable(std::string_view text);

#endif
