// End-to-end tests of a course file: a course of five categories and extra
// credit graded by hand, the three components written as a file grading as
// the command line does, a course file made for each platform's export, and
// the file's errors.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "run_program.h"

namespace {

const std::string data = TEST_DATA_DIR;

// Runs grades in folder (under the test data), so that names stay short.
Run_result run_in(const std::string& folder, const std::string& args,
                  const std::string& input = "") {
    return run_program("cd " + data + "/" + folder + " && " + GRADES + " " + args, input);
}

TEST(CourseTest, ACourseOfCategoriesGradedAsWorkedByHand) {
    const struct {
        std::string args, out, err;
        int status;
    } cases[] = {
        // grades.toml in the folder: Homework median less 1, Quizzes mean less 1, Labs by
        // points (9/10 + 4/5 = 13/15), Midterm, Final, and 2 points of Bonus; Cy excused
        // from HW1; Dee has no quiz
        {"--all class.csv",
         "name,grade,result,letter\nAnn,81.6667,pass,B\nBo,65,pass,D\nCy,93.6667,pass,A\n",
         "grades: class.csv:5: Dee: no Quizzes counted\n"
         "grades: class.csv: 2 score cells not counted (empty); --missing zero counts them as "
         "0, --missing skip says they stay out\n",
         1},
        // missing scores are 0: Bo's HW3 and Dee's quizzes count
        {"--all --missing zero class.csv",
         "name,grade,result,letter\nAnn,81.6667,pass,B\nBo,63.5,pass,D\nCy,93.6667,pass,A\n"
         "Dee,74,pass,C\n",
         "", 0},
        {"--summary --missing zero class.csv",
         "course   grades.toml\n"
         "policy   Homework 30% median, lowest 1 dropped; Quizzes 10% mean, lowest 1 dropped; "
         "Labs 10% points; Midterm 20%; Final 30%; Bonus up to 2 extra; pass 60; letters A=90 "
         "B=80 C=70 D=60 F\n",
         "", 0},
    };
    for (const auto& c : cases) {
        const Run_result run = run_in("course", c.args);
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << c.args;
        EXPECT_EQ(run.err, c.err) << c.args;
        EXPECT_EQ(run.status, c.status) << c.args;
    }
}

TEST(CourseTest, HomeworkQuizzesTwoExamsAndExtraCreditOnEachPlatform) {
    // One grades.toml for six exports of the same two students: HW 9/10 and 7/10,
    // quizzes 8/10 and 6/10 (the lowest dropped), midterm 40/50, final 85/100 and
    // extra credit 5/10 of 2 points: 30% x 80 + 10% x 80 + 20% x 80 + 40% x 85 + 1 =
    // 83; the second with one homework, quizzes 4 and 10, 25/50, 60/100 and no extra
    // credit: 30% x 100 + 10% x 100 + 20% x 50 + 40% x 60 = 74.
    for (const char* fixture :
         {"canvas.csv", "gradescope.csv", "moodle.csv", "d2l.csv", "blackboard.csv", "sakai.csv"}) {
        const Run_result run = run_in("course/platforms", std::string("--all ") + fixture);
        EXPECT_EQ(run.status, 0) << fixture << run.err;
        const char d = std::string(fixture) == "moodle.csv" ? ';' : ',';
        for (const std::string grade : {"83", "74"})
            EXPECT_NE(run.out.find(d + grade + d + "pass\n"), std::string::npos)
                << fixture << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << fixture << run.out;
    }
    // a column two categories match is the header's problem, naming both
    Temp_file course;
    run_program("sed 's/\"Quiz ?\"/\"Quiz*\"/' " + data + "/course/platforms/grades.toml > " +
                course.path);
    const Run_result both = run_in("course/platforms", "--course " + course.path + " moodle.csv");
    EXPECT_EQ(both.err, "grades: moodle.csv:1: column Quiz: Midterm (Real) is chosen by both "
                        "category Quizzes and category Midterm\n"
                        "grades: moodle.csv:1: column Quiz: Final (Real) is chosen by both "
                        "category Quizzes and category Final\n");
    EXPECT_EQ(both.status, 1);
}

TEST(CourseTest, EachCategoryExplained) {
    const Run_result run = run_in("course", "--explain class.csv");
    const std::string cy = run.out.substr(run.out.find("Cy "));
    EXPECT_EQ(cy.substr(0, cy.find("\n  grade")),
              "Cy 93.6667 pass A\n"
              "  Homework  100 median of HW3 100/100 = 100; HW2 90/100 = 90 dropped (lowest); "
              "HW1 excused (illness, note of 2026-10-02)\n"
              "  Quizzes   100 mean of Quiz 2 100/100 = 100, Quiz 3 100/100 = 100; Quiz 1 "
              "100/100 = 100 dropped (lowest)\n"
              "  Labs      66.6667 points of Lab 1 5/10 = 50, Lab 2 5/5 = 100\n"
              "  Midterm   90 (Midterm 90/100)\n"
              "  Final     90 (Final 90/100)\n"
              "  Bonus     100 (Extra 1 100/100)");
    EXPECT_NE(run.out.find("  grade     30% x 85 + 10% x 85 + 10% x 86.6667 + 20% x 70 + 30% x "
                           "80 + 2 x 50% = 81.6667\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("  Bonus     0, none counted; Extra 1 not counted (empty)\n"),
              std::string::npos);
    // as CSV: a column a category, then the notes: dropped, not counted, excused
    const Run_result csv = run_in("course", "--explain --csv class.csv");
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
              "name,grade,result,letter,Homework,Quizzes,Labs,Midterm,Final,Bonus,notes");
    EXPECT_NE(csv.out.find("Cy,93.6667,pass,A,100,100,66.6667,90,90,100,\"HW2 dropped, Quiz 1 "
                           "dropped; HW1 excused (illness, note of 2026-10-02)\"\n"),
              std::string::npos)
        << csv.out;
}

TEST(CourseTest, TheClassReportByCategory) {
    const Run_result run = run_in("course", "--html class.csv");
    EXPECT_NE(run.out.find("<h1>Class report: Algorithms, fall 2026</h1>"), std::string::npos);
    EXPECT_NE(run.out.find("<h2>Categories</h2>"), std::string::npos);
    EXPECT_NE(run.out.find("<tr><th>Name</th><th>Homework</th><th>Quizzes</th><th>Labs</th>"
                           "<th>Midterm</th><th>Final</th><th>Bonus</th><th>Grade</th>"),
              std::string::npos);
    EXPECT_NE(run.out.find("HW2 dropped, Quiz 1 dropped; HW1 excused (illness, note of "
                           "2026-10-02)"),
              std::string::npos);
    EXPECT_NE(run.out.find("<li>class.csv:5: Dee: no Quizzes counted</li>"), std::string::npos);
}

TEST(CourseTest, TheThreeComponentsAsAFileGradeAsTheCommandLine) {
    const std::string file = "[[category]]\nname = \"Midterm\"\nweight = 20\ncolumns = "
                             "[\"Midterm*\"]\n[[category]]\nname = \"Final\"\nweight = 40\n"
                             "columns = [\"Final*\"]\n[[category]]\nname = \"Homework\"\n"
                             "weight = 40\ncolumns = [\"HW*\"]\nrule = \"median\"\n"
                             "drop_lowest = 1\n";
    Temp_file course;
    run_program("cat > " + course.path, file);
    for (const char* fixture : {"canvas.csv", "canvas.xlsx", "canvas.ods", "blackboard.csv",
                                "d2l.csv", "gradescope.csv", "sakai.csv"}) {
        const Run_result by_options =
            run_in("platforms", std::string("--all --drop-lowest 1 --midterm 'Midterm*' --final "
                                            "'Final*' --homework 'HW*' ") +
                                    fixture);
        const Run_result by_file =
            run_in("platforms", "--all --course " + course.path + " " + fixture);
        EXPECT_EQ(by_file.out, by_options.out) << fixture;
        EXPECT_EQ(by_file.status, by_options.status) << fixture;
    }
}

TEST(CourseTest, ANewCourseForEachPlatformGradesOnceChecked) {
    // Moodle's exports state no maxima: their drafts say so, and need them (below).
    for (const char* fixture :
         {"canvas.csv", "canvas_groups.csv", "blackboard.csv", "blackboard_calculated.csv",
          "d2l.csv", "d2l_weighted.csv", "gradescope.csv", "gradescope_titles.csv", "sakai.csv",
          "sakai_course_grade.csv", "canvas.xlsx", "blackboard.xlsx", "d2l.ods"}) {
        const Run_result made = run_in("platforms", std::string("--new-course ") + fixture);
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_NE(made.out.find("\ndraft = true\n"), std::string::npos);
        EXPECT_NE(made.out.find("[[category]]"), std::string::npos) << made.out;
        Temp_file course;
        run_program("cat > " + course.path, made.out);
        // a draft is refused until the line goes
        const Run_result draft = run_in("platforms", "--course " + course.path + " " + fixture);
        EXPECT_EQ(draft.status, 2);
        EXPECT_EQ(draft.err, "grades: " + course.path +
                                 ": a draft: check its categories and weights, then remove "
                                 "'draft = true'\n");
        run_program("sed -i '/^draft = true$/d' " + course.path);
        const Run_result graded =
            run_in("platforms", "--all --course " + course.path + " " + fixture);
        EXPECT_NE(graded.out.find(",pass"), std::string::npos) << fixture << graded.err;
        EXPECT_LE(graded.status, 1) << fixture << graded.err;
    }
    const Run_result moodle_maxima = run_in("platforms", "--new-course moodle.csv");
    EXPECT_NE(moodle_maxima.out.find("# The export states no maximum for these: give each its "
                                     "points, as in\n# [[max]]\n"),
              std::string::npos)
        << moodle_maxima.out;
    // every score column is in a category or named as in none
    const Run_result moodle = run_in("platforms", "--new-course moodle_de.csv");
    EXPECT_NE(moodle.out.find("# Score columns in no category:\n#   \"Aufgabe: Übungsblatt 1 "
                              "(Punkte)\"\n"),
              std::string::npos)
        << moodle.out;
}

TEST(CourseTest, TheFilesErrorsAndTheCommandLine) {
    const struct {
        std::string args, err;
        int status;
    } cases[] = {
        {"--course nowhere.toml class.csv", "grades: nowhere.toml: No such file or directory\n", 2},
        {"--midterm Midterm --final Final --homework 'HW*' class.csv",
         "grades: the course file names its categories: leave out --midterm, --final and "
         "--homework\nTry 'grades --help' for more information.\n",
         2},
        {"--course bad.toml class.csv", "grades: bad.toml:1: pass: expected a number\n", 2},
    };
    for (const auto& c : cases) {
        const Run_result run = run_in("course", c.args);
        EXPECT_EQ(run.err, c.err) << c.args;
        EXPECT_EQ(run.status, c.status) << c.args;
    }
    // the command line's pass mark wins over the file's
    const Run_result pass = run_in("course", "--all --missing zero --pass 90 class.csv");
    EXPECT_EQ(pass.out, "name,grade,result,letter\nAnn,81.6667,fail,B\nBo,63.5,fail,D\n"
                        "Cy,93.6667,pass,A\nDee,74,fail,C\n");
    // an excused entry that matched nobody is reported at its line once the inputs are read
    Temp_file course;
    run_program("sed 's/student = \"Cy\"/student = \"Cyd\"/' " + data + "/course/grades.toml > " +
                course.path);
    const Run_result run =
        run_in("course", "--all --missing zero --course " + course.path + " class.csv");
    EXPECT_EQ(run.err, "grades: " + course.path + ":53: no student 'Cyd' to excuse\n");
    EXPECT_EQ(run.status, 1);
    run_program(
        "sed -i 's/student = \"Cyd\"/student = \"Cy\"/; s/columns = \\[\"HW1\"\\]/columns = "
        "[\"HW9\"]/' " +
        course.path);
    const Run_result column =
        run_in("course", "--all --missing zero --course " + course.path + " class.csv");
    EXPECT_EQ(column.err,
              "grades: " + course.path + ":53: no column matches 'HW9' to excuse 'Cy' from\n");
    EXPECT_EQ(column.status, 1);
    // each category's columns and their maxima
    const Run_result listed = run_in("course", "--show-columns class.csv");
    EXPECT_NE(
        listed.out.find("\nHomework\tHW1\t100 (grades.toml)\nHomework\tHW2\t100 (grades.toml)\n"),
        std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("\nLabs\tLab 2\t5 (grades.toml)\n"), std::string::npos);
}

} // namespace
