// Tests of telling a platform's export from its header, and of its columns.
#include "platform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Header = std::vector<std::string_view>;

// Each case pairs a header with the platform that recognise_platform must find in it. The cases
// also show where each platform's markers must sit: Sakai's name cells must be the first two, and
// Canvas's must include Section. Canvas is tried before Moodle, so a Canvas header that also has a
// Moodle-like column stays Canvas.
TEST(PlatformTest, RecognisedByTheCellsEachWrites) {
    // The headers hold string_views into string literals, so every case's cells stay valid for the
    // whole test.
    const struct {
        Header header;
        Platform platform;
    } cases[] = {
        {{"Student", "ID", "SIS User ID", "SIS Login ID", "Section", "HW1 (501)"},
         Platform::canvas},
        // anywhere in the header, letters in either case
        {{"HW1 (501)", "sis login id", "STUDENT", "Id", "SIS User ID"}, Platform::canvas},
        {{"Student", "ID", "SIS User ID", "HW1 (501)"}, Platform::none},
        {{"Name", "SID", "Email", "HW1", "HW1 - Max Points"}, Platform::gradescope},
        {{"Name", "SID", "Email", "HW1"}, Platform::none}, // no Max Points column
        {{"OrgDefinedId", "Username", "Last Name"}, Platform::d2l},
        {{"Last Name", "First Name", "Username", "HW1 [Total Pts: 10 Score] |1"},
         Platform::blackboard},
        {{"Last Name", "First Name", "Username", "Quiz 3 [Total Pts: 10] |664617"},
         Platform::blackboard},
        // the names without a [Total Pts: column: a teacher's own table
        {{"Last Name", "First Name", "Username", "Availability"}, Platform::none},
        {{"Username", "Last Name", "First Name", "Student ID"}, Platform::none},
        {{"Student ID", "Student Name", "HW1 [10]"}, Platform::sakai},
        {{"Student ID", "Name", "a1 [10,0]"}, Platform::sakai}, // a decimal comma
        {{"Student ID", "Name", "Midterm", "Final", "HW1", "HW2"}, Platform::none},
        {{"Name", "Student ID", "HW1 [10]"}, Platform::none}, // Sakai's are the first two cells
        {{"First name", "Last name", "Assignment: HW1 (Real)", "Assignment: HW2 (Real)"},
         Platform::moodle},
        {{"Vorname", "Nachname",
          "Aufgabe: \xc3\x9c"
          "bungsblatt 1 (Punkte)",
          "Aufgabe: \xc3\x9c"
          "bungsblatt 2 (Punkte)"},
         Platform::moodle},
        // one such column, or two of different kinds, are not Moodle's shape
        {{"Name", "Midterm", "Note: late (yes/no)"}, Platform::none},
        {{"First name", "Last name", "Quiz: Q1 (Real)", "Quiz: Q2 (Letter)"}, Platform::none},
        {{"First name", "Last name", "Course total (Real)"}, Platform::none},
        {{"Name", "Midterm", "Final", "HW1"}, Platform::none},
        {{}, Platform::none},
        // in this order: a Canvas header with a Moodle-like column is Canvas
        {{"Student", "ID", "SIS User ID", "SIS Login ID", "Quiz: Q1 (Real)", "HW1 (5)"},
         Platform::canvas},
        {{"Student", "ID", "SIS User ID", "SIS Login ID", "Section"}, Platform::none},
        // Gradescope's export of one assignment is no gradebook
        {{"Name", "SID", "Email", "Total Score", "Max Points", "Status",
          "1: Autograder (100.0 pts)", "2: Style (10.0 pts)"},
         Platform::none},
    };
    for (const auto& c : cases) {
        // Joining the cells with '|' gives the failure message something to show for the case,
        // including an empty header.
        std::string cells;
        for (std::string_view h : c.header)
            cells += std::string(h) + "|";
        // platform_name returns a C string, so one side is wrapped in std::string to make
        // EXPECT_EQ compare the text rather than the two pointers; comparing names rather than
        // enum values also makes a failure readable.
        EXPECT_EQ(platform_name(recognise_platform(c.header)),
                  std::string(platform_name(c.platform)))
            << cells;
    }
    // A Gradescope export of one assignment has Total Score, Max Points and Status columns and
    // numbered question columns. The case list above sends that header to Platform::none, and this
    // call is what tells it apart from a gradebook. A gradebook's per-column "HW1 - Max Points"
    // header is not such an export.
    EXPECT_TRUE(is_gradescope_assignment_export(
        {"Name", "SID", "Email", "Total Score", "Max Points", "Status", "1: Q (1.0 pts)"}));
    EXPECT_FALSE(is_gradescope_assignment_export({"Name", "SID", "Email", "HW1 - Max Points"}));
}

// "index=title" for each score column, then "| names" and the missing ones.
std::string scores_of(Platform platform, const Header& header) {
    // Both score and title are indexed by header position; name lists the columns of the student's
    // name, and missing_names describes each name column the header lacks.
    const Platform_columns c = platform_columns(platform, header);
    std::string text;
    for (std::size_t i = 0; i != header.size(); ++i) {
        // Only score columns are written, each under the title platform_columns gives it. The
        // title drops the platform's decoration, so for Canvas "Homework 1 (88231)" becomes
        // "Homework 1".
        if (c.score[i])
            text += std::to_string(i) + "=" + std::string(c.title[i]) + " ";
    }
    text += "|";
    // The name columns come out first name before last, whatever their place in the header; D2L's
    // header below puts Last Name at 1 and First Name at 2, and this prints " 2 1".
    for (std::size_t n : c.name)
        text += " " + std::to_string(n);
    for (const std::string& m : c.missing_names)
        text += " missing " + m;
    return text;
}

// Headers that a platform writes but that hold no score must come out unmarked, such as Canvas's
// "Homework Current Points" or Moodle's "Course total (Real)". So must malformed titles and
// maxima, such as "(12)", "Lab [x]", "a2 [1,2,3]" and ": X (Real)".
TEST(PlatformTest, ScoreColumnsTheirTitlesAndTheNameColumns) {
    const struct {
        Platform platform;
        Header header;
        std::string scores;
    } cases[] = {
        {Platform::canvas,
         {"Student", "ID", "Homework 1 (88231)", "Homework Current Points", "Final Score",
          "Midterm (x1)", "Final Exam (88260)", "(12)"},
         "2=Homework 1 6=Final Exam | 0"},
        {Platform::gradescope,
         {"First Name", "Last Name", "SID", "HW2 - Pointers", "HW2 - Pointers - Max Points",
          "HW2 - Pointers - Submission Time", "Midterm", "midterm - max points", "Lab"},
         "3=HW2 - Pointers 6=Midterm | 0 1"},
        {Platform::gradescope,
         {"Name", "First Name", "Last Name", "A", "A - Max Points"},
         "3=A | 0"},
        {Platform::d2l,
         {"OrgDefinedId", "Last Name", "First Name", "HW1 Points Grade <Numeric MaxPoints:10>",
          "HW1 Weighted Grade <Numeric MaxPoints:10>", "Calculated Final Grade Numerator"},
         "3=HW1 | 2 1"},
        {Platform::blackboard,
         {"Last Name", "First Name", "HW1 [Total Pts: 10 Score] |101",
          "Final [Total Pts: 100 Percentage] |104", "Total [Total Pts: up to 20 Score] |105",
          "Bonus [Total Pts: 5 Text] |106", "Quiz [Total Pts: 2.5 Score]",
          "Quiz 3 [Total Pts: 10] |664617", "Odd [Total Pts: x]"},
         "2=HW1 3=Final 6=Quiz 7=Quiz 3 | 1 0"},
        {Platform::sakai,
         {"Student ID", "Student Name", "HW1 [10]", "* HW1", "Final [100]", "Course Grade",
          "Lab [x]", "a1 [10,0]", "a2 [1,2,3]"},
         "2=HW1 4=Final 7=a1 | 1"},
        {Platform::moodle,
         {"First name", "Last name", "Assignment: HW1: Pointers (Real)", "Course total (Real)",
          "Quiz: Midterm (Percentage)", ": X (Real)", "Quiz:  (Real)", "Quiz: Q ()"},
         "2=HW1: Pointers 4=Midterm | 0 1"},
        // a platform named by --platform whose names the header lacks
        {Platform::d2l, {"OrgDefinedId", "First Name"}, "| 1 missing Last Name"},
        {Platform::sakai, {"Student ID"}, "| missing column 2"},
        {Platform::none, {"Name", "HW1 (501)"}, "|"},
    };
    // The platform name alone labels a failing case; the two D2L cases share it, so the header
    // itself tells them apart.
    for (const auto& c : cases)
        EXPECT_EQ(scores_of(c.platform, c.header), c.scores) << platform_name(c.platform);
}

TEST(PlatformTest, NamesWordsRowsAndMarks) {
    Platform p = Platform::none;
    // parse_platform writes into p only on success, and each accepted word maps back to its own
    // enumerator.
    EXPECT_TRUE(parse_platform("blackboard", p));
    EXPECT_EQ(p, Platform::blackboard);
    EXPECT_TRUE(parse_platform("none", p));
    EXPECT_EQ(p, Platform::none);
    EXPECT_FALSE(parse_platform("Canvas", p)); // the words are as --help writes them
    EXPECT_FALSE(parse_platform("", p));
    // The list is one comma-separated string, ending with "none".
    EXPECT_EQ(platform_words(), "canvas, gradescope, d2l, blackboard, sakai, moodle, none");
    EXPECT_STREQ(platform_name(Platform::d2l), "D2L");
    EXPECT_STREQ(platform_name(Platform::none), "no platform");

    // For Canvas, a test account is matched without regard to letter case, to surrounding spaces
    // or to the order of its two words; "Tess" shows the match is not a prefix. With no platform,
    // no name is treated as a test account.
    EXPECT_TRUE(is_platform_non_student(Platform::canvas, "Student, Test"));
    EXPECT_TRUE(is_platform_non_student(Platform::canvas, " test student "));
    EXPECT_FALSE(is_platform_non_student(Platform::canvas, "Student, Tess"));
    EXPECT_FALSE(is_platform_non_student(Platform::none, "Test Student"));

    // The ungraded marks belong to Blackboard alone and ignore letter case; "Needs" shows that
    // part of a mark is not enough.
    EXPECT_TRUE(is_platform_ungraded(Platform::blackboard, "Needs Grading"));
    EXPECT_TRUE(is_platform_ungraded(Platform::blackboard, "in progress"));
    EXPECT_FALSE(is_platform_ungraded(Platform::canvas, "Needs Grading"));
    EXPECT_FALSE(is_platform_ungraded(Platform::blackboard, "Needs"));
}

} // namespace
