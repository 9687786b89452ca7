// Tests of the median.
#include "median.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

// Each case's median is checked exactly: {4, 1, 3, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 =
// 2.5, and {-2.5, 10, 0.5, 4} sorts to -2.5 0.5 4 10 and gives (0.5 + 4) / 2 = 2.25, so the input
// order must not matter.
TEST(MedianTest, MiddleValueOrMeanOfTheTwoMiddleValues) {
    struct Case {
        std::vector<double> values;
        double expected;
    };
    const Case cases[] = {
        {{7}, 7},    {{3, 1, 2}, 2},       {{4, 1, 3, 2}, 2.5},
        {{1, 3}, 2}, {{5, 5, 1, 9, 5}, 5}, {{-2.5, 10, 0.5, 4}, 2.25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(median(c.values), c.expected) << testing::PrintToString(c.values);
}

TEST(MedianTest, TwoMiddleValuesNeverOverflow) {
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    // 1.7e308 + 1.7e308 is past the largest double and becomes infinity, so these expect the
    // finite middle value and not inf.
    EXPECT_EQ(median({1.7e308, 1.7e308}), 1.7e308);
    EXPECT_EQ(median({1, 1.7e308, 1.7e308, 1.7e308}), 1.7e308);
    EXPECT_EQ(median({max, max}), max);
    EXPECT_EQ(median({-max, -max}), -max);
    // Opposite extremes must cancel to exactly 0.
    EXPECT_EQ(median({max, -max}), 0);
    // Wherever the sum is finite, the result is (a + b) / 2 to the bit, which
    // a / 2 + b / 2 is not for the smallest subnormals.
    const std::pair<double, double> pairs[] = {
        {1, 2},          {0.1, 0.2},         {tiny, tiny}, {tiny, 2 * tiny}, {-tiny, 3 * tiny},
        {1e308, -1e308}, {max / 2, max / 2}, {81, 28.5},   {1e-300, 3e-300}};
    for (const auto& p : pairs)
        EXPECT_EQ(median({p.first, p.second}), (p.first + p.second) / 2)
            << p.first << ", " << p.second;
}

TEST(MedianTest, EmptyListThrowsDomainError) {
    // ThrowsMessage checks both the exception type and its full text.
    EXPECT_THAT([] { median({}); }, testing::ThrowsMessage<std::domain_error>(
                                        testing::StrEq("median of an empty vector")));
}

} // namespace
