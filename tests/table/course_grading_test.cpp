// Tests of grading by a course's categories, each figure worked by hand.
#include "course_grading.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

Category category(const char* name, double weight, Category_rule rule, std::size_t drop = 0) {
    Category c;
    c.name = name;
    c.weight = weight;
    c.rule = rule;
    c.drop_lowest = drop;
    return c;
}

Category extra(const char* name, double points) {
    Category c;
    c.name = name;
    c.extra = points;
    return c;
}

// Scores given as percentages: each its own points out of 100.
std::vector<Category_score> percents(std::vector<double> figures) {
    std::vector<Category_score> scores;
    for (double x : figures)
        scores.push_back(Category_score{x, x, 100});
    return scores;
}

TEST(CourseGradingTest, EachRuleWithItsDrops) {
    const struct {
        Category category;
        std::vector<Category_score> scores;
        double value;
    } cases[] = {
        {category("Homework", 30, Category_rule::median), percents({90, 50, 80}), 80},
        // the lowest dropped first: median of 90 and 80
        {category("Homework", 30, Category_rule::median, 1), percents({90, 50, 80}), 85},
        {category("Quizzes", 10, Category_rule::mean, 2), percents({40, 100, 70, 90}), 95},
        // never the last one
        {category("Quizzes", 10, Category_rule::mean, 2), percents({40}), 40},
        // points: 9 + 4 of 10 + 5 = 13/15; the 1/10 (10%) dropped
        {category("Labs", 20, Category_rule::points, 1),
         {{90, 9, 10}, {10, 1, 10}, {80, 4, 5}},
         100.0 * 13 / 15},
        {category("Labs", 20, Category_rule::points), {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(category_value(c.category, c.scores), c.value) << c.category.name;
}

TEST(CourseGradingTest, WeightedCategoriesAndExtraCreditOnTop) {
    Policy course;
    course.categories = {category("Homework", 30, Category_rule::median, 1),
                         category("Quizzes", 10, Category_rule::mean, 2),
                         category("Midterm", 20, Category_rule::median),
                         category("Final", 40, Category_rule::median), extra("Bonus", 2)};
    // 30% x 85 + 10% x 95 + 20% x 70 + 40% x 80 + 2 x 50% = 25.5 + 9.5 + 14 + 32 + 1
    EXPECT_DOUBLE_EQ(course_grade(course, {percents({90, 50, 80}), percents({40, 100, 70, 90}),
                                           percents({70}), percents({80}), percents({50})}),
                     82);
    // no extra credit is no problem: it adds nothing
    EXPECT_DOUBLE_EQ(course_grade(course, {percents({90, 50, 80}),
                                           percents({40, 100, 70, 90}),
                                           percents({70}),
                                           percents({80}),
                                           {}}),
                     81);
    // a weighted category with nothing counted is the student's problem
    try {
        course_grade(course, {percents({90}), {}, percents({70}), percents({80}), {}});
        FAIL() << "no quizzes graded";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "no Quizzes counted");
    }
}

} // namespace
