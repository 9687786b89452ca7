// Reading one input of grades: opening it, telling its format, and where
// its students and problems go.
#ifndef GUARD_read_input_h
#define GUARD_read_input_h

#include <string>
#include <vector>

#include "messages.h"
#include "name_order.h"
#include "options.h"
#include "sink.h"

// The columns a table input's header gave, for --show-columns.
struct Input_columns {
    std::string input; // its name, printable
    Column_listing listing;
};

// What the inputs give the report.
struct Results {
    std::vector<Graded_student> students; // those the report writes
    std::size_t not_counted = 0;        // homework cells of the students graded that did not count
    std::vector<Input_columns> columns; // with --show-columns
    char delimiter = 0;                 // of the first table input; 0 before one
    bool decimal_comma = false;         // a score was read with a decimal comma
};

// Reads the input called name ("-" for standard input) in the format options
// and its first bytes say, adds to results what the report needs of it, and
// writes each problem as found, as "grades: NAME:LINE: MESSAGE". Returns
// false when it reported any.
bool read_input(const std::string& name, const Options& options, Results& results,
                Message_writer& messages);

#endif
