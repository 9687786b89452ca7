// What reading the inputs gives the writers.
#ifndef GUARD_results_h
#define GUARD_results_h

#include <cstddef>
#include <string>
#include <vector>

#include "class_figures.h"
#include "column_listing.h"
#include "graded_student.h"
#include "kept_records.h"

// The columns a table input's header gave, for --show-columns.
struct Input_columns {
    std::string input; // its name, printable
    Column_listing listing;
};

// A message about an input as it went to standard error, for a report that
// lists them: the input's name (printable), the line (0: the input's own)
// and the text.
struct Input_message {
    std::string input;
    unsigned long line;
    std::string text;
};

struct Results {
    std::vector<Graded_student> students; // those written, in the inputs' order
    // By student, when the output asks for details (who each is, how the
    // grade was made): the records, kept by the index of their inputs;
    // else empty.
    Kept_records kept;
    std::vector<std::string> inputs; // every input's name, printable, in order
    // With an import file: the headers of the identity columns of the first
    // input that is the platform's export, as it writes them.
    std::vector<std::string> identity_headers;
    std::size_t not_counted = 0;         // homework cells of the students graded that did not count
    std::vector<Input_columns> columns;  // with --show-columns
    std::vector<Input_message> messages; // with output options that keep them
    Class_figures figures;               // by student, with output options that ask
    // By excused entry of the course file: whether its student was found,
    // and its columns, in any input.
    std::vector<bool> excused_students, excused_columns;
    char delimiter = 0;         // of the first table input; 0 before one
    bool decimal_comma = false; // a score was read with a decimal comma
};

#endif
