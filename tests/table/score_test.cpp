// Tests of what reads as a score.
#include "score.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

// Each case gives a field, whether it must read as a score, and the exact value expected; fields
// that are not scores have only their return checked.
TEST(ParseScoreTest, AcceptsWholeDecimalNumbersOnly) {
    struct Case {
        const char* field;
        bool is_score;
        double value;
    };
    // The smallest normal double, used below to show that 1e-310 is kept as a subnormal and not
    // flushed to zero.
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
        // Starting at -1, which no score case expects, makes a true return that never writes the
        // value fail the comparison.
        double value = -1;
        EXPECT_EQ(parse_score(c.field, value), c.is_score) << '"' << c.field << '"';
        if (c.is_score) {
            // Exact comparison: "25e-1" must give exactly 2.5, not merely something close.
            EXPECT_EQ(value, c.value) << c.field;
        }
    }

    // 1e-310 lies below the smallest normal double yet above zero, so it must come back as that
    // same subnormal.
    double subnormal = 0;
    ASSERT_TRUE(parse_score("1e-310", subnormal));
    EXPECT_EQ(subnormal, 1e-310);
    EXPECT_LT(subnormal, smallest_normal);

    // Starting at 1 shows that a zero was written; signbit then tells -0 from +0, which compare
    // equal.
    double negative_zero = 1;
    ASSERT_TRUE(parse_score("-0", negative_zero));
    EXPECT_TRUE(negative_zero == 0 && std::signbit(negative_zero));
}

// Decimals of up to fifteen characters are read without from_chars: each
// must still be the nearest double, bit for bit, whatever its digits.
TEST(ParseScoreTest, ShortDecimalsAreTheNearestDouble) {
    // A fixed seed makes the 200000 strings the same on each run, so a failing text can be
    // reproduced.
    std::mt19937_64 random(7);
    for (int k = 0; k != 200000; ++k) {
        // Every fourth a whole number of up to 15 digits, the others with a fraction.
        const bool point = k % 4 != 0;
        // With a point, whole digits run 1..13 and fraction digits 1..(14 - whole), so at most 14
        // digits plus the point, 15 characters; for example whole 5 allows up to
        // "12345.123456789".
        const std::size_t whole = 1 + random() % (point ? 13 : 15);
        const std::size_t fraction = point ? 1 + random() % (14 - whole) : 0;
        std::string text;
        for (std::size_t i = 0; i != whole; ++i)
            text += static_cast<char>('0' + random() % 10);
        if (point)
            text += '.';
        for (std::size_t i = 0; i != fraction; ++i)
            text += static_cast<char>('0' + random() % 10);
        double expected = 0, value = 0;
        // from_chars gives the reference value; every generated text is plain digits with at most
        // one point, so it always parses.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_TRUE(parse_score(text, value)) << text;
        ASSERT_EQ(value, expected) << text;
    }
    // Hand-picked cases: fractions with no exact double, such as 0.1, long shapes near fifteen
    // characters, and a lone "0".
    for (const char* text : {"0.1", "81.0", "100.0", "99999999999.99", "0.0000000000001",
                             "9007199254.7409", "1.7976931348623", "999999999999999", "0"}) {
        double expected = 0, value = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        EXPECT_TRUE(parse_score(text, value) && value == expected) << text;
    }
}

TEST(ParsePercentTest, AScoreFollowedByAPercentSign) {
    // A score may be followed by spaces or a tab before the single percent sign, and the value is
    // the number itself, not divided by 100.
    const std::pair<const char*, double> scores[] = {
        {"80%", 80}, {"80.00 %", 80}, {"7.5\t%", 7.5}, {"-1e1%", -10}, {"0 %", 0}};
    for (const auto& c : scores) {
        double value = -1;
        EXPECT_TRUE(parse_percent(c.first, value)) << c.first;
        EXPECT_EQ(value, c.second) << c.first;
    }
    // Rejected: no sign, a bare or doubled sign, anything after it, a sign first, a split or
    // non-numeric score, and a score out of double range.
    for (const char* bad : {"80", "%", " %", "80%%", "% 80", "8 0%", "80 % ", "x%", "1e999%"}) {
        double value;
        EXPECT_FALSE(parse_percent(bad, value)) << bad;
    }
}

} // namespace
