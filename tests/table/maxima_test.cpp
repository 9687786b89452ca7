// Tests of the maxima of score columns.
#include "maxima.h"

#include <gtest/gtest.h>
#include <string>

#include "rows.h"

namespace {

TEST(MaximumTest, AScoreAboveZero) {
    double max = -1;
    EXPECT_TRUE(parse_maximum("10.00", max));
    EXPECT_EQ(max, 10);
    for (const char* bad : {"0", "-5", "", "(read only)", "10 %", "1e999", "ten"})
        EXPECT_FALSE(parse_maximum(bad, max)) << bad;
}

TEST(MaximumTest, MaxOptionIsPatternEqualsN) {
    Max_option o;
    ASSERT_TRUE(parse_max_option("HW*=10", o));
    EXPECT_EQ(o.pattern, "HW*");
    EXPECT_EQ(o.max, 10);
    ASSERT_TRUE(parse_max_option("a=b=2.5", o)); // the last '=' splits
    EXPECT_EQ(o.pattern, "a=b");
    EXPECT_EQ(o.max, 2.5);
    ASSERT_TRUE(parse_max_option("=50", o)); // an empty pattern matches empty headers
    EXPECT_EQ(o.pattern, "");
    for (const char* bad : {"HW*", "HW*=", "HW*=0", "HW*=-1", "HW*=x", "HW*=10%"})
        EXPECT_FALSE(parse_max_option(bad, o)) << bad;
}

TEST(MaximumTest, NumbersThatHeadersState) {
    const std::pair<const char*, double> found[] = {
        {"HW1 Points Grade <Numeric MaxPoints:10 Weight:20 Category:Homework>", 10},
        {"Final Points Grade <Numeric MaxPoints:100>", 100},
        {"HW1 [Total Pts: 10 Score] |7101", 10},
        {"Midterm [Total Pts: 50.5 Score] |7102", 50.5},
        {"HW1 [10]", 10},
        {"  Quiz [2.5]  ", 2.5},
        {"a1 [10,0]", 10}, // Sakai in a locale of decimal commas
        {"a2 [7,5]", 7.5},
        {"Quiz 3 [Total Pts: 10] |664617", 10},
    };
    for (const auto& c : found) {
        double max = -1;
        EXPECT_TRUE(header_maximum(c.first, max)) << c.first;
        EXPECT_EQ(max, c.second) << c.first;
    }
    for (const char* none :
         {"HW1", "HW1 (501)", "HW1 [10] late", "HW [ten]", "HW [0]",
          "MaxPoints:", "<Numeric MaxPoints:x>", "[]", "]", "a [1,2,3]", "a [0,0]"}) {
        double max = -1;
        EXPECT_FALSE(header_maximum(none, max)) << none;
    }
}

// The scores of row (name, midterm, final, homework...) as percentages, or the problem.
std::string percentages(const Maxima& maxima, const Row& row, const Columns& columns) {
    std::string text, problem;
    std::vector<std::size_t> scored = {columns.midterm, columns.final};
    scored.insert(scored.end(), columns.homework.begin(), columns.homework.end());
    for (std::size_t c : scored) {
        double x = std::stod(std::string(row.cell(c)));
        if (!maxima.to_percent(row, c, x, problem))
            return problem;
        text += std::to_string(static_cast<int>(x)) + " ";
    }
    return text;
}

// Columns chosen by header: the name, midterm, final and homework at these.
Columns chosen(std::size_t name, std::size_t midterm, std::size_t final,
               std::vector<std::size_t> homework) {
    Columns columns;
    columns.name = {name};
    columns.midterm = midterm;
    columns.final = final;
    columns.homework = std::move(homework);
    columns.homework_to_end = false;
    return columns;
}

TEST(MaximaTest, EachSourceInItsOrder) {
    // columns: 0 name, 1 HW1, 2 HW1 - Max Points, 3 Mid [Total Pts: 50 Score], 4 Final, 5 HW2 [20]
    const Row header = row_of(
        {"Name", "HW1", "HW1 - Max Points", "Mid [Total Pts: 50 Score]", "Final", "HW2 [20]"});
    const Columns columns = chosen(0, 3, 4, {1, 5});
    const Row row = row_of({"Ann", "8", "10", "40", "90", "10"});
    const Row other_max = row_of({"Bob", "8", "16", "40", "90", "10"});

    // the header's numbers and the Max Points column; no maximum for Final
    Maxima plain(header, columns, {}, "--max");
    std::string problem;
    EXPECT_FALSE(plain.all_known(problem));
    EXPECT_EQ(problem, "no maximum for column Final (give one with --max)");

    // an option gives Final's; the Max Points cell is the row's own
    Maxima with_option(header, columns, {{"fin*", 180}}, "--max");
    EXPECT_TRUE(with_option.all_known(problem));
    EXPECT_EQ(percentages(with_option, row, columns), "80 50 80 50 ");
    EXPECT_EQ(percentages(with_option, other_max, columns), "80 50 50 50 ");

    // Points Possible comes before the Max Points column and the header, not before options
    EXPECT_TRUE(with_option.take_points_possible(
        row_of({"Points Possible", "20", "", "", "900", "40"}), problem));
    EXPECT_EQ(percentages(with_option, row, columns), "80 50 40 25 ");

    // an empty Points Possible cell leaves the maximum to the next source
    Maxima points(header, columns, {}, "--max");
    EXPECT_TRUE(
        points.take_points_possible(row_of({"Points Possible", "", "", "", "100"}), problem));
    EXPECT_TRUE(points.all_known(problem));
    EXPECT_EQ(percentages(points, row, columns), "80 90 80 50 ");

    // options: the first that matches
    Maxima first(header, columns, {{"HW*", 40}, {"*", 200}, {"HW1", 5}}, "--max");
    EXPECT_EQ(percentages(first, row, columns), "20 45 20 25 ");
}

TEST(MaximaTest, CellsThatAreNotMaxima) {
    const Row header = row_of({"Name", "M", "F", "HW1", "HW1 - Max Points"});
    const Columns columns = chosen(0, 1, 2, {3});
    Maxima maxima(header, columns, {{"M", 50}}, "--max");
    std::string problem;
    // a Points Possible cell of a column no option covers
    EXPECT_FALSE(
        maxima.take_points_possible(row_of({"Points Possible", "x", "(read only)"}), problem));
    EXPECT_EQ(problem, "not a maximum for column F: (read only)");
    // a percentage is no maximum, in a workbook's cell as in CSV's
    EXPECT_FALSE(maxima.take_points_possible(row_of({"Points Possible", "x", "50%"}), problem));
    EXPECT_EQ(problem, "not a maximum for column F: 50%");
    EXPECT_TRUE(maxima.take_points_possible(row_of({"Points Possible", "x", "100"}), problem));
    // a Max Points cell: the row's problem
    double score = 5;
    EXPECT_FALSE(maxima.to_percent(row_of({"Ann", "1", "2", "5", "0"}), 3, score, problem));
    EXPECT_EQ(problem, "not a maximum for column HW1: 0");
    EXPECT_FALSE(maxima.to_percent(row_of({"Ann", "1", "2", "5", "10%"}), 3, score, problem));
    EXPECT_EQ(problem, "not a maximum for column HW1: 10%");
    // an empty one gives none: with no other source, the row's problem
    EXPECT_FALSE(maxima.to_percent(row_of({"Ann", "1", "2", "5"}), 3, score, problem));
    EXPECT_EQ(problem, "no maximum for column HW1 (give one with --max)");
}

TEST(MaximaTest, AnEmptyMaxPointsCellFallsToTheHeader) {
    const Row header = row_of({"Name", "M", "F", "HW1 [20]", "HW1 [20] - Max Points"});
    const Columns columns = chosen(0, 1, 2, {3});
    Maxima maxima(header, columns, {{"M", 50}, {"F", 50}}, "--max");
    std::string problem;
    double score = 5;
    EXPECT_TRUE(maxima.to_percent(row_of({"Ann", "1", "2", "5", ""}), 3, score, problem));
    EXPECT_EQ(score, 25);
    score = 5;
    EXPECT_TRUE(maxima.to_percent(row_of({"Ann", "1", "2", "5", "10"}), 3, score, problem));
    EXPECT_EQ(score, 50);
}

// What each column is out of, and whence, as --show-columns writes it.
TEST(MaximaTest, DescribedWithTheirSources) {
    // 0 name, 1 HW1 (501), 2 HW1 (501) - Max Points, 3 Mid [Total Pts: 50 Score],
    // 4 Final [Total Pts: 100 Percentage], 5 Lab, 6 Quiz [10]
    const Row header =
        row_of({"Name", "HW1 (501)", "HW1 (501) - Max Points", "Mid [Total Pts: 50 Score]",
                "Final [Total Pts: 100 Percentage] |8104", "Lab", "Quiz [10]"});
    Columns columns = chosen(0, 3, 4, {1, 5, 6});
    columns.titles = {"", "HW1", "", "Mid", "Final", "", ""};
    // a --max pattern matches a column's title as well as its header
    Maxima maxima(header, columns, {{"hw1", 12}, {"Quiz*", 20}}, "--max");
    const Row first = row_of({"Ann", "8", "10", "40", "90", "1", "5"});
    EXPECT_EQ(maxima.describe(1, &first), "12 (--max)");
    EXPECT_EQ(maxima.describe(3, &first), "50 (header)");
    EXPECT_EQ(maxima.describe(4, &first), "100 (percentage column)");
    EXPECT_EQ(maxima.describe(5, &first), "no maximum");
    EXPECT_EQ(maxima.describe(6, &first), "20 (--max)");

    std::string problem;
    Maxima own(header, columns, {}, "--max");
    EXPECT_EQ(own.describe(1, &first), "10 (HW1 (501) - Max Points)");
    EXPECT_EQ(own.describe(1, nullptr), "no maximum");
    EXPECT_TRUE(
        own.take_points_possible(row_of({"Points Possible", "", "", "", "7", "2.5"}), problem));
    EXPECT_EQ(own.describe(5, &first), "2.5 (Points Possible row)");
    // a percentage column is out of 100 whatever its Points Possible cell
    EXPECT_EQ(own.describe(4, &first), "100 (percentage column)");
    double score = 90;
    EXPECT_TRUE(own.to_percent(first, 4, score, problem));
    EXPECT_EQ(score, 90);
}

} // namespace
