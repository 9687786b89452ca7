// Tests of a graded student's details: who the student is in the export,
// and how the grade was made, cell by cell.
#include "grading.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "collected.h"
#include "print.h"
#include "spelled.h"
#include "text.h"

namespace {

const char* fate_word(Cell_fate fate) {
    switch (fate) {
    case Cell_fate::counted:
        return "counted";
    case Cell_fate::dropped:
        return "dropped";
    case Cell_fate::empty:
        return "empty";
    case Cell_fate::not_graded:
        return "not graded";
    case Cell_fate::excused:
        return "excused";
    }
    return "?";
}

// The details as a line: "[identity|...] midterm 70 (Mid) final 80 (Final)
// homework 87.5: HW1 90 counted, HW2 '' empty, ...".
std::string describe(const Student_details& d) {
    std::string text = "[";
    for (std::size_t i = 0; i != d.identity.size(); ++i)
        text += (i == 0 ? "" : "|") + d.identity[i];
    text += "] midterm " + format_grade(d.midterm) + " (" + d.midterm_column + ") final " +
            format_grade(d.final) + " (" + d.final_column + ") homework " +
            format_grade(d.homework) + ":";
    for (const Homework_cell& h : d.homework_cells) {
        text += " " + (h.column.empty() ? "" : h.column + " ") + "'" + h.text + "' ";
        if (h.fate == Cell_fate::counted || h.fate == Cell_fate::dropped)
            text += format_grade(h.score) + " ";
        text += fate_word(h.fate) + std::string(",");
    }
    return text;
}

// Every student's details, read from text in format under table and policy;
// the details made again from the records kept must be the same.
std::string details_of(Format format, const std::string& text, const Table_options& table,
                       const Policy& policy = Policy()) {
    std::istringstream in(text);
    Stream_source source(in);
    Collected collected;
    Kept_records kept;
    collected.want_details = true;
    collected.kept = &kept;
    read_text_as(format, source, collected, Read_options(), table, policy);
    EXPECT_EQ(kept.size(), collected.details.size());
    for (std::size_t i = 0; i != kept.size() && i != collected.details.size(); ++i) {
        const Student_details again = kept.details(i, policy, Detail::reasons);
        EXPECT_EQ(describe(again), describe(collected.details[i])) << "student " << i;
        EXPECT_EQ(again.line, collected.details[i].line) << "student " << i;
    }
    std::string out;
    for (const Roster_problem& p : collected.problems)
        out += std::to_string(p.line) + ": " + p.message + "\n";
    for (std::size_t i = 0; i != collected.details.size(); ++i)
        out += collected.students[i].name + " " + describe(collected.details[i]) + "\n";
    return out;
}

TEST(GradingTest, APlatformsStudentCarriesIdentityAndEveryCellsFate) {
    Table_options canvas = spelled_table_options();
    canvas.columns.midterm = {"Midterm"};
    canvas.columns.final = {"Final"};
    canvas.columns.homework = {"HW*"};
    Policy drop_one;
    drop_one.drop_given = true;
    drop_one.drop_lowest = 1;
    const std::string text =
        "Student,ID,SIS User ID,SIS Login ID,Section,HW1 (501),Midterm (502),Final (503),"
        "HW2 (504),HW3 (505),HW4 (506)\n"
        "    Points Possible,,,,,10,50,100,10,10,10\n"
        "\"Lee, Ann\",1001,A1001,alee,Section 1,9,40,85,5,,EX\n"
        "\"Roe, Bo\",1002,,broe,,10,50,100,10,10,10\n";
    EXPECT_EQ(details_of(Format::csv, text, canvas, drop_one),
              // titles without Canvas's ids; scores as percentages of their maxima
              "Lee, Ann [1001|A1001|alee|Section 1] midterm 80 (Midterm) final 85 (Final) "
              "homework 90: HW1 '9' 90 counted, HW2 '5' 50 dropped, HW3 '' empty, "
              "HW4 'EX' not graded,\n"
              // the drop takes the earlier of equal scores; empty identity cells stay empty
              "Roe, Bo [1002||broe|] midterm 100 (Midterm) final 100 (Final) homework 100: "
              "HW1 '10' 100 dropped, HW2 '10' 100 counted, HW3 '10' 100 counted, "
              "HW4 '10' 100 counted,\n");
}

TEST(GradingTest, ByPositionTheCellsHaveNoTitlesAndNoIdentity) {
    Policy mean_drop;
    mean_drop.rule = Homework_rule::mean;
    mean_drop.drop_lowest = 1;
    EXPECT_EQ(details_of(Format::lines, "Ann 70 80 90 60 100\n", Table_options(), mean_drop),
              "Ann [] midterm 70 () final 80 () homework 95: '90' 90 counted, '60' 60 dropped, "
              "'100' 100 counted,\n");
    // one score left is never dropped
    EXPECT_EQ(details_of(Format::lines, "Ann 70 80 40\n", Table_options(), mean_drop),
              "Ann [] midterm 70 () final 80 () homework 40: '40' 40 counted,\n");
    // by position in a table, an empty cell counts as 0 when missing scores are zero
    Table_options zero = spelled_table_options();
    zero.missing = Missing::zero;
    EXPECT_EQ(details_of(Format::csv, "Ann,70,80,90,,n/a\n", zero),
              "Ann [] midterm 70 () final 80 () homework 45: '90' 90 counted, '' 0 counted, "
              "'n/a' not graded,\n");
}

TEST(GradingTest, ByHeaderTheColumnsAreNamedByTheirHeaders) {
    Table_options own = spelled_table_options();
    own.columns.name = {"Name"};
    own.columns.midterm = {"Mid*"};
    own.columns.final = {"Final"};
    own.columns.homework = {"HW*"};
    EXPECT_EQ(details_of(Format::csv, "Name,Midterm 1,Final,HW 1,HW 2\nAnn,70,80,90,-\n", own),
              "Ann [] midterm 70 (Midterm 1) final 80 (Final) homework 90: HW 1 '90' 90 counted, "
              "HW 2 '-' empty,\n");
}

TEST(GradingTest, RowMaximaAndDecimalCommasAreKeptWithTheRecord) {
    // Gradescope's Max Points cells are read from each row, so they are kept
    // with it; the columns between that are not read are not.
    Table_options gradescope = spelled_table_options();
    gradescope.columns.midterm = {"Midterm"};
    gradescope.columns.final = {"Final"};
    gradescope.columns.homework = {"HW*"};
    gradescope.decimal_comma = true;
    EXPECT_EQ(details_of(Format::csv,
                         "First Name;Last Name;SID;Email;Midterm;Midterm - Max Points;Final;"
                         "Final - Max Points;HW1;HW1 - Max Points;HW1 - Lateness (H:M:S);HW2;"
                         "HW2 - Max Points\n"
                         "Ann;Lee;1001;alee@example.edu;40;50;85;100;4,5;5;00:00:00;;5\n"
                         "Bo;Roe;1002;broe@example.edu;25;50;50;100;10;20;01:00:00;3;5\n",
                         gradescope),
              "Ann Lee [1001|alee@example.edu] midterm 80 (Midterm) final 85 (Final) "
              "homework 90: HW1 '4,5' 90 counted, HW2 '' empty,\n"
              "Bo Roe [1002|broe@example.edu] midterm 50 (Midterm) final 50 (Final) "
              "homework 55: HW1 '10' 50 counted, HW2 '3' 60 counted,\n");
}

TEST(GradingTest, KeptRecordsKnowTheirInputs) {
    Kept_records kept;
    Collected collected;
    collected.kept = &kept;
    const char* inputs[] = {"Ann 70 80 90\nBo 60 60 60\n", "Cy 50 50 50\n"};
    for (std::size_t input = 0; input != 2; ++input) {
        kept.next_input(input);
        std::istringstream in(inputs[input]);
        Stream_source source(in);
        read_text_as(Format::lines, source, collected);
    }
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.input_of(0), 0u);
    EXPECT_EQ(kept.input_of(1), 0u);
    EXPECT_EQ(kept.input_of(2), 1u);
    // the third student is the second input's first line
    EXPECT_EQ(kept.details(2, Policy(), Detail::reasons).line, 1u);
    EXPECT_EQ(kept.details(2, Policy(), Detail::reasons).final, 50);
}

} // namespace
