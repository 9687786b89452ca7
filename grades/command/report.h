// What grades writes: the students' lines, the summary, the column listings.
#ifndef GUARD_report_h
#define GUARD_report_h

#include <iosfwd>
#include <vector>

#include "name_order.h"
#include "options.h"
#include "read_input.h"

// Writes the students of the report, in name order: a CSV header first with
// --csv; names escaped when the output is a terminal. False when writing failed.
bool write_students(std::ostream& os, const std::vector<Graded_student>& students,
                    const Options& options, bool to_terminal);

// Writes the summary of the students' grades, with the homework cells of
// theirs that did not count, its figures with a decimal comma when
// decimal_comma. False when writing failed.
bool write_class_summary(std::ostream& os, const std::vector<Graded_student>& students,
                         std::size_t not_counted, const Policy& policy, bool decimal_comma = false);

// Writes each input's columns: "FILE: PLATFORM", the policy line when the
// policy is not the default, then "ROLE<tab>HEADER" a column (and a tab and
// its maximum when there is one); inputs separated by an empty line. False
// when writing failed.
bool write_column_listings(std::ostream& os, const std::vector<Input_columns>& inputs,
                           const Policy& policy);

#endif
