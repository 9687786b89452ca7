// End-to-end tests of --explain: every student's grade accounted for, part
// by part, as text and as CSV.
#include <gtest/gtest.h>
#include <string>

#include "run_program.h"

namespace {

// Runs grades in the fixture folder, so that file names in messages stay short.
Run_result run_grades(const std::string& args, const std::string& input = "") {
    return run_program(std::string("cd ") + TEST_DATA_DIR + " && " + GRADES + " " + args, input);
}

TEST(ExplainTest, EachPartOfEachGradeAsTheRulesMadeIt) {
    const struct {
        std::string args, input, out;
    } cases[] = {
        // by position: the scores without titles; the mean, and weights of the course's own
        {"--explain --homework-rule mean --weights 30,30,40", "Ann 70 80 90 85\nBob 50 60 40\n",
         "Ann 80 pass\n"
         "  midterm   70\n"
         "  final     80\n"
         "  homework  87.5 mean of 90, 85\n"
         "  grade     30% x 70 + 30% x 80 + 40% x 87.5 = 80\n"
         "Bob 49 fail\n"
         "  midterm   50\n"
         "  final     60\n"
         "  homework  40 mean of 40\n"
         "  grade     30% x 50 + 30% x 60 + 40% x 40 = 49\n"},
        // by header: the counted, then the dropped, then what did not count and why
        {"--explain --drop-lowest 1 --name Name --midterm 'Mid*' --final 'Final*' --homework "
         "'HW*'",
         "Name,Midterm Exam,Final Exam,HW1,HW2,HW3,HW4\nBob,50,60,EX,70,80,90\n"
         "Ann Lee,70,80,90,85,50,-\n",
         "Ann Lee 81 pass\n"
         "  midterm   70 (Midterm Exam)\n"
         "  final     80 (Final Exam)\n"
         "  homework  87.5 median of HW1 90, HW2 85; HW3 50 dropped (lowest); HW4 not counted "
         "(empty)\n"
         "  grade     20% x 70 + 40% x 80 + 40% x 87.5 = 81\n"
         "Bob 68 pass\n"
         "  midterm   50 (Midterm Exam)\n"
         "  final     60 (Final Exam)\n"
         "  homework  85 median of HW3 80, HW4 90; HW2 70 dropped (lowest); HW1 not counted "
         "(EX)\n"
         "  grade     20% x 50 + 40% x 60 + 40% x 85 = 68\n"},
        // a decimal comma read is written; letters as --all writes them
        {"--explain --delimiter ';' --letters A=90,B=80,C=70,D=60,F --name Name --midterm Mid "
         "--final Fin --homework 'HW*'",
         "Name;Mid;Fin;HW1;HW2\nAnn;70,5;80;90;\n",
         "Ann 82,1 pass B\n"
         "  midterm   70,5 (Mid)\n"
         "  final     80 (Fin)\n"
         "  homework  90 median of HW1 90; HW2 not counted (empty)\n"
         "  grade     20% x 70,5 + 40% x 80 + 40% x 90 = 82,1\n"},
        // as CSV: a column a component, and the notes; an empty score counted as 0
        {"--explain --csv --missing zero --letters A=90,B=80,C=70,D=60,F",
         "Name,Mid,Fin,HW1,HW2\nAnn,70.5,80,90,\nBob,50,60,EX,70\n",
         "name,grade,result,letter,midterm,final,homework,notes\n"
         "Ann,64.1,pass,D,70.5,80,45,\n"
         "Bob,62,pass,D,50,60,70,not counted (EX)\n"},
    };
    for (const auto& c : cases) {
        const Run_result run = run_grades(c.args, c.input);
        EXPECT_EQ(run.out, c.out) << c.args;
        EXPECT_EQ(run.status, 0) << c.args << run.err;
    }
}

TEST(ExplainTest, ScoresMadePercentagesShowTheirPoints) {
    const Run_result run = run_grades(
        "--explain --midterm 'Midterm*' --final 'Final (*' --homework 'HW*' platforms/canvas.csv");
    EXPECT_EQ(run.out.substr(0, run.out.find("Ruiz")),
              "Lee, Ann 84 pass\n"
              "  midterm   80 (Midterm 40/50)\n"
              "  final     85 (Final 85/100)\n"
              "  homework  85 median of HW1 9/10 = 90, HW2 8/10 = 80\n"
              "  grade     20% x 80 + 40% x 85 + 40% x 85 = 84\n"
              "Park, Bo 60 pass\n"
              "  midterm   60 (Midterm 30/50)\n"
              "  final     60 (Final 60/100)\n"
              "  homework  60 median of HW2 6/10 = 60; HW1 not counted (EX)\n"
              "  grade     20% x 60 + 40% x 60 + 40% x 60 = 60\n");
    EXPECT_EQ(run.status, 0);
}

TEST(ExplainTest, AReportModeOfItsOwn) {
    const Run_result run = run_grades("--explain --fails roster.txt");
    EXPECT_EQ(run.err, "grades: --explain and --fails exclude each other\n"
                       "Try 'grades --help' for more information.\n");
    EXPECT_EQ(run.status, 2);
}

} // namespace
