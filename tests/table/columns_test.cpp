// Tests of header patterns and the choice of columns.
#include "columns.h"

#include <gtest/gtest.h>
#include <string>

#include "rows.h"
#include "spelled.h"

#include "text.h"

namespace {

// Each case states whether pattern_matches accepts the whole text: '*' spans any run of bytes,
// including none, '?' exactly one byte, ASCII letters match in either case, and brackets,
// backslashes and non-ASCII bytes stand only for themselves.
TEST(PatternTest, MatchesWholeHeaderCells) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // The run of a's with no b must fail however the stars split it, and "xaybzcd" fails "*a*b*c"
    // because the pattern's last c has to end the text.
    const Case cases[] = {
        {"Midterm", "Midterm", true},
        {"midterm*", "Midterm (502)", true}, // letters in either case
        {"Midterm", "Midterm 1", false},     // a whole cell, not a part
        {"*", "", true},
        {"*", "anything", true},
        {"HW*", "HW", true},
        {"HW?", "HW1", true},
        {"HW?", "HW10", false},
        {"HW?", "HW", false},
        {"* - *", "HW1 - Max Points", true},
        {"* - *", "HW1", false},
        {"*a*b*c", "xaybzc", true},
        {"*a*b*c", "xaybzcd", false},
        {"a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaa", false},
        {"HW1 [10]", "HW1 [10]", true}, // brackets are plain bytes
        {"HW? [*]", "HW1 [10]", true},
        {"[ab]", "a", false},
        {"HW1 [Total Pts: 10 Score] |7101", "hw1 [total pts: 10 score] |7101", true},
        {"a\\*", "a\\bc", true}, // and so is a backslash
        {"a\\*", "a*", false},
        {"\xc3\x89*", "\xc3\xa9t\xc3\xa9", false}, // no case beyond ASCII
        {"", "", true},
        {"", "x", false},
    };
    // The streamed pattern and text name whichever case fails.
    for (const Case& c : cases)
        EXPECT_EQ(pattern_matches(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
}

// A row counts as a positional header only when it has third cell, its second and third cells are
// both nonempty, neither reads as a score ("70 %" and "80%" do), and, when its first cell is
// nonempty, no later cell reads as a score; "-" is no score, so the HW1 row is a header.
TEST(PositionalHeaderTest, SecondAndThirdCellsBothNonEmptyAndNotScores) {
    EXPECT_TRUE(is_positional_header(row_of({"Name", "Midterm", "Final"})));
    EXPECT_TRUE(is_positional_header(row_of({"", "Mid", "Fin", "1"})));
    EXPECT_FALSE(is_positional_header(row_of({"Ann", "", "", "90"})));
    EXPECT_FALSE(is_positional_header(row_of({"Ann", "x", ""})));
    EXPECT_FALSE(is_positional_header(row_of({"Ann", "x", "80"})));
    EXPECT_FALSE(is_positional_header(row_of({"Ann", "70", "y"})));
    EXPECT_FALSE(is_positional_header(row_of({"Name", "Midterm"})));
    EXPECT_FALSE(is_positional_header(row_of({"Ann", "70 %", "80%"})));
    // a named row with a score after its exams is a record, its problem named
    EXPECT_FALSE(is_positional_header(row_of({"Ann", "x", "y", "HW", "90"})));
    EXPECT_TRUE(is_positional_header(row_of({"Name", "Mid", "Fin", "HW1", "-"})));
    // Only the trailing boolean differs between these two rows, and by the rule above it decides
    // whether "9,5" counts as a score after the exams: with true the row is a record, with false a
    // header.
    EXPECT_FALSE(is_positional_header(row_of({"Ann", "7,5x", "8,5x", "9,5"}), true));
    EXPECT_TRUE(is_positional_header(row_of({"Ann", "7,5x", "8,5x", "9,5"}), false));
}

// One choice to try: a header row, the patterns for name, midterm, final, homework and exceptions,
// and the expected outcome; platform defaults to none.
struct Choice_case {
    Row header;
    Column_patterns patterns;
    std::string chosen; // "name=...; mid=..; fin=..; hw=..", or the problems
    Platform platform = Platform::none;
};

// Lists each index followed by a space, so every expected success string ends in a space and lists
// name indices in the order chosen.
std::string describe(const Columns& c) {
    std::string text = "name=";
    for (std::size_t i : c.name)
        text += std::to_string(i) + " ";
    text += "mid=" + std::to_string(c.midterm) + " fin=" + std::to_string(c.final) + " hw=";
    for (std::size_t i : c.homework)
        text += std::to_string(i) + " ";
    return text;
}

// The four header rows imitate platform exports; a success is compared as column indices, and a
// failure as every problem, one per line, in the order choose_columns reported them.
TEST(ChooseColumnsTest, ChoosesEachPartOrNamesEveryProblem) {
    const Row canvas =
        row_of({"Student", "ID", "SIS User ID", "Section", "HW1 (501)", "Midterm (502)",
                "Final (503)", "HW2 (504)", "Current Score", "Final Score"});
    const Row gradescope = row_of({"First Name", "Last Name", "SID", "HW1", "HW1 - Max Points",
                                   " Midterm ", "HW2", "HW2 - Lateness (H:M:S)", "Final"});
    const Row canvas_groups =
        row_of({"Student", "SIS User ID", "Homework 1 (88231)", "Homework 2 (88232)",
                "Midterm Exam (88250)", "Final Exam (88260)", "Homework Current Points",
                "Homework Final Score", "Current Score", "Final Score"});
    const Row d2l = row_of({"OrgDefinedId", "Username", "Last Name", "First Name", " Name",
                            "HW1 Points Grade <Numeric MaxPoints:10>",
                            "HW1 Weighted Grade <Numeric MaxPoints:10>",
                            "Midterm Points Grade <Numeric MaxPoints:50>",
                            "Final Points Grade <Numeric MaxPoints:100>"});
    // In the second case names follow pattern order, so Last Name (1) precedes First Name (0), and
    // HW* matches columns 3, 4, 6 and 7 until "* - *" removes 4 and 7, leaving hw=3 6; in the
    // first, "Final (*" leaves Final Score out, so only column 6 is the final.
    const Choice_case cases[] = {
        {canvas,
         {{"Student"}, {"Midterm*"}, {"Final (*"}, {"HW*"}, {}},
         "name=0 mid=5 fin=6 hw=4 7 "},
        {gradescope,
         {{"Last Name", "First Name"}, {"midterm"}, {"final"}, {"HW*"}, {"* - *"}},
         "name=1 0 mid=5 fin=8 hw=3 6 "},
        // two --homework patterns: every column either matches, in the file's order
        {gradescope,
         {{"SID"}, {"midterm"}, {"final"}, {"HW2", "HW1"}, {}},
         "name=2 mid=5 fin=8 hw=3 6 "},
        // problems, all of them, in the order of the options
        {canvas,
         {{"Name"}, {"Midterm*"}, {"Final*"}, {"Lab*", "Quiz*"}, {}},
         "no column matches --name 'Name'\n"
         "--final 'Final*' matches 2 columns: Final (503), Final Score\n"
         "no column matches --homework 'Lab*'\n"
         "no column matches --homework 'Quiz*'\n"},
        // each --homework pattern must match a column of its own
        {gradescope,
         {{"SID"}, {"midterm"}, {"final"}, {"HW*", "Lab*"}, {"* - *"}},
         "no column matches --homework 'Lab*'\n"},
        {gradescope,
         {{"*Name"}, {"midterm"}, {"final"}, {"HW*"}, {}},
         "--name '*Name' matches 2 columns: First Name, Last Name\n"},
        {gradescope,
         {{"SID"}, {"*term*"}, {"Final"}, {"*"}, {"*Max*", "*Late*"}},
         "column SID is chosen by both --name and --homework\n"
         "column Midterm is chosen by both --midterm and --homework\n"
         "column Final is chosen by both --final and --homework\n"},
        // --except takes a column from every choice
        {gradescope,
         {{"SID"}, {"midterm"}, {"final"}, {"HW*"}, {"HW*"}},
         "no column matches --homework 'HW*'\n"},
        // under a platform: the scores among its score columns only, matched
        // by header or title; the names its own unless given
        {canvas_groups,
         {{}, {"Midterm*"}, {"Final*"}, {"Homework*"}, {}},
         "name=0 mid=4 fin=5 hw=2 3 ",
         Platform::canvas},
        {canvas_groups,
         {{"SIS*"}, {"Midterm Exam (88250)"}, {"Final Exam"}, {"Homework ?"}, {"Homework 2"}},
         "name=1 mid=4 fin=5 hw=2 ",
         Platform::canvas},
        {canvas_groups,
         {{}, {"Midterm*"}, {"Current Score"}, {"Homework*", "Lab*"}, {}},
         "no column matches --final 'Current Score' among the Canvas export's score columns "
         "('Current Score' is not one; --platform none reads the header as it is)\n"
         "no column matches --homework 'Lab*'\n",
         Platform::canvas},
        {d2l,
         {{}, {"Midterm"}, {"Final"}, {"HW*"}, {}},
         "name=3 2 mid=7 fin=8 hw=5 ",
         Platform::d2l},
        // another platform named than the export's: its name and score columns are not there
        {d2l,
         {{}, {"Midterm"}, {"Final"}, {"HW*"}, {}},
         "no column 'Student' for a Canvas export's names (give --name)\n"
         "no column matches --midterm 'Midterm'\n"
         "no column matches --final 'Final'\n"
         "no column matches --homework 'HW*' among the Canvas export's score columns ('HW1 "
         "Points Grade <Numeric MaxPoints:10>' is not one; --platform none reads the header as "
         "it is)\n",
         Platform::canvas},
    };
    for (const Choice_case& c : cases) {
        // Tagging each failure with its expected text tells the cases apart in the output.
        SCOPED_TRACE(c.chosen);
        Columns columns;
        std::vector<std::string> problems;
        // choose_columns fills columns on success and problems otherwise; the returned flag says
        // which one to read.
        const bool ok =
            choose_columns(c.header, c.patterns, c.platform, spelled_options(), columns, problems);
        std::string got;
        if (ok) {
            got = describe(columns);
        } else {
            for (const std::string& p : problems)
                got += p + "\n";
        }
        EXPECT_EQ(got, c.chosen);
    }
}

// Header text and patterns echoed in messages have control bytes escaped, ESC shown as \x1b, and
// both problems come back, the name's before the midterm's.
TEST(ChooseColumnsTest, HeaderTextInMessagesIsPrintable) {
    Column_patterns p{{"N\x1b"}, {"M*"}, {"F"}, {"H"}, {}};
    Columns columns;
    std::vector<std::string> problems;
    EXPECT_FALSE(choose_columns(row_of({"N", "M\x1b", "M2", "F", "H"}), p, Platform::none,
                                spelled_options(), columns, problems));
    // ASSERT rather than EXPECT, so a wrong count stops the test before the indexing below.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "no column matches --name 'N\\x1b'");
    EXPECT_EQ(problems[1], "--midterm 'M*' matches 2 columns: M\\x1b, M2");
}

} // namespace
