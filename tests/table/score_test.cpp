// Tests of what reads as a score.
#include "score.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ParseScoreTest, AcceptsWholeDecimalNumbersOnly) {
    struct Case {
        const char* field;
        bool is_score;
        double value;
    };
    const double smallest_normal = std::numeric_limits<double>::min();
    const Case cases[] = {
        {"70", true, 70},
        {"-1.5e1", true, -15},
        {"+2.5", true, 2.5},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"007", true, 7},
        {"1E+2", true, 100},
        {"25e-1", true, 2.5},
        {"4e-400", true, 0}, // below the smallest subnormal: the stream reads 0
        {"1.7976931348623157e308", true, std::numeric_limits<double>::max()},
        {"0e99999999999999999999", true, 0},
        {"1e999", false, 0}, // beyond the range of a double
        {"-1e999", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1,5", false, 0},
        {"9O", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"", false, 0},
        {"5.5.5", false, 0},
        {"1-2", false, 0},
        {"+-5", false, 0},
        {" 5", false, 0},
        {"e5", false, 0},
    };
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(parse_score(c.field, value), c.is_score) << '"' << c.field << '"';
        if (c.is_score) {
            EXPECT_EQ(value, c.value) << c.field;
        }
    }

    double subnormal = 0;
    ASSERT_TRUE(parse_score("1e-310", subnormal));
    EXPECT_EQ(subnormal, 1e-310);
    EXPECT_LT(subnormal, smallest_normal);

    double negative_zero = 1;
    ASSERT_TRUE(parse_score("-0", negative_zero));
    EXPECT_TRUE(negative_zero == 0 && std::signbit(negative_zero));
}

TEST(ParsePercentTest, AScoreFollowedByAPercentSign) {
    const std::pair<const char*, double> scores[] = {
        {"80%", 80}, {"80.00 %", 80}, {"7.5\t%", 7.5}, {"-1e1%", -10}, {"0 %", 0}};
    for (const auto& c : scores) {
        double value = -1;
        EXPECT_TRUE(parse_percent(c.first, value)) << c.first;
        EXPECT_EQ(value, c.second) << c.first;
    }
    for (const char* bad : {"80", "%", " %", "80%%", "% 80", "8 0%", "80 % ", "x%", "1e999%"}) {
        double value;
        EXPECT_FALSE(parse_percent(bad, value)) << bad;
    }
}

} // namespace
