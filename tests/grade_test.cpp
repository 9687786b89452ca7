/*
 * Checks the three grade overloads, which take the homework as one score, as a vector or inside a
 * Student_info, and fgrade, which judges a record's grade against 60. Expected values follow 0.2 *
 * midterm + 0.4 * final + 0.4 * homework median, summed as doubles, and every path must throw the
 * same domain_error when there is no homework.
 */
#include "grade.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

Student_info student(double midterm, double final, std::vector<double> homework) {
    Student_info s;
    s.name = "Test";
    s.midterm = midterm;
    s.final = final;
    s.homework = homework;
    return s;
}

TEST(GradeTest, WeighsMidtermFinalAndHomeworkMedianOnEveryPath) {
    EXPECT_EQ(grade(70, 70, 80), 74);
    EXPECT_EQ(grade(70, 70, std::vector<double>{80}), 74);
    EXPECT_EQ(grade(student(70, 70, {80})), 74);
    // 0.2 * 50 + 0.4 * 100 + 0.4 * 40 = 10 + 40 + 16 = 66.
    EXPECT_EQ(grade(student(50, 100, {100, 0, 40})), 66); // median 40
}

TEST(GradeTest, SumsTheTermsLeftToRight) {
    // With the homework term added to the final term first, these end one bit higher.
    EXPECT_EQ(grade(1, 1, 10), 4.6);
    EXPECT_EQ(grade(1, 1, 11), 5.0);
    // 16.2 + 32.4 + 11.4 is 60 on paper, yet the doubles add to just under it.
    EXPECT_EQ(grade(81, 81, 28.5), 59.99999999999999);
}

TEST(GradeTest, LeavesTheCallersHomeworkInOrder) {
    const std::vector<double> hw = {90, 10, 50, 30};
    std::vector<double> copy = hw;
    // The median of 10 30 50 90 is (30 + 50) / 2 = 40, giving 0.4 * 40 = 16; copy must still be in
    // its unsorted order afterwards.
    EXPECT_EQ(grade(0, 0, copy), 16);
    EXPECT_EQ(copy, hw);
}

TEST(GradeTest, NoHomeworkThrowsDomainErrorOnEveryPath) {
    const Student_info s = student(90, 90, {});
    const std::vector<std::pair<const char*, std::function<void()>>> paths = {
        {"grade(midterm, final, hw)", [&] { grade(s.midterm, s.final, s.homework); }},
        {"grade(s)", [&] { grade(s); }},
        {"fgrade(s)", [&] { fgrade(s); }},
    };
    for (const auto& path : paths) {
        try {
            path.second();
            // ADD_FAILURE rather than FAIL lets the loop go on and check every path.
            ADD_FAILURE() << path.first << " returned";
        } catch (const std::domain_error& e) {
            EXPECT_STREQ(e.what(), "student has done no homework") << path.first;
        }
    }
}

// fgrade must pass a grade one rounding step below 60, yet fail one a few millionths below.
TEST(FgradeTest, FailsStrictlyBelowSixty) {
    struct Case {
        double midterm, final, homework;
        bool fails;
    };
    const Case cases[] = {
        {70, 70, 80, false},      // 74
        {60, 60, 60, false},      // exactly 60 passes
        {59, 59, 59, true},       // 59.00000000000001
        {81, 81, 28.5, false},    // exactly 60, computed as 59.99999999999999
        {60, 60, 59.99999, true}, // a real shortfall, 4e-6 below
        {0, 0, 0, true},          // 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(fgrade(student(c.midterm, c.final, {c.homework})), c.fails)
            << c.midterm << ' ' << c.final << ' ' << c.homework;
}

} // namespace
