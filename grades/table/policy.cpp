// Grading under a course's policy, and reading the policy's options.
#include "policy.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "grade.h"
#include "median.h"
#include "print.h"
#include "score.h"

namespace {

// Grades within this of a bound reach it, as at the default pass mark.
const double tolerance = 1e-12;

// The homework scores with the count lowest left out, but never the highest.
std::vector<double> kept_scores(std::vector<double> scores, std::size_t count) {
    std::sort(scores.begin(), scores.end());
    const std::size_t dropped = std::min(count, scores.size() - 1);
    scores.erase(scores.begin(), scores.begin() + static_cast<std::ptrdiff_t>(dropped));
    return scores;
}

bool is_default(const Policy& p) {
    return !p.weights_given && p.rule == Homework_rule::median && p.drop_lowest == 0;
}

// text split at each comma.
std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

} // namespace

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double x : values)
        sum += x;
    const double n = static_cast<double>(values.size());
    const double plain = sum / n;
    const auto extremes = std::minmax_element(values.begin(), values.end());
    if (!std::isinf(plain) || !std::isfinite(*extremes.first) || !std::isfinite(*extremes.second))
        return plain;
    // The sum of huge values overflowed: they are added divided instead. The
    // mean lies between the least and the greatest, whatever the rounding of
    // the division says.
    double divided = 0;
    for (double x : values)
        divided += x / n;
    return std::min(std::max(divided, *extremes.first), *extremes.second);
}

namespace {

// Writes the n values at v, n at most 16, sorted into out: each goes where
// its rank says, the number of values before it in order (ties in their
// order). Comparisons that take no branch cost less here than the
// mispredicted ones of an insertion sort of random scores.
void sort_few(const double* v, std::size_t n, double* out) {
    for (std::size_t i = 0; i != n; ++i) {
        std::size_t rank = 0;
        for (std::size_t j = 0; j != n; ++j)
            rank += static_cast<std::size_t>(v[j] < v[i] || (v[j] == v[i] && j < i));
        out[rank] = v[i];
    }
}

} // namespace

double policy_grade(const Policy& policy, const Student_info& s) {
    if (is_default(policy)) {
        // Today's arithmetic, bit for bit; a handful of scores is sorted on
        // the stack, where median() would copy them to the heap.
        const std::size_t n = s.homework.size();
        double sorted[16];
        // A value that is not a number has no rank: sorted as median() sorts it.
        if (n == 0 || n > std::size(sorted) ||
            std::any_of(s.homework.begin(), s.homework.end(), [](double x) { return x != x; }))
            return grade(s.midterm, s.final, s.homework);
        sort_few(s.homework.data(), n, sorted);
        return grade(s.midterm, s.final, sorted_median(sorted, n));
    }
    if (s.homework.empty())
        throw std::domain_error("student has done no homework");
    const double homework = homework_score(policy, s.homework);
    const double* w = policy.weights;
    return w[0] * s.midterm + w[1] * s.final + w[2] * homework;
}

std::vector<bool> dropped_scores(const Policy& policy, const std::vector<double>& homework) {
    if (policy.drop_lowest == 0 || homework.size() < 2)
        return std::vector<bool>(homework.size(), false);
    std::vector<std::size_t> order(homework.size());
    for (std::size_t i = 0; i != order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return homework[a] < homework[b]; });
    std::vector<bool> dropped(homework.size(), false);
    const std::size_t count =
        homework.empty() ? 0 : std::min(policy.drop_lowest, homework.size() - 1);
    for (std::size_t i = 0; i != count; ++i)
        dropped[order[i]] = true;
    return dropped;
}

double homework_score(const Policy& policy, const std::vector<double>& homework) {
    const std::vector<double> kept = kept_scores(homework, policy.drop_lowest);
    return policy.rule == Homework_rule::mean ? mean(kept) : median(kept);
}

bool passes(const Policy& policy, double grade) {
    if (!policy.pass_given)
        return !failing_grade(grade);
    return !(grade < policy.pass - tolerance);
}

std::size_t letter_index(const Policy& policy, double grade) {
    const std::vector<Letter>& letters = policy.letters;
    std::size_t i = 0;
    while (i + 1 < letters.size() && grade < letters[i].bound - tolerance)
        ++i;
    return i;
}

bool parse_weights(std::string_view text, Policy& policy) {
    const std::vector<std::string_view> parts = fields(text);
    if (parts.size() != 3)
        return false;
    double w[3];
    for (std::size_t i = 0; i != 3; ++i) {
        if (!parse_score(parts[i], w[i]) || !(w[i] >= 0))
            return false;
    }
    const double sum = w[0] + w[1] + w[2];
    if (!(sum > 0) || std::isinf(sum))
        return false;
    for (std::size_t i = 0; i != 3; ++i)
        policy.weights[i] = w[i] / sum;
    policy.weights_given = true;
    return true;
}

namespace {

// True when label is 1 to 8 UTF-8 characters, none of them a blank, a control
// character, '=' or a delimiter a CSV output may have.
bool is_label(std::string_view label) {
    const std::size_t characters = static_cast<std::size_t>(
        std::count_if(label.begin(), label.end(), [](char c) { return (c & 0xc0) != 0x80; }));
    return characters >= 1 && characters <= 8 &&
           std::all_of(label.begin(), label.end(), [](char c) {
               return static_cast<unsigned char>(c) > ' ' && c != 0x7f &&
                      std::string_view(",;|=\"").find(c) == std::string_view::npos;
           });
}

} // namespace

bool parse_letters(std::string_view text, std::vector<Letter>& letters, std::string& reason) {
    std::vector<Letter> read;
    const std::vector<std::string_view> parts = fields(text);
    for (std::size_t i = 0; i != parts.size(); ++i) {
        const std::string_view part = parts[i];
        const std::size_t equals = std::min(part.find('='), part.size());
        const std::string_view label = part.substr(0, equals);
        double bound = -std::numeric_limits<double>::infinity(); // a bare label: the rest
        const bool no_bound = equals == part.size();
        const bool bare = no_bound && i + 1 == parts.size() && i != 0;
        if (!is_label(label) || (no_bound && !bare) ||
            (!no_bound && !parse_score(part.substr(equals + 1), bound)))
            return false;
        if (!read.empty() && !(bound < read.back().bound))
            return false;
        for (const Letter& l : read) {
            if (l.label == label) {
                reason = "the label '" + std::string(label) + "' is given twice";
                return false;
            }
        }
        read.push_back(Letter{std::string(label), bound});
    }
    // The last label takes every grade below the one before it: it must say so.
    if (!read.empty() && read.back().bound > 0) {
        reason = "a grade below " + format_grade(read.back().bound) +
                 " gets no letter: end the scale with a label for the rest, as in "
                 "'A=90,B=80,C=70,D=60,F'";
        return false;
    }
    letters = std::move(read);
    return true;
}

bool parse_count(std::string_view text, std::size_t& count) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    count = std::stoul(std::string(text));
    return true;
}

namespace {

// "Homework 30% median, lowest 1 dropped", "Midterm 20%", "Bonus up to 2 extra".
std::string category_text(const Category& c) {
    if (c.is_extra())
        return c.name + " up to " + format_grade(c.extra) + " extra";
    std::string text = c.name + " " + format_grade(c.weight) + "%";
    if (c.rule_given)
        text += c.rule == Category_rule::median ? " median"
                : c.rule == Category_rule::mean ? " mean"
                                                : " points";
    if (c.drop_lowest > 0)
        text +=
            (c.rule_given ? ", lowest " : " lowest ") + std::to_string(c.drop_lowest) + " dropped";
    return text;
}

// What a course file adds: its letters and missing rule when it sets them,
// the pass mark it sets whatever it is.
std::string course_text(const Policy& policy, std::string text) {
    if (policy.pass_shown && policy.pass == 60)
        text += "; pass 60";
    if (policy.letters_shown && !policy.letters.empty()) {
        text += "; letters";
        for (const Letter& l : policy.letters)
            text +=
                " " + l.label + (&l == &policy.letters.back() ? "" : "=" + format_grade(l.bound));
    }
    if (policy.missing_shown)
        text += "; missing " + policy.missing_word;
    return text;
}

} // namespace

std::string policy_text(const Policy& policy) {
    std::string text;
    if (policy.categories.empty()) {
        const double* w = policy.weights;
        text = format_grade(100 * w[0]) + "% midterm, " + format_grade(100 * w[1]) + "% final, " +
               format_grade(100 * w[2]) + "% homework " +
               (policy.rule == Homework_rule::mean ? "mean" : "median");
        if (policy.drop_lowest > 0)
            text += ", lowest " + std::to_string(policy.drop_lowest) + " dropped";
    } else {
        for (const Category& c : policy.categories)
            text += (text.empty() ? "" : "; ") + category_text(c);
    }
    if (policy.pass != 60)
        text += (policy.categories.empty() ? ", pass " : "; pass ") + format_grade(policy.pass);
    return policy.course.empty() ? text : course_text(policy, text);
}

bool policy_shown(const Policy& policy) {
    return policy.weights_given || policy.rule_given || policy.drop_given || policy.pass_given ||
           !policy.course.empty();
}
