// Grading: a grade from scores, from a record, and the failing test.
#ifndef GUARD_grade_h
#define GUARD_grade_h

#include <vector>

#include "Student_info.h"

// 0.2 * midterm + 0.4 * final + 0.4 * homework, summed left to right.
double grade(double midterm, double final, double homework);
// The same with the median of hw; throws std::domain_error when hw is empty.
double grade(double midterm, double final, const std::vector<double>& hw);
double grade(const Student_info& s);

// True when a student with this grade fails: a grade below 60.
bool failing_grade(double grade);

// True when s fails: failing_grade(grade(s)).
bool fgrade(const Student_info& s);

#endif
