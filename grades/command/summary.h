// The class summary: counts, mean, median, extremes and a histogram of the grades.
#ifndef GUARD_summary_h
#define GUARD_summary_h

#include <cstddef>
#include <iosfwd>
#include <vector>

// How a class did, at a glance.
struct Summary {
    std::size_t students, passing;
    double mean, median, min, max; // unset when there are no students
    // Grades in the bands 0-9, 10-19, ..., 90-100, each counted by its printed
    // value; grades below 0 count in the first band, above 100 in the last.
    std::vector<std::size_t> bands;
};

// The summary of these grades.
Summary summarize(const std::vector<double>& grades);

// Writes s as a short report, a figure a line with its label, then a line per
// band with a bar of '#' scaled so that the fullest band's is 40 wide; for
// no students, "students 0" alone.
std::ostream& write_summary(std::ostream& os, const Summary& s);

#endif
