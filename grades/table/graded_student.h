// A student once graded: the name and grade that every output writes, and,
// for the outputs that ask, who the student is in the export and how the
// grade was made.
#ifndef GUARD_graded_student_h
#define GUARD_graded_student_h

#include <string>
#include <vector>

// All that is kept of a record once graded, for every output.
struct Graded_student {
    std::string name;
    double grade;
};

// What became of one homework cell.
enum class Cell_fate {
    counted,
    dropped,    // a score the policy leaves out, among the lowest
    empty,      // empty, "-" or short of the row: not counted
    not_graded, // marked as excused, not assigned or not graded yet: not counted
    excused,    // work the course file excuses the student from: its text is why
};

// A score in points made a percentage of its column's maximum: what it was.
struct Points {
    double points = 0;
    double maximum = 0; // 0: the score was not scaled
};

struct Homework_cell {
    std::string column; // its column's title (by position: empty)
    std::string text;   // the cell as written, trimmed
    double score = 0;   // as graded (a percentage under maxima); counted and dropped only
    Points scaled;      // the points it was, when a maximum made it the score
    Cell_fate fate = Cell_fate::counted;
};

// A course category's part of a grade: its value (a percentage) and what
// became of each of its cells.
struct Category_detail {
    std::string name;
    double value = 0;
    std::vector<Homework_cell> cells; // in the row's order
};

// How much of a student's details an output needs: nothing, who the student
// is (the identity cells and the line), or how the grade was made as well.
enum class Detail { none, identity, reasons };

// Who a student is and how the grade was made (reasons only: components and
// homework cells).
struct Student_details {
    unsigned long line = 0; // of the record, in its input
    // The cells of the columns that identify a student in the platform's
    // export, in its descriptor's order, as written (empty for a column the
    // export lacks); none without a platform.
    std::vector<std::string> identity;
    double midterm = 0, final = 0, homework = 0; // the components as graded
    std::string midterm_column, final_column;    // their columns' titles (by position: empty)
    Points midterm_scaled, final_scaled;         // the points they were, when scaled
    std::vector<Homework_cell> homework_cells;   // in the row's order
    // Under a course's categories, instead of the three components: each
    // category's, in the course's order.
    std::vector<Category_detail> categories;
};

#endif
