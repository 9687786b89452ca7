// The class summary: counts, mean, median, extremes and a histogram of the grades.
#ifndef GUARD_summary_h
#define GUARD_summary_h

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "policy.h"

// How a class did, at a glance.
struct Summary {
    std::size_t students, passing;
    double mean, median, min, max; // unset when there are no students
    // Grades in the bands 0-9, 10-19, ..., 90-100, each counted by its printed
    // value; grades below 0 count in the first band, above 100 in the last.
    std::vector<std::size_t> bands;
    std::string policy;                 // its line, shown first when not empty
    std::vector<std::string> letters;   // the labels, in the policy's order
    std::vector<std::size_t> by_letter; // students with each
    std::size_t not_counted = 0;        // homework cells that did not count; shown when any
    bool decimal_comma = false;         // numbers written with a decimal comma, as the list's
};

// A grade or a figure as grades writes it, with a decimal comma when
// decimal_comma ("82,5").
std::string grade_text(double x, bool decimal_comma);
// The same into text, which has room for format_grade_size bytes; returns
// its size.
std::size_t grade_text(double x, bool decimal_comma, char* text);

// The summary's line that names a policy: "policy   30% midterm, ...";
// after a line that names the course file ("course   grades.toml"), when
// the policy is a course file's.
std::string policy_line(const Policy& policy);

// The summary of these grades, passing as policy says, with a count for each
// of its letters.
Summary summarize(const std::vector<double>& grades, const Policy& policy = Policy());

// Writes s as a short report: the policy first when one is shown, a figure a
// line with its label (and after max, the homework not counted, when any), then a line per band
// with a bar of '#' scaled so that the fullest band's is 40 wide, then a line per letter; for no
// students, "students 0" alone (after the policy).
std::ostream& write_summary(std::ostream& os, const Summary& s);

#endif
