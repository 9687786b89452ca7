/*
 * Tests median on odd, even, duplicate and negative inputs, and that an empty vector throws
 * domain_error with its exact message.
 */
#include "median.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(MedianTest, MiddleValueOrMeanOfTheTwoMiddleValues) {
    struct Case {
        std::vector<double> values;
        double expected;
    };
    // {-2.5, 10, 0.5, 4} sorts to -2.5, 0.5, 4, 10, so the mean of 0.5 and 4 gives 2.25.
    const Case cases[] = {
        {{7}, 7},    {{3, 1, 2}, 2},       {{4, 1, 3, 2}, 2.5},
        {{1, 3}, 2}, {{5, 5, 1, 9, 5}, 5}, {{-2.5, 10, 0.5, 4}, 2.25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(median(c.values), c.expected) << testing::PrintToString(c.values);
}

TEST(MedianTest, EmptyListThrowsDomainError) {
    EXPECT_THAT([] { median({}); }, testing::ThrowsMessage<std::domain_error>(
                                        testing::StrEq("median of an empty vector")));
}

} // namespace
