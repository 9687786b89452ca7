// Tests of the class summary.
#include "summary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

std::string report(const std::vector<double>& grades) {
    // Summarizes the grades, then writes the summary as text for comparing.
    std::ostringstream out;
    write_summary(out, summarize(grades));
    return out.str();
}

TEST(SummaryTest, FiguresAndHistogramOfAClass) {
    // The median of four is the mean of the middle two, (60 + 81) / 2 = 70.5. The fullest band
    // holds 1 grade, so every band of 1 gets the full 40-mark bar.
    EXPECT_EQ(report({81, 36, 60, 94}), "students 4\n"
                                        "passing  3 (75%)\n"
                                        "failing  1 (25%)\n"
                                        "mean     67.75\n"
                                        "median   70.5\n"
                                        "min      36\n"
                                        "max      94\n"
                                        "0-9    0\n"
                                        "10-19  0\n"
                                        "20-29  0\n"
                                        "30-39  1 ########################################\n"
                                        "40-49  0\n"
                                        "50-59  0\n"
                                        "60-69  1 ########################################\n"
                                        "70-79  0\n"
                                        "80-89  1 ########################################\n"
                                        "90-100 1 ########################################\n");
}

TEST(SummaryTest, HugeGradesHaveAFiniteMeanAndMedian) {
    // 1e308 + 1e308 overflows a double, so the mean cannot come from the plain sum divided by the
    // count.
    const Summary s = summarize({1e308, 1e308});
    EXPECT_EQ(s.mean, 1e308);
    EXPECT_EQ(s.median, 1e308);
    const double max = std::numeric_limits<double>::max();
    const Summary t = summarize({max, max, max, -1});
    EXPECT_TRUE(std::isfinite(t.mean));
    // The true mean is about three quarters of max, so a value above 0.7 max shows it was not lost
    // to overflow.
    EXPECT_GT(t.mean, 0.7 * max);
    EXPECT_EQ(t.median, max);
    EXPECT_EQ(summarize({1, 2, 3, 4}).mean, 2.5); // the plain sum where it is finite
}

TEST(SummaryTest, NoStudentsIsOneLine) {
    EXPECT_EQ(report({}), "students 0\n");
}

TEST(SummaryTest, BarsScaleToTheFullestBandAndCountsLineUp) {
    // 100 in 70-79, 50 in 80-89, 1 in 90-100: bars of 40, 20 and at least 1.
    std::vector<double> grades(100, 75);
    grades.insert(grades.end(), 50, 85);
    grades.push_back(99);
    const std::string text = report(grades);
    // Band labels are padded to the width of 90-100, and counts are right-aligned to the width of
    // the largest count, 100, so 50 has two leading spaces and 1 has three.
    EXPECT_NE(text.find("\n70-79  100 " + std::string(40, '#') + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n80-89   50 " + std::string(20, '#') + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n90-100   1 #\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n0-9      0\n"), std::string::npos) << text;
    // All 151 grades are at least 60, so each one passes.
    EXPECT_NE(text.find("passing  151 (100%)\nfailing  0 (0%)\n"), std::string::npos) << text;
}

TEST(SummaryTest, EachGradeCountsInTheBandOfItsPrintedValue) {
    struct Case {
        double grade;
        std::size_t band;
    };
    // Grades below 0 fall in band 0 and grades above 100 in band 9. 100 itself belongs to 90-100.
    const Case cases[] = {
        {59.99999999999999, 6}, // prints (and passes) as 60
        {59.5, 5},
        {69.9999999, 7}, // prints as 70
        {0, 0},
        {9.99, 0},
        {10, 1},
        {99.9, 9},
        {100, 9},
        {-5, 0},
        {120, 9},
        {-0.0, 0},
    };
    for (const Case& c : cases) {
        const Summary s = summarize({c.grade});
        std::vector<std::size_t> expected(10, 0);
        expected[c.band] = 1;
        EXPECT_EQ(s.bands, expected) << c.grade;
    }
    // The passing count also goes by the printed value: 59.99999999999999 passes while one third
    // fails.
    const Summary s = summarize({59.99999999999999, 1.0 / 3});
    EXPECT_EQ(s.passing, 1u);
}

} // namespace
