// Grading by a course's categories: each category's scores become one by its
// rule, after its drops; the grade is their weighted sum, and each extra
// category adds its share of the points it names on top.
#ifndef GUARD_course_grading_h
#define GUARD_course_grading_h

#include <string>
#include <vector>

#include "policy.h"

// One score of a category: its percentage, and the points and maximum it was
// (a score read as a percentage is its own points out of 100).
struct Category_score {
    double percent = 0;
    double points = 0;
    double maximum = 100;
};

// A student's counted scores, by category in the policy's order.
using Category_scores = std::vector<std::vector<Category_score>>;

// Which of scores the category drops, by position: its drop_lowest lowest
// percentages, never the last one left; of equal scores, the earlier.
std::vector<bool> category_dropped(const Category& category,
                                   const std::vector<Category_score>& scores);

// The one figure (a percentage) scores give under category: what is left
// after the drops, by its rule; 0 for no scores.
double category_value(const Category& category, const std::vector<Category_score>& scores);

// The grade under policy's categories. Throws std::domain_error ("no
// Quizzes counted") for a category, not extra, with no score counted.
double course_grade(const Policy& policy, const Category_scores& scores);

#endif
