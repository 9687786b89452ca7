// Reading one input of grades: opening it, telling its format, and where
// its students and problems go.
#ifndef GUARD_read_input_h
#define GUARD_read_input_h

#include <string>
#include <vector>

#include "messages.h"
#include "options.h"
#include "results.h"

// Reads the input called name ("-" for standard input) in the format options
// and its first bytes say, adds to results what the writers need of it, and
// writes each problem as found, as "grades: NAME:LINE: MESSAGE". Returns
// false when it reported any.
bool read_input(const std::string& name, const Options& options, Results& results,
                Message_writer& messages);

#endif
