// The record rules of both formats: what a row of a blank-separated roster
// or of a table is, the scores a record's cells give, and the details of how
// its grade is made.
#ifndef GUARD_record_h
#define GUARD_record_h

#include <string>

#include "Student_info.h"
#include "columns.h"
#include "course_grading.h"
#include "graded_student.h"
#include "maxima.h"
#include "policy.h"
#include "row.h"
#include "table_options.h"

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

// Where a record came from: its row, the columns it was read by and the
// rules, from which its details are made when a sink asks; whether the row
// is a table's or a blank-separated roster's line.
struct Record_source {
    const Row& row;
    const Columns& columns;
    const Record_rules& rules;
    bool table;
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

// The details of the record s was read from (row, by columns and rules) and
// graded under policy: its line and the identity cells its columns name; with
// Detail::reasons, its components and what became of each homework cell.
Student_details record_details(const Row& row, const Columns& columns, const Record_rules& rules,
                               const Student_info& s, const Policy& policy, Detail detail);

// Which columns of a table each of policy's excused entries names (its
// patterns matched by header or title), by entry.
std::vector<std::vector<bool>> excused_columns(const Columns& columns, const Policy& policy);

// The cells of row the student it holds (named name) is excused from, by
// column: 0 for none, else 1 + the first entry of policy.excused whose
// student is the name or one of the row's identity cells and that names the
// column; the entries whose student it is marked in matched when given.
std::vector<std::size_t> excused_cells(const Row& row, const Columns& columns,
                                       const std::string& name, const Policy& policy,
                                       const std::vector<std::vector<bool>>& by_entry,
                                       std::vector<bool>* matched = nullptr);

// The scores of a table's record by a course's categories (columns.categories),
// each cell read as table_record reads a homework cell: a mark of work not
// graded, or an empty cell unless missing scores are 0, not counted; a cell
// the student is excused from (excused[c] not 0) neither counted nor not counted;
// with maxima, a score the percentage of its maximum, its points kept.
Line_kind course_record(const Row& row, const Columns& columns, const Record_rules& rules,
                        const std::vector<std::size_t>& excused, Category_scores& scores,
                        Record_notes& notes, std::string& problem);

// The details of a record read by course_record into scores, graded under
// policy: its line, identity and, with Detail::reasons, each category's value
// and cells.
Student_details course_details(const Row& row, const Columns& columns, const Record_rules& rules,
                               const std::vector<std::size_t>& excused,
                               const Category_scores& scores, const Policy& policy, Detail detail);

#endif
