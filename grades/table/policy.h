// A course's grading policy: the weights of midterm, final and homework, how
// the homework becomes one score, the lowest scores dropped, the pass mark and
// letter grades. With nothing set, it is the default: 20% midterm, 40% final,
// 40% the median of the homework, pass at 60, bit for bit.
#ifndef GUARD_policy_h
#define GUARD_policy_h

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"

// How the homework scores become one.
enum class Homework_rule { median, mean };

// A letter grade and the lowest grade that gets it.
struct Letter {
    std::string label;
    double bound;
};

// How a category's scores become one: their median, their mean, or their
// points over the sum of their maxima.
enum class Category_rule { median, mean, points };

// A category of a course's syllabus: the score columns its patterns match
// (less its exceptions), its weight in percent of the grade or, for extra
// credit, the most points it adds on top of the weighted grade, how its
// scores become one, and how many of each student's lowest are dropped first
// (never the last one).
struct Category {
    std::string name;
    double weight = 0;
    double extra = 0; // above 0 for an extra category, whose weight is 0
    std::vector<std::string> columns, except;
    Category_rule rule = Category_rule::median;
    bool rule_given = false;
    std::size_t drop_lowest = 0;
    unsigned long line = 0; // where the course file names it

    bool is_extra() const {
        return extra > 0;
    }
};

// Work a student is excused from: the student (the name as grades writes
// it, or an identity cell of the export), the columns (patterns), and why.
struct Excused {
    std::string student;
    std::vector<std::string> columns;
    std::string reason;
    unsigned long line = 0; // where the course file says so
};

struct Policy {
    bool weights_given = false;
    double weights[3] = {0.2, 0.4, 0.4}; // midterm, final, homework, as fractions of their sum
    bool rule_given = false;
    Homework_rule rule = Homework_rule::median;
    bool drop_given = false;
    std::size_t drop_lowest = 0;
    bool pass_given = false;
    double pass = 60;
    std::vector<Letter> letters; // in descending order of bounds; none when empty
    // A course file's categories, which grade a table instead of midterm,
    // final and homework (none: those three), and its excused work.
    std::vector<Category> categories;
    std::vector<Excused> excused;
    std::string course;         // the course file's name, for the policy line; empty for none
    std::string course_title;   // its first comment, when it has one
    bool missing_shown = false; // the course file sets the missing scores' rule
    std::string missing_word;   // that rule, for the policy line: "skip" or "zero"
    bool letters_shown = false; // the course file sets letters: shown in the policy line
    bool pass_shown = false;    // the course file sets the pass mark: shown whatever it is
};

// The mean of values, not empty: their sum divided, or where the sum of huge
// values overflows, the values divided and added, kept between the least and
// the greatest.
double mean(const std::vector<double>& values);

// The grade of s: the weighted sum of midterm, final and the homework score
// (its N lowest scores dropped first, but never the last one, then the median
// or the mean). Throws std::domain_error ("student has done no homework")
// when s has none.
double policy_grade(const Policy& policy, const Student_info& s);

// Which of homework's scores the policy drops, by position: its N lowest,
// never the last one left; of equal scores, the earlier.
std::vector<bool> dropped_scores(const Policy& policy, const std::vector<double>& homework);

// The one score homework (not empty) gives under policy: what is left after
// the drops, its median or its mean.
double homework_score(const Policy& policy, const std::vector<double>& homework);

// True when a grade passes: at or above the pass mark, less 1e-12.
bool passes(const Policy& policy, double grade);

// The letter of a grade, by its index in policy.letters: the first whose
// bound it reaches (less 1e-12); the last, whose bound is 0 or less (or
// -infinity for a bare label), takes every grade below the bound before it.
std::size_t letter_index(const Policy& policy, double grade);

// Reads --weights M,F,H: three numbers not below 0 with a sum above 0.
bool parse_weights(std::string_view text, Policy& policy);
// Reads --letters LABEL=N,...,LABEL: labels of 1 to 8 characters, none of
// them a blank, a control character, '=' or one of , ; | ", each once, their
// bounds in descending order. Every bound counts; the last label, bare or with
// a bound of 0 or less, takes every grade below the one before it. False when
// the text is none such; then reason says why, when more can be said than
// the form (a label twice, or a scale whose last bound is above 0).
bool parse_letters(std::string_view text, std::vector<Letter>& letters, std::string& reason);
// Reads --drop-lowest N: a whole number.
bool parse_count(std::string_view text, std::size_t& count);

// True when any option of the policy was given, whatever its value: --weights,
// --homework, --drop-lowest or --pass.
bool policy_shown(const Policy& policy);

// "30% midterm, 30% final, 40% homework mean, lowest 2 dropped, pass 50":
// the weights as percentages, the homework rule, the scores dropped when
// any, the pass mark when it is not 60.
std::string policy_text(const Policy& policy);

#endif
