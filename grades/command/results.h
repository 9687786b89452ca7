// What reading the inputs gives the writers.
#ifndef GUARD_results_h
#define GUARD_results_h

#include <cstddef>
#include <string>
#include <vector>

#include "column_listing.h"
#include "graded_student.h"

// The columns a table input's header gave, for --show-columns.
struct Input_columns {
    std::string input; // its name, printable
    Column_listing listing;
};

struct Results {
    std::vector<Graded_student> students; // those written, in the inputs' order
    // By student, when the output asks for them: who each is and how the
    // grade was made; else empty.
    std::vector<Student_details> details;
    std::vector<std::size_t> details_input; // by student with details: its input's index
    std::vector<std::string> inputs;        // every input's name, printable, in order
    // With an import file: the headers of the identity columns of the first
    // input that is the platform's export, as it writes them.
    std::vector<std::string> identity_headers;
    std::size_t not_counted = 0;        // homework cells of the students graded that did not count
    std::vector<Input_columns> columns; // with --show-columns
    char delimiter = 0;                 // of the first table input; 0 before one
    bool decimal_comma = false;         // a score was read with a decimal comma
};

#endif
