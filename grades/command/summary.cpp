// The class summary: its figures and its histogram.
#include "summary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "median.h"
#include "print.h"

namespace {

// Ten bands of ten points each, the last one also taking 100.
const std::size_t band_count = 10;
// The fullest band's bar is this many '#' long.
const std::size_t widest_bar = 40;

// The band of g's printed value: a grade that prints as 60 is a 60.
std::size_t band(double g) {
    // The band is read from the grade's printed text, so a grade whose text reads 60 goes to band
    // 6 (60 / 10). That matches what the reader sees.
    const double shown = std::strtod(format_grade(g).c_str(), nullptr);
    // A NaN fails every comparison, so it lands in band 0 as well.
    if (!(shown >= 10)) // below 10, below 0, or not a number
        return 0;
    if (shown >= 100)
        return band_count - 1;
    return static_cast<std::size_t>(shown / 10);
}

std::string band_label(std::size_t b) {
    const std::size_t low = 10 * b;
    // The last band's label ends at 100, since it holds 100 too. For example, band 9 gives
    // "90-100" and band 3 gives "30-39".
    const std::size_t high = b + 1 == band_count ? 100 : low + 9;
    return std::to_string(low) + "-" + std::to_string(high);
}

// whole must not be 0. write_summary calls this only when there are students.
std::string percent(std::size_t part, std::size_t whole, bool decimal_comma) {
    return grade_text(100.0 * static_cast<double>(part) / static_cast<double>(whole),
                      decimal_comma) +
           "%";
}

// label padded as the summary's labels are: to 9 bytes, one blank at least.
std::string padded(std::string label) {
    // For example, "policy" is padded with three blanks to 9 bytes, and a 9-byte label gets one
    // blank to make 10.
    label.resize(std::max<std::size_t>(9, label.size() + 1), ' ');
    return label;
}

} // namespace

Summary summarize(const std::vector<double>& grades, const Policy& policy) {
    Summary s{};
    s.students = grades.size();
    // The bands and letter counts are sized even with no grades, so the writer can always index
    // them.
    s.bands.assign(band_count, 0);
    if (policy_shown(policy))
        s.policy = policy_line(policy);
    for (const Letter& l : policy.letters)
        s.letters.push_back(l.label);
    s.by_letter.assign(s.letters.size(), 0);
    // With no grades, the min, max, mean and median stay 0.
    if (grades.empty())
        return s;

    for (double g : grades) {
        if (passes(policy, g))
            ++s.passing;
        ++s.bands[band(g)];
        if (!s.letters.empty())
            ++s.by_letter[letter_index(policy, g)];
    }
    const auto extremes = std::minmax_element(grades.begin(), grades.end());
    s.min = *extremes.first;
    s.max = *extremes.second;
    s.mean = mean(grades);
    s.median = median(grades);
    return s;
}

std::string grade_text(double x, bool decimal_comma) {
    char text[32];
    // The string is made from the length the buffer version returns. No terminator is needed.
    return std::string(text, grade_text(x, decimal_comma, text));
}

std::size_t grade_text(double x, bool decimal_comma, char* text) {
    const std::size_t size = format_grade(x, text);
    // Every '.' in the text becomes ','.
    if (decimal_comma)
        std::replace(text, text + size, '.', ',');
    return size;
}

std::string policy_line(const Policy& policy) {
    const std::string line = padded("policy") + policy_text(policy);
    // A course, when set, gets a line of its own before the policy line.
    return policy.course.empty() ? line : padded("course") + policy.course + "\n" + line;
}

std::ostream& write_summary(std::ostream& os, const Summary& s) {
    if (!s.policy.empty())
        os << s.policy << '\n';
    os << "students " << s.students << '\n';
    // With no students only the count is written. This also keeps percent from dividing by zero.
    if (s.students == 0)
        return os;
    const std::size_t failing = s.students - s.passing;
    const bool comma = s.decimal_comma;
    os << "passing  " << s.passing << " (" << percent(s.passing, s.students, comma) << ")\n"
       << "failing  " << failing << " (" << percent(failing, s.students, comma) << ")\n"
       << "mean     " << grade_text(s.mean, comma) << '\n'
       << "median   " << grade_text(s.median, comma) << '\n'
       << "min      " << grade_text(s.min, comma) << '\n'
       << "max      " << grade_text(s.max, comma) << '\n';
    if (s.not_counted != 0)
        os << "not counted " << s.not_counted << '\n';

    // Counts right-aligned in one column, so that the bars line up.
    const std::size_t fullest = *std::max_element(s.bands.begin(), s.bands.end());
    // This is the digit count of the largest band. For example, with fullest 120 the counts are 3
    // wide, so 7 is written as "  7".
    const std::size_t count_width = std::to_string(fullest).size();
    for (std::size_t b = 0; b != s.bands.size(); ++b) {
        const std::size_t count = s.bands[b];
        std::string line = band_label(b);
        // Labels are padded to 7 bytes. "90-100", the longest, has 6.
        line.resize(7, ' ');
        const std::string count_text = std::to_string(count);
        line += std::string(count_width - count_text.size(), ' ') + count_text;
        if (count != 0) {
            // Rounded to the nearest width, but never so short that a band
            // with students in it shows no bar.
            const std::size_t width =
                std::max<std::size_t>(1, (count * widest_bar + fullest / 2) / fullest);
            line += ' ' + std::string(width, '#');
        }
        os << line << '\n';
    }
    // The letter lines use the same padding as the other labels, each with its share of all
    // students.
    for (std::size_t i = 0; i != s.letters.size(); ++i)
        os << padded(s.letters[i]) << s.by_letter[i] << " ("
           << percent(s.by_letter[i], s.students, comma) << ")\n";
    return os;
}
