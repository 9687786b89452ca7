// Reading one input of grades: opening it, telling its format, and where
// its students and problems go.
#ifndef GUARD_read_input_h
#define GUARD_read_input_h

#include <string>
#include <vector>

#include "messages.h"
#include "name_order.h"
#include "options.h"

// Reads the input called name ("-" for standard input) in the format options
// and its first bytes say, keeps the students the report writes, and writes
// each problem as found, as "grades: NAME:LINE: MESSAGE". Returns false when
// it reported any.
bool read_input(const std::string& name, const Options& options,
                std::vector<Graded_student>& students, Message_writer& messages);

#endif
