// A grade as text, and a record's line.
#ifndef GUARD_print_h
#define GUARD_print_h

#include <cstddef>
#include <iosfwd>
#include <string>

#include "Student_info.h"

// x as a default-formatted stream writes it in the classic locale: %g with six
// significant digits, so 74 is "74" and 2.5 is "2.5"; but a negative zero,
// which no grade means, is "0".
std::string format_grade(double x);
// The same into text, which has room for format_grade_size bytes; returns
// the text's size.
const std::size_t format_grade_size = 32;
std::size_t format_grade(double x, char* text);

// Writes s's name, one space and grade(s) in the format above; no line end.
std::ostream& write_grade(std::ostream& os, const Student_info& s);
// The same for a name and a grade already computed.
std::ostream& write_grade(std::ostream& os, const std::string& name, double grade);

#endif
