// Grading: the three grade overloads, the pass mark and the failing test.
#include "grade.h"

#include <stdexcept>

#include "median.h"

// Namespace-scope consts have internal linkage: these stay private to this file.
const double failing_threshold = 60;

// 0.2 and 0.4 are inexact in binary, so an exact 60 can compute a hair below it
// (81, 81 and 28.5 give 59.99999999999999, some 7e-15 short); such a grade must
// still pass, and a grade short by more than rounding explains must not.
const double threshold_tolerance = 1e-12;

double grade(double midterm, double final, double homework) {
    return 0.2 * midterm + 0.4 * final + 0.4 * homework;
}

double grade(double midterm, double final, const std::vector<double>& hw) {
    if (hw.size() == 0)
        throw std::domain_error("student has done no homework");
    return grade(midterm, final, median(hw));
}

double grade(const Student_info& s) {
    return grade(s.midterm, s.final, s.homework);
}

bool failing_grade(double grade) {
    return grade < failing_threshold - threshold_tolerance;
}

bool fgrade(const Student_info& s) {
    return failing_grade(grade(s));
}
