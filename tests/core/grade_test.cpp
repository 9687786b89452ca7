// Tests of grading and the failing test.
#include "grade.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(GradeTest, WeighsMidtermFinalAndHomeworkMedianOnEveryPath) {
    EXPECT_EQ(grade(70, 70, 80), 74);
    EXPECT_EQ(grade(70, 70, std::vector<double>{80}), 74);
    EXPECT_EQ(grade(Student_info{"Test", 70, 70, {80}}), 74);
    EXPECT_EQ(grade(Student_info{"Test", 50, 100, {100, 0, 40}}), 66); // median 40
}

TEST(GradeTest, SumsTheTermsLeftToRight) {
    // With the homework term added to the final term first, these end one bit higher.
    EXPECT_EQ(grade(1, 1, 10), 4.6);
    EXPECT_EQ(grade(1, 1, 11), 5.0);
    EXPECT_EQ(grade(81, 81, 28.5), 59.99999999999999);
}

TEST(GradeTest, LeavesTheCallersHomeworkInOrder) {
    const std::vector<double> hw = {90, 10, 50, 30};
    std::vector<double> copy = hw;
    EXPECT_EQ(grade(0, 0, copy), 16);
    EXPECT_EQ(copy, hw);
}

TEST(GradeTest, NoHomeworkThrowsDomainErrorOnEveryPath) {
    const Student_info s{"Test", 90, 90, {}};
    const auto no_homework =
        ThrowsMessage<std::domain_error>(StrEq("student has done no homework"));
    EXPECT_THAT([&] { grade(s.midterm, s.final, s.homework); }, no_homework);
    EXPECT_THAT([&] { grade(s); }, no_homework);
    EXPECT_THAT([&] { fgrade(s); }, no_homework);
}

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
        {59.9999999995, 59.9999999995, 59.9999999995, true}, // 5e-10 below
        {60, 60, 60 - 2.6e-12, true},  // 60 - 0.4 * 2.6e-12: just over 1e-12 below
        {60, 60, 60 - 2.4e-12, false}, // just under 1e-12 below
        {0, 0, 0, true},               // 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(fgrade(Student_info{"Test", c.midterm, c.final, {c.homework}}), c.fails)
            << c.midterm << ' ' << c.final << ' ' << c.homework;
}

} // namespace
