// How grades writes what it read: the output's form, which students, and how
// their figures are written. Apart from how the inputs are read.
#ifndef GUARD_output_options_h
#define GUARD_output_options_h

#include <string>

#include "graded_student.h"
#include "platform.h"
#include "policy.h"

// Which students are written.
enum class Selection { passing, failing, all };

// What is written, one writer each. When options ask for more than one, the
// later in this order is written: a table's options ask for CSV, and
// --summary or --show-columns for more.
enum class Output_format { list, csv, explain, html, import, summary, columns, new_course };

struct Output_options {
    Output_format format = Output_format::list;
    Selection selection = Selection::passing;
    bool result = false; // a pass or fail field after the grade (--all)
    bool csv = false;    // --csv given: the explanations as CSV too (a table's list is CSV anyway)
    char delimiter = 0;  // CSV's; the first table input's when 0, else ','
    bool decimal_comma = false;                // figures written with a decimal comma
    bool terminal = false;                     // the output is a terminal: names escaped
    Detail details = Detail::none;             // what the writer needs of each student
    Platform import_for = Platform::none;      // the platform whose import file is written
    std::string import_title = "Course grade"; // the grade's column in it
    bool keep_messages = false;                // the inputs' messages kept for the output
    bool class_figures = false;                // the class report's figures gathered
};

// True when a student with this grade is written, passing or failing as
// policy says: which students are kept is decided here alone.
bool written(Selection selection, const Policy& policy, double grade);

#endif
