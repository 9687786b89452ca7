// End-to-end tests of grades: the program run on files and pipes.
#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.h"

namespace {

struct Case {
    std::string args;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

// Runs grades in the fixture folder, so that file names in messages stay short.
Run_result run_grades(const std::string& args, const std::string& input) {
    return run_program(std::string("cd ") + TEST_DATA_DIR + " && " + GRADES + " " + args, input);
}

void check(const Case& c) {
    Run_result run = run_grades(c.args, c.input);
    EXPECT_EQ(run.out, c.out) << "grades " << c.args;
    EXPECT_EQ(run.err, c.err) << "grades " << c.args;
    EXPECT_EQ(run.status, c.status) << "grades " << c.args;
}

// The note that ends an input's messages when cells of its homework were
// not counted for being empty.
std::string note(const std::string& input, int cells) {
    return "grades: " + input + ": " + std::to_string(cells) +
           " homework cells not counted (empty); --missing zero counts them as 0, --missing "
           "skip says they stay out\n";
}

TEST(GradesTest, WritesPassingOrFailingRecordsSortedByName) {
    const Case cases[] = {
        {"roster.txt", "", "Ann 81\nCid 60\n", "", 0},
        {"--fails roster.txt", "", "Bob 36\n", "", 0},
        {"crlf.txt", "", "Ann 81\nCid 60\n", "", 0},
        {"", "Cid 81 81 28.5\nAnn 70 80 90 85", "Ann 81\nCid 60\n", "", 0},
        {"- more.txt", "Zoe 100 100 100", "Abe 90\nAnn 60\nZoe 100\n", "", 0},
        // equal names keep their input order
        {"roster.txt more.txt", "", "Abe 90\nAnn 81\nAnn 60\nCid 60\n", "", 0},
        {"more.txt roster.txt", "", "Abe 90\nAnn 60\nAnn 81\nCid 60\n", "", 0},
        {"empty.txt", "", "", "", 0},
        {"", "", "", "", 0},
        {"-- roster.txt", "", "Ann 81\nCid 60\n", "", 0},
        {"", "3Com 90 90 90\n-1 90 90 90\n", "-1 90\n3Com 90\n", "", 0}, // any name at all
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, ReportsEachProblemAndWritesTheRest) {
    const Case cases[] = {
        {"typo.txt", "", "Ann 82\nCid 82\nDan 82\n", "grades: typo.txt:2: not a score: 9O\n", 1},
        {"no_homework.txt", "", "Eve 70\n",
         "grades: no_homework.txt:1: Dan: student has done no homework\n", 1},
        {"--fails no_homework.txt", "", "",
         "grades: no_homework.txt:1: Dan: student has done no homework\n", 1},
        {"bad_record.txt roster.txt", "", "Ann 81\nCid 60\nFay 70\nHal 80\n",
         "grades: bad_record.txt:2: not a score: seventy\n", 1},
        {"", "Ann 70 80 90\nBob\n\n70 80 1e\n", "Ann 82\n",
         "grades: -:2: expected midterm and final scores\ngrades: -:4: not a score: 1e\n", 1},
        {"", "Eve\x1b[2J 1 2\n", "", "grades: -:1: Eve\\x1b[2J: student has done no homework\n", 1},
        {"missing.txt roster.txt", "", "Ann 81\nCid 60\n",
         "grades: missing.txt: No such file or directory\n", 1},
        {"\"$(printf 'a\\033b')\"", "", "", "grades: a\\x1bb: No such file or directory\n", 1},
        {". roster.txt", "", "Ann 81\nCid 60\n", "grades: .: Is a directory\n", 1},
        {"< .", "", "", "grades: -: Is a directory\n", 1},
        {"roster.txt >/dev/full", "", "", "grades: write error: No space left on device\n", 1},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, OneBadLineInALargeRosterCostsThatLineOnly) {
    std::string roster, expected;
    for (int i = 0; i != 200000; ++i) {
        const std::string name = "s" + std::to_string(1000000 + i);
        if (i == 123456) {
            roster += name + " 70 80 9O\n";
            continue;
        }
        roster += name + " 70 80 90\n";
        expected += name + " 82\n";
    }
    Run_result run = run_grades("", roster);
    EXPECT_TRUE(run.out == expected) << run.out.size() << " bytes, expected " << expected.size();
    EXPECT_EQ(run.err, "grades: -:123457: not a score: 9O\n");
    EXPECT_EQ(run.status, 1);
}

TEST(GradesTest, RunningOutOfMemoryIsReportedNotAnAbort) {
#ifdef SANITIZED_BUILD
    GTEST_SKIP() << "a sanitized build reserves more address space than the limit allows";
#endif
    // 100 MB of address space cannot hold four million graded students.
    Run_result run = run_program("ulimit -v 100000 && yes 'Ann 70 80 90' | head -n 4000000 | " +
                                 std::string(GRADES));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "grades: out of memory\n");
    EXPECT_EQ(run.status, 1);
}

TEST(GradesTest, TheCoursesOwnGradingPolicy) {
    // class.txt by hand: Ann 70 80 {90 85}, Bob 50 40 {30 20}, Cid 81 81 {28.5},
    // Dan 94 94 {94}; with the lowest dropped and the mean of the rest,
    // 30/30/40: Ann 21 + 24 + 36 = 81, Bob 15 + 12 + 12 = 39, Cid 60, Dan 94.
    const std::string policy = "--weights 30,30,40 --homework-rule mean --drop-lowest 1 --pass 50 ";
    const std::string letters = "--letters A=90,B=80,C=70,D=60,F=0 ";
    const Case cases[] = {
        {policy + "--all class.txt", "", "Ann 81 pass\nBob 39 fail\nCid 60 pass\nDan 94 pass\n", "",
         0},
        {policy + letters + "--all class.txt", "",
         "Ann 81 pass B\nBob 39 fail F\nCid 60 pass D\nDan 94 pass A\n", "", 0},
        {letters + "class.txt", "", "Ann 81 B\nCid 60 D\nDan 94 A\n", "", 0},
        {letters + "--csv --fails - ", "Bob,50,40,30,20\n", "name,grade,letter\nBob,36,F\n", "", 0},
        // a pass mark of 50 lets 50 pass, and 49.9 fail
        {"--pass 50 --all -", "Eve 50 50 50\nFay 49.9 49.9 49.9\n", "Eve 50 pass\nFay 49.9 fail\n",
         "", 0},
        {policy + letters + "--summary class.txt", "",
         "policy   30% midterm, 30% final, 40% homework mean, lowest 1 dropped, pass 50\n"
         "students 4\npassing  3 (75%)\nfailing  1 (25%)\nmean     68.5\nmedian   70.5\n"
         "min      39\nmax      94\n0-9    0\n10-19  0\n20-29  0\n"
         "30-39  1 ########################################\n40-49  0\n50-59  0\n"
         "60-69  1 ########################################\n70-79  0\n"
         "80-89  1 ########################################\n"
         "90-100 1 ########################################\n"
         "A        1 (25%)\nB        1 (25%)\nC        0 (0%)\nD        1 (25%)\nF        1 "
         "(25%)\n",
         "", 0},
        // the policy line whenever a policy option is given, whatever its value
        {"--pass 60 --summary empty.txt", "",
         "policy   20% midterm, 40% final, 40% homework median\nstudents 0\n", "", 0},
        {"--drop-lowest 0 --summary empty.txt", "",
         "policy   20% midterm, 40% final, 40% homework median\nstudents 0\n", "", 0},
        {"--summary empty.txt", "", "students 0\n", "", 0},
        // with columns chosen by header, --homework-rule takes the rule
        // (the mean of 0, 90 and 90 is 60, their median 90: 10 + 20 + 24)
        {"--all --homework-rule mean --name Name --midterm 'Mid*' --final 'Final*' --homework "
         "'HW*' -",
         "Name,Midterm,Final,HW1,HW2,HW3\nAnn,50,50,0,90,90\n", "name,grade,result\nAnn,54,fail\n",
         "", 0},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, BadPolicyValuesAreUsageErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"--weights 1,2", "--weights takes three numbers"},
        {"--weights 0,0,0", "--weights takes three numbers"},
        {"--homework-rule mode", "--homework-rule takes median or mean"},
        {"--drop-lowest -1", "--drop-lowest takes a whole number"},
        {"--letters A=90,B=95", "--letters takes LABEL=N"},
        {"--pass x", "--pass takes a number"},
        {"--pass 50 --pass 60", "--pass is given more than once"},
        {"--weights 1,1,1 --weights 1,1,1", "--weights is given more than once"},
        {"--drop-lowest 1 --drop-lowest 2", "--drop-lowest is given more than once"},
        {"--letters P=50,F=0 --letters P=50,F=0", "--letters is given more than once"},
        {"--homework-rule mean --homework-rule median", "--homework-rule is given more than once"},
        // the old form of the rule is a pattern now, and says where the rule went
        {"--homework mean", "columns chosen by header also need --midterm and --final (the "
                            "homework rule is --homework-rule mean)"},
        // a letter scale as a syllabus writes it, or refused
        {"--letters A=90,B=80,C=70,D=60",
         "--letters: a grade below 60 gets no letter: end the scale with a label for the rest, "
         "as in 'A=90,B=80,C=70,D=60,F'\nTry 'grades --help'"},
        {"--letters A=90,B=80,A", "--letters: the label 'A' is given twice"},
        {"--percent --points --midterm M --final F --homework H",
         "--percent and --points exclude each other"},
    };
    for (const auto& c : cases) {
        const Run_result run = run_grades(std::string(c.first) + " class.txt", "");
        EXPECT_EQ(run.err.rfind(std::string("grades: ") + c.second, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "") << c.first;
        EXPECT_EQ(run.status, 2) << c.first;
    }
}

TEST(GradesTest, CsvAllAndSummary) {
    // What --summary writes for class.txt, and for gradebook.csv's same grades.
    const std::string summary_text = read_file(std::string(TEST_DATA_DIR) + "/class_summary.txt");
    const char* summary = summary_text.c_str();
    // the same, and the empty homework cells that did not count
    std::string csv_summary = summary_text;
    csv_summary.insert(csv_summary.find("0-9"), "not counted 6\n");
    const std::string note = "grades: gradebook.csv: 6 homework cells not counted (empty); "
                             "--missing zero counts them as 0, --missing skip says they stay out\n";
    const std::string dan = "grades: gradebook.csv:7: Dan: student has done no homework\n" + note;
    const Case cases[] = {
        {"--all roster.txt", "", "Ann 81 pass\nBob 36 fail\nCid 60 pass\n", "", 0},
        {"--summary class.txt", "", summary, "", 0},
        {"--summary roster.txt no_homework.txt", "",
         "students 4\npassing  3 (75%)\nfailing  1 (25%)\nmean     61.75\nmedian   65\n"
         "min      36\nmax      81\n0-9    0\n10-19  0\n20-29  0\n"
         "30-39  1 ########################################\n40-49  0\n50-59  0\n"
         "60-69  1 ########################################\n"
         "70-79  1 ########################################\n"
         "80-89  1 ########################################\n90-100 0\n",
         "grades: no_homework.txt:1: Dan: student has done no homework\n", 1},
        {"--summary empty.txt", "", "students 0\n", "", 0},
        // a gradebook exported with a byte order mark and CRLF line ends
        {"--csv gradebook.csv", "",
         "name,grade\n\"Lee, Ann\",81\n\"Say \"\"Hi\"\"\",60\n\"Two\r\nLines\",94\n", dan, 1},
        {"--csv --all gradebook.csv", "",
         "name,grade,result\n\"Lee, Ann\",81,pass\nMary Ann,36,fail\n\"Say \"\"Hi\"\"\",60,pass\n"
         "\"Two\r\nLines\",94,pass\n",
         dan, 1},
        {"--fails --csv gradebook.csv", "", "name,grade\nMary Ann,36\n", dan, 1},
        {"--csv --summary gradebook.csv", "", csv_summary, dan, 1},
        {"--csv", "Zed,90,90,90\n\"open,1,2,3\nAnn,1,2,3\n", "name,grade\nZed,90\n",
         "grades: -:2: unclosed quote\n", 1},
        {"--csv empty.txt", "", "name,grade\n", "", 0},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, ReportOptionsExcludeEachOther) {
    for (const char* args : {"--all --fails", "--summary --all", "--fails --csv --summary"}) {
        Run_result run = run_grades(std::string(args) + " roster.txt", "");
        EXPECT_EQ(run.out, "") << args;
        EXPECT_NE(run.err.find("exclude each other\nTry 'grades --help' for more information.\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
        EXPECT_EQ(run.status, 2) << args;
    }
    // The same option twice is no conflict.
    EXPECT_EQ(run_grades("--all --all roster.txt", "").status, 0);
}

TEST(GradesTest, HelpAndUnknownOptions) {
    Run_result help = run_grades("--help", "");
    EXPECT_EQ(help.out.rfind("usage: grades", 0), 0u) << help.out;
    for (const char* option :
         {"--csv", "--fails", "--all", "--summary", "--help", "--name", "--midterm", "--final",
          "--homework", "--except", "--delimiter", "--percent", "--max"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_NE(help.out.find("--sheet"), std::string::npos);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);

    Run_result bad = run_grades("--bogus roster.txt", "");
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "grades: unknown option '--bogus'\nTry 'grades --help' for more information.\n");
    EXPECT_EQ(bad.status, 2);

    Run_result version = run_grades("--version", "");
    EXPECT_EQ(version.out, "grades " GRADES_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.status, 0);
}

TEST(GradesTest, CourseExportsAsTheyComeWithColumnsChosenByHeader) {
    const std::string first_last = "--name 'First Name' --name 'Last Name' ";
    const Case cases[] = {
        // the rows of maxima and of manual posting and the test student are
        // skipped; --points takes the scores as they are, in points
        {"--all --points --name Student --midterm 'Midterm*' --final 'Final (*' --homework 'HW*' "
         "platforms/canvas.csv",
         "",
         "name,grade,result\n\"Lee, Ann\",45.4,fail\n\"Park, Bo\",32.4,fail\n"
         "\"Ruiz, Cy\",49,fail\n",
         "", 0},
        {"--all --points " + first_last +
             "--midterm Midterm --final Final --homework 'HW*' --except '* - *' "
             "platforms/gradescope.csv",
         "", "name,grade,result\nDee Moss,38.6,fail\nEli Nash,26,fail\n",
         note("platforms/gradescope.csv", 1), 0},
        {"--all --points --delimiter ';' --name 'First name' --name 'Last name' "
         "--midterm 'Quiz: Midterm*' --final 'Quiz: Final*' --homework 'Assignment:*' "
         "platforms/moodle.csv",
         "", "name;grade;result\nFay Orr;49.6;fail\nGus Pym;37.6;fail\n",
         note("platforms/moodle.csv", 1), 0},
        {"--all --points " + first_last +
             "--midterm 'Midterm*' --final 'Final*' --homework 'HW*' "
             "platforms/d2l.csv",
         "", "name,grade,result\nHal Qi,47.4,fail\nIda Vu,22.2,fail\n",
         note("platforms/d2l.csv", 1), 0},
        {"--all --points " + first_last +
             "--midterm 'Midterm*' --final 'Final*' --homework 'HW*' "
             "platforms/blackboard.csv",
         "", "name,grade,result\nJo Jain,48.6,fail\nKai King,40.9,fail\n",
         note("platforms/blackboard.csv", 1), 0},
        {"--all --points --name Name --midterm 'Midterm*' --final 'Final*' --homework 'HW*' "
         "platforms/sakai.csv",
         "", "name,grade,result\n\"Lin, Lu\",34.8,fail\n\"Mai, Mo\",52.4,fail\n", "", 0},
        // a name's blanks: trimmed in a chosen column, kept (and quoted) by position
        {"--fails --name=Name --midterm=M --final=F --homework=H --delimiter=tab",
         "Name\tM\tF\tH\n\" A \"\t1\t2\t3\n", "name\tgrade\nA\t2.2\n", "", 0},
        {"--fails --delimiter=tab", "\" A \"\t1\t2\t3\n", "name\tgrade\n\" A \"\t2.2\n", "", 0},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, PercentOfEachColumnsMaximumFoundInTheExport) {
    const std::string first_last = "--name 'First Name' --name 'Last Name' ";
    const Case cases[] = {
        // Canvas: the Points Possible row (HW 10, midterm 50, final 100)
        {"--all --percent --name Student --midterm 'Midterm*' --final 'Final (*' --homework 'HW*' "
         "platforms/canvas.csv",
         "",
         "name,grade,result\n\"Lee, Ann\",84,pass\n\"Park, Bo\",60,pass\n\"Ruiz, Cy\",94,pass\n",
         "", 0},
        // Gradescope: the - Max Points column beside each score, left out by --except
        {"--all --percent " + first_last +
             "--midterm Midterm --final Final --homework 'HW*' --except '* - *' "
             "platforms/gradescope.csv",
         "", "name,grade,result\nDee Moss,78,pass\nEli Nash,48,fail\n",
         note("platforms/gradescope.csv", 1), 0},
        // Moodle states no maximum: --max
        {"--all --percent --max 'Quiz:*=100' --max 'Assignment:*=10' --delimiter ';' "
         "--name 'First name' --name 'Last name' --midterm 'Quiz: Midterm*' "
         "--final 'Quiz: Final*' --homework 'Assignment:*' platforms/moodle.csv",
         "", "name;grade;result\nFay Orr;82;pass\nGus Pym;61;pass\n",
         note("platforms/moodle.csv", 1), 0},
        // D2L, Blackboard and Sakai: in the header
        {"--all --percent " + first_last +
             "--midterm 'Midterm*' --final 'Final*' --homework 'HW*' platforms/d2l.csv",
         "", "name,grade,result\nHal Qi,85.2,pass\nIda Vu,38,fail\n", note("platforms/d2l.csv", 1),
         0},
        {"--all --percent " + first_last +
             "--midterm 'Midterm*' --final 'Final*' --homework 'HW*' platforms/blackboard.csv",
         "", "name,grade,result\nJo Jain,91.2,pass\nKai King,77.4,pass\n",
         note("platforms/blackboard.csv", 1), 0},
        {"--all --percent --name Name --midterm 'Midterm*' --final 'Final*' --homework 'HW*' "
         "platforms/sakai.csv",
         "", "name,grade,result\n\"Lin, Lu\",66,pass\n\"Mai, Mo\",98,pass\n", "", 0},
        // Moodle without --max: no student of that input is graded; the others are
        {"--percent --delimiter ';' --name 'First name' --name 'Last name' "
         "--midterm 'Quiz: Midterm*' --final 'Quiz: Final*' --homework 'Assignment:*' "
         "platforms/moodle.csv -",
         "First name;Last name;Quiz: Midterm [50];Quiz: Final [100];Assignment: HW1 [10]\n"
         "Zoe;Ng;50;100;10\n",
         "name;grade\nZoe Ng;100\n",
         "grades: platforms/moodle.csv:2: no maximum for column Assignment: HW1 (Real) (give one "
         "with --max); platforms/moodle.csv not graded\n",
         1},
    };
    for (const Case& c : cases)
        check(c);
}

// The platform exports' commands, each graded from the CSV fixture and from
// the same rows saved as a workbook.
TEST(GradesTest, WorkbooksGradeAsTheirCsvForms) {
    const std::string first_last = "--name 'First Name' --name 'Last Name' ";
    const std::pair<std::string, std::string> commands[] = {
        {"--all --percent --name Student --midterm 'Midterm*' --final 'Final (*' "
         "--homework 'HW*'",
         "canvas"},
        {"--all " + first_last +
             "--midterm Midterm --final Final --homework 'HW*' "
             "--except '* - *'",
         "gradescope"},
        {"--all --percent --max 'Quiz:*=100' --max 'Assignment:*=10' --delimiter ';' "
         "--name 'First name' --name 'Last name' --midterm 'Quiz: Midterm*' "
         "--final 'Quiz: Final*' --homework 'Assignment:*'",
         "moodle"},
        {"--summary --percent " + first_last +
             "--midterm 'Midterm*' --final 'Final*' "
             "--homework 'HW*'",
         "d2l"},
        {"--all " + first_last + "--midterm 'Midterm*' --final 'Final*' --homework 'HW*'",
         "blackboard"},
        {"--fails --percent --name Name --midterm 'Midterm*' --final 'Final*' --homework 'HW*'",
         "sakai"},
    };
    for (const auto& c : commands) {
        const Run_result csv = run_grades(c.first + " platforms/" + c.second + ".csv", "");
        const Run_result book = run_grades(c.first + " platforms/" + c.second + ".xlsx", "");
#ifdef WORKBOOKS_SUPPORTED
        EXPECT_EQ(book.out, csv.out) << c.second;
        std::string err = csv.err;
        for (std::size_t at; (at = err.find(".csv:")) != std::string::npos;)
            err.replace(at, 5, ".xlsx:");
        EXPECT_EQ(book.err, err) << c.second;
        EXPECT_EQ(book.status, csv.status) << c.second;
#else
        EXPECT_EQ(book.err, "grades: platforms/" + c.second +
                                ".xlsx: workbooks are not supported by this build (install "
                                "libzip-dev and libexpat1-dev)\n");
        EXPECT_EQ(book.status, 1);
#endif
    }
}

TEST(GradesTest, WorkbooksOnlyFromFilesAndSheetsThatExist) {
    // A workbook is known by its first bytes, whatever its name.
    Temp_file book, damaged, text;
    const std::string data = std::string(TEST_DATA_DIR) + "/";
    // A sheet's rows are its own: the multi-line name takes one row, not two lines.
    const std::string dan =
        "grades: " + book.path + ":6: Dan: student has done no homework\n" + note(book.path, 6);
    ASSERT_EQ(run_program("cp " + data + "gradebook.xlsx " + book.path + " && head -c 600 " + data +
                          "platforms/sakai.xlsx >" + damaged.path + " && cp " + data +
                          "roster.txt " + text.path)
                  .status,
              0);
    const Case cases[] = {
        {"- roster.txt < platforms/sakai.xlsx", "", "Ann 81\nCid 60\n",
         "grades: -: a workbook must be given as a file\n", 1},

        // a legacy workbook: one message, not a line of it read
        {"- roster.txt", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0\0\n\0", 13),
         "Ann 81\nCid 60\n",
         "grades: -: an Excel 97-2003 workbook (.xls) is not read: save it as .xlsx or CSV\n", 1},
#ifdef WORKBOOKS_SUPPORTED
        {"--sheet sakai --points --midterm 'Mid*' --final 'Final*' --homework 'HW*' "
         "platforms/sakai.xlsx roster.txt",
         "", "name,grade\n", "grades: roster.txt: --sheet applies only to workbooks\n", 1},
        {"--sheet Fall platforms/sakai.xlsx", "", "",
         "grades: platforms/sakai.xlsx: no sheet named 'Fall' (sheets: Sakai)\n", 1},
        {"--sheet Sakai --fails --points --name Name --midterm 'Mid*' --final 'Final*' "
         "--homework 'HW*' platforms/sakai.xlsx",
         "", "name,grade\n\"Lin, Lu\",34.8\n\"Mai, Mo\",52.4\n", "", 0},
        // by position, the plain list unless CSV is asked for
        {"--fails " + book.path, "", "Mary Ann 36\n", dan, 1},
        {"--fails --csv " + book.path, "", "name,grade\nMary Ann,36\n", dan, 1},
        {damaged.path + " roster.txt", "", "Ann 81\nCid 60\n",
         "grades: " + damaged.path + ": not a readable workbook: Not a zip archive\n", 1},
#endif
        {text.path, "", "Ann 81\nCid 60\n", "", 0},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, AWorkbookThroughAPathToAPipeIsNoBetterThanStandardInput) {
    const Run_result run =
        run_program(std::string("cd ") + TEST_DATA_DIR + " && cat platforms/sakai.xlsx | " +
                    GRADES + " /dev/stdin roster.txt");
    EXPECT_EQ(run.out, "Ann 81\nCid 60\n");
    EXPECT_EQ(run.err, "grades: /dev/stdin: a workbook must be given as a file\n");
    EXPECT_EQ(run.status, 1);
}

// Every platform's export, as CSV, as an Excel workbook and as an OpenDocument
// spreadsheet, graded with one command
// that names no name column and leaves nothing out by hand: the platform's
// computed columns, its comment and course-grade columns, its Max Points and
// weighted columns are never taken for scores. Grades checked by hand.
TEST(GradesTest, EachPlatformsExportTakesTheOneCommand) {
    // An export is graded on its own scale, its maxima its own, with no
    // option but the columns'.
    const std::string one = "--all --midterm 'Midterm*' --final 'Final*' ";
    const std::string moodle_max = "--delimiter ';' --max 'Quiz:*=100' --max 'Assignment:*=10' ";
    const struct {
        std::string options, fixture, out;
        int empty = 0; // homework cells not counted for being empty, said in a note
    } cases[] = {
        {one + "--homework 'HW*'", "canvas",
         "\"Lee, Ann\",84,pass\n\"Park, Bo\",60,pass\n\"Ruiz, Cy\",94,pass\n"},
        // assignment groups: "Homework Current Points" and the like are no score columns
        {one + "--homework 'Homework*'", "canvas_groups",
         "\"Ames, Kit\",84,pass\n\"Boyd, Lia\",56,fail\n", 1},
        {one + "--homework 'HW*'", "gradescope", "Dee Moss,78,pass\nEli Nash,48,fail\n", 1},
        // titles with " - " in them, beside their " - Max Points" columns
        {one + "--homework 'HW*'", "gradescope_titles", "Ivo Dale,80,pass\nOna Cruz,54,fail\n", 1},
        {one + "--homework 'HW*'", "d2l", "Hal Qi,85.2,pass\nIda Vu,38,fail\n", 1},
        // the Weighted Grade columns beside the Points Grade ones
        {one + "--homework 'HW*'", "d2l_weighted", "Uma Rios,86,pass\nVic Tal,52,fail\n"},
        {one + "--homework 'HW*'", "blackboard", "Jo Jain,91.2,pass\nKai King,77.4,pass\n", 1},
        // a Percentage column; calculated columns ("up to 20"); Needs Grading, In Progress
        {one + "--homework 'HW*'", "blackboard_calculated",
         "Xia Wu,89.2,pass\nZed Yates,58,fail\n"},
        {one + "--homework 'HW*'", "sakai", "\"Lin, Lu\",66,pass\n\"Mai, Mo\",98,pass\n"},
        {one + "--homework 'HW*'", "sakai_course_grade",
         "\"Ode, Pam\",74.8,pass\n\"Quon, Rex\",40,fail\n", 1},
        {one + moodle_max + "--homework 'HW*'", "moodle", "Fay Orr;82;pass\nGus Pym;61;pass\n", 1},
        {"--all --delimiter ';' --max '\xc3\x9c"
         "bungsblatt*=10' "
         "--max '*pr\xc3\xbc"
         "fung=100' --midterm 'Zwischen*' --final 'Abschluss*' "
         "--homework '\xc3\x9c"
         "bungsblatt*'",
         "moodle_de", "Ema Falk;82;pass\nGert Hahn;54;fail\n", 1},
    };
    for (const auto& c : cases) {
        const char d = c.fixture.compare(0, 6, "moodle") == 0 ? ';' : ',';
        const std::string out = std::string("name") + d + "grade" + d + "result\n" + c.out;
        for (const char* form : {".csv", ".xlsx", ".ods"}) {
#ifndef WORKBOOKS_SUPPORTED
            if (std::string(form) != ".csv")
                continue;
#endif
            const std::string file = "platforms/" + c.fixture + form;
            check({c.options + " " + file, "", out, c.empty ? note(file, c.empty) : "", 0});
        }
    }
}

TEST(GradesTest, MissingScoresCountAsZeroOrAreCountedAsNotCounted) {
    const std::string one = "--percent --midterm 'Midterm*' --final 'Final*' --homework 'HW*' ";
    const std::string files = "platforms/gradescope_titles.csv platforms/blackboard_calculated.csv";
    const Case cases[] = {
        // an empty cell is a submission missing: 0 under zero; the marks still do not count
        {"--all --missing zero " + one + files, "",
         "name,grade,result\nIvo Dale,62,pass\nOna Cruz,54,fail\nXia Wu,89.2,pass\n"
         "Zed Yates,58,fail\n",
         "", 0},
        // a row too short, "-" and empty midterm and final: all 0
        {"--all --missing zero --name N --midterm M --final F --homework 'H*'",
         "N,M,F,H1,H2\nAnn,,-,50\n", "name,grade,result\nAnn,10,fail\n", "", 0},
        {"--all --name N --midterm M --final F --homework 'H*'", "N,M,F,H1,H2\nAnn,,-,50\n",
         "name,grade,result\n", "grades: -:2: expected midterm and final scores\n", 1},
    };
    for (const Case& c : cases)
        check(c);
    // The summary counts the homework cells not counted: empty or marked under
    // skip (Ivo's HW1, Xia's Needs Grading, Zed's In Progress), marked under zero.
    const Run_result skip = run_grades("--summary " + one + files, "");
    EXPECT_NE(skip.out.find("max      89.2\nnot counted 3\n0-9 "), std::string::npos) << skip.out;
    const Run_result zero = run_grades("--summary --missing zero " + one + files, "");
    EXPECT_NE(zero.out.find("max      89.2\nnot counted 2\n0-9 "), std::string::npos) << zero.out;
    const Run_result none = run_grades("--summary " + one + "platforms/d2l_weighted.csv", "");
    EXPECT_EQ(none.out.find("not counted"), std::string::npos) << none.out;
}

TEST(GradesTest, ShowColumnsWritesWhatEachOptionTook) {
    const Case cases[] = {
        {"--show-columns --percent --midterm 'Midterm*' --final 'Final*' --homework 'Homework*' "
         "platforms/canvas_groups.csv platforms/gradescope_titles.csv",
         "",
         "platforms/canvas_groups.csv: Canvas\n"
         "name\tStudent\n"
         "midterm\tMidterm Exam (88250)\t50 (Points Possible row)\n"
         "final\tFinal Exam (88260)\t100 (Points Possible row)\n"
         "homework\tHomework 1 (88231)\t10 (Points Possible row)\n"
         "homework\tHomework 2 (88232)\t20 (Points Possible row)\n"
         "\n"
         // a pattern that matches nothing: what there is to choose from
         "platforms/gradescope_titles.csv: Gradescope\n"
         "name\tName\n"
         "score\tHW1 - Arrays\nscore\tHW2 - Pointers\nscore\tMidterm\nscore\tFinal\n",
         "grades: platforms/gradescope_titles.csv:1: no column matches --homework "
         "'Homework*'\n",
         1},
        // without the column options: the names, then every score column
        {"--show-columns --percent --weights 30,30,40 --homework-rule mean "
         "platforms/blackboard_calculated.csv",
         "",
         "platforms/blackboard_calculated.csv: Blackboard\n"
         "policy   30% midterm, 30% final, 40% homework mean\n"
         "name\tFirst Name\nname\tLast Name\n"
         "score\tHW1 [Total Pts: 10 Score] |8101\t10 (header)\n"
         "score\tHW2 [Total Pts: 10 Score] |8102\t10 (header)\n"
         "score\tMidterm [Total Pts: 50 Score] |8103\t50 (header)\n"
         "score\tFinal [Total Pts: 100 Percentage] |8104\t100 (percentage column)\n",
         "", 0},
        // headers written whole, however long; the course-grade columns not offered
        {"--show-columns --percent --midterm 'Midterm*' --final 'Final*' --homework 'HW*' "
         "platforms/d2l_weighted.csv platforms/sakai_course_grade.csv",
         "",
         "platforms/d2l_weighted.csv: D2L\n"
         "name\tFirst Name\nname\tLast Name\n"
         "midterm\tMidterm Points Grade <Numeric MaxPoints:50 Weight:30>\t50 (header)\n"
         "final\tFinal Points Grade <Numeric MaxPoints:100 Weight:50>\t100 (header)\n"
         "homework\tHW1 Points Grade <Numeric MaxPoints:10 Weight:10 Category:Homework>\t10 "
         "(header)\n"
         "homework\tHW2 Points Grade <Numeric MaxPoints:10 Weight:10 Category:Homework>\t10 "
         "(header)\n"
         "\n"
         "platforms/sakai_course_grade.csv: Sakai\n"
         "name\tStudent Name\n"
         "midterm\tMidterm [50]\t50 (header)\nfinal\tFinal [100]\t100 (header)\n"
         "homework\tHW1 [10]\t10 (header)\nhomework\tHW2 [10]\t10 (header)\n",
         "", 0},
        // Moodle's columns state no maximum: shown, not reported
        {"--show-columns --delimiter ';' --percent --max 'HW*=10' platforms/moodle_de.csv "
         "platforms/moodle.csv",
         "",
         "platforms/moodle_de.csv: Moodle\n"
         "name\tVorname\nname\tNachname\n"
         "score\tAufgabe: \xc3\x9c"
         "bungsblatt 1 (Punkte)\tno maximum\n"
         "score\tAufgabe: \xc3\x9c"
         "bungsblatt 2 (Punkte)\tno maximum\n"
         "score\tTest: Zwischenpr\xc3\xbc"
         "fung (Punkte)\tno maximum\n"
         "score\tTest: Abschlusspr\xc3\xbc"
         "fung (Punkte)\tno maximum\n"
         "\n"
         "platforms/moodle.csv: Moodle\n"
         "name\tFirst name\nname\tLast name\n"
         "score\tAssignment: HW1 (Real)\t10 (--max)\n"
         "score\tQuiz: Midterm (Real)\tno maximum\n"
         "score\tQuiz: Final (Real)\tno maximum\n"
         "score\tAssignment: HW2 (Real)\t10 (--max)\n",
         "", 0},
        // no platform: by position; a --max and a column with no maximum
        {"--show-columns roster.txt", "",
         "roster.txt: no platform\nname\tcolumn 1\nmidterm\tcolumn 2\nfinal\tcolumn 3\n"
         "homework\tcolumn 4 on\n",
         "", 0},
        {"--show-columns --percent --max 'M=20' --name N --midterm M --final F --homework 'H*' -",
         "N,M,F,H1\nAnn,1,2,3\n",
         "-: no platform\nname\tN\nmidterm\tM\t20 (--max)\nfinal\tF\tno maximum\n"
         "homework\tH1\tno maximum\n",
         "", 0},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, ExportsNeedTheirScoreColumnsNamed) {
    const Case cases[] = {
        // a platform's export is not read by position
        {"--csv platforms/canvas.csv", "", "name,grade\n",
         "grades: platforms/canvas.csv:1: a Canvas export needs --midterm, --final and "
         "--homework (--platform none reads it by position)\n",
         1},
        {"--delimiter ';' platforms/moodle_de.csv", "", "name;grade\n",
         "grades: platforms/moodle_de.csv:1: a Moodle export needs --midterm, --final and "
         "--homework (--platform none reads it by position)\n",
         1},
        // ... unless told it is none: then the group totals are homework too
        // (Ames's median is 27 points), and the test student is a student
        {"--platform none --all --name Student --midterm 'Midterm*' --final 'Final Exam*' "
         "--homework 'Homework*' platforms/canvas_groups.csv",
         "", "name,grade,result\n\"Ames, Kit\",50.8,fail\n\"Boyd, Lia\",32.2,fail\n",
         "grades: platforms/canvas_groups.csv:5: expected midterm and final scores\n" +
             note("platforms/canvas_groups.csv", 1),
         1},
        // names are a platform's, or given
        {"--midterm M --final F --homework H", "\nN,M,F,H\nAnn,1,2,3\n", "name,grade\n",
         "grades: -:2: no platform recognised: name the name columns with --name\n", 1},
        {"--platform sakai --all --midterm M --final F --homework H", "N\n", "name,grade,result\n",
         "grades: -:1: no column 'column 2' for a Sakai export's names (give --name)\n"
         "grades: -:1: no column matches --midterm 'M'\n"
         "grades: -:1: no column matches --final 'F'\n"
         "grades: -:1: no column matches --homework 'H'\n",
         1},
    };
    for (const Case& c : cases)
        check(c);
}

// Files as other locales' spreadsheets and older programs save them.
TEST(GradesTest, FilesFromOtherLocalesAndPrograms) {
    const std::string german = "--all --percent --max '\xc3\x9c"
                               "bungsblatt*=10' --max "
                               "'*pr\xc3\xbc"
                               "fung=100' --midterm 'Zwischen*' --final "
                               "'Abschluss*' --homework '\xc3\x9c"
                               "bungsblatt*' ";
    const Case cases[] = {
        // ';' found in the header; decimal commas read, and written back
        {german + "platforms/moodle_de_decimal.csv", "",
         "name;grade;result\nEma Falk;83,2;pass\nGert Hahn;54,1;fail\n",
         note("platforms/moodle_de_decimal.csv", 1), 0},
        // the output takes the first table input's delimiter; a grade holding it is quoted
        {german + "- platforms/moodle_de_decimal.csv",
         "Vorname,Nachname,Test: Zwischenpr\xc3\xbc"
         "fung (Punkte),Test: Abschlusspr\xc3\xbc"
         "fung (Punkte),Aufgabe: \xc3\x9c"
         "bungsblatt 1 (Punkte)\nZoe,Ng,100,100,10\n",
         "name,grade,result\nEma Falk,\"83,2\",pass\nGert Hahn,\"54,1\",fail\n"
         "Zoe Ng,100,pass\n",
         note("platforms/moodle_de_decimal.csv", 1), 0},
        // a comma table reads a decimal comma only when told
        {"--csv --decimal-comma", "Ann,70,80,\"90,5\"\n", "name,grade\nAnn,\"82,2\"\n", "", 0},
#ifdef WORKBOOKS_SUPPORTED
        // and so do a workbook's text cells
        {"--decimal-comma " + german + "platforms/moodle_de_decimal.xlsx", "",
         "name,grade,result\nEma Falk,\"83,2\",pass\nGert Hahn,\"54,1\",fail\n",
         note("platforms/moodle_de_decimal.xlsx", 1), 0},
        {german + "platforms/moodle_de_decimal.ods", "", "name,grade,result\n",
         "grades: platforms/moodle_de_decimal.ods:2: not a score: 70,00\n"
         "grades: platforms/moodle_de_decimal.ods:3: not a score: 50,50\n",
         1},
#endif
        {"--csv", "Ann,70,80,\"90,5\"\n", "name,grade\n", "grades: -:1: not a score: 90,5\n", 1},
        // old Mac line ends, in both formats
        {"", "Ann 70 80 90\rBob 50 40 30\rCid 81 81 28.5", "Ann 82\nCid 60\n", "", 0},
        {"--csv --all", "Name,Mid,Final,HW\rAnn,70,80,90\r\rBob,x,1,1\r",
         "name,grade,result\nAnn,82,pass\n", "grades: -:4: not a score: x\n", 1},
        // a header alone, or only rows that are no students
        {"--csv", "Name,Mid,Final\n", "name,grade\n", "grades: -: no students\n", 1},
        // Blackboard's "Excel" download: UTF-16 text, tabs between fields, named .xls
        {"--all --percent --midterm 'Midterm*' --final 'Final*' --homework 'HW*' "
         "encodings/blackboard_download.xls",
         "", "name\tgrade\tresult\nJo Jain\t91.2\tpass\nKai King\t77.4\tpass\n",
         note("encodings/blackboard_download.xls", 1), 0},
        {"--all encodings/roster_utf16be.txt", "",
         "Jos\xc3\xa9 82 pass\nZo\xc3\xab 60 pass\n\xc3\x85sa 36 fail\n", "", 0},
        // what Excel saves in a European locale: Windows-1252, ';', decimal commas
        {"--all --csv encodings/excel_1252.csv", "",
         "name;grade;result\nJ\xc3\xbcrgen Wei\xc3\x9f;36;fail\nRen\xc3\xa9"
         "e C\xc3\xb4t\xc3\xa9;81,2;pass\n"
         "\xc5\x92"
         "dipe \xc3\x91"
         "and\xc3\xba;60;pass\n",
         note("encodings/excel_1252.csv", 1), 0},
        // a byte no encoding's: its line is a problem, the others are graded
        {"--all", "Ann 70 80 90\nB\x81o 1 2 3\nRen\xe9 70 80 90\n",
         "Ann 82 pass\nRen\xc3\xa9 82 pass\n", "grades: -:2: invalid byte 0x81\n", 1},
        {"--all --encoding ISO-8859-15", "Ren\xe9 70 80 90 \xa4\n", "",
         "grades: -:1: not a score: \xe2\x82\xac\n", 1},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, HeaderProblemsStopThatInputOnly) {
    const std::string options = "--name Name --midterm 'Mid*' --final 'Final*' ";
    const Case cases[] = {
        {options + "--homework 'HW*' --all - platforms/sakai.csv",
         "Name,Midterm 1,Midterm 2,Final,Lab\nAnn,1,2,3,4\n",
         "name,grade,result\n\"Lin, Lu\",66,pass\n\"Mai, Mo\",98,pass\n",
         "grades: -:1: --midterm 'Mid*' matches 2 columns: Midterm 1, Midterm 2\n"
         "grades: -:1: no column matches --homework 'HW*'\n",
         1},
        {options + "--homework '*'", "\n\nName,Mid\x1b,Final\nAnn,1,2,3\n", "name,grade\n",
         "grades: -:3: column Name is chosen by both --name and --homework\n"
         "grades: -:3: column Mid\\x1b is chosen by both --midterm and --homework\n"
         "grades: -:3: column Final is chosen by both --final and --homework\n",
         1},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, UsageErrorsOfColumnsAndPercent) {
    const std::pair<const char*, const char*> cases[] = {
        {"--percent roster.txt", "grades: --percent needs --midterm, --final and "
                                 "--homework\nTry 'grades --help' for more information.\n"},
        {"--csv --except 'X*' roster.txt", "grades: --except needs --midterm, --final and "
                                           "--homework\nTry 'grades --help' for more "
                                           "information.\n"},
        {"--name N --midterm M roster.txt",
         "grades: columns chosen by header also need --final and --homework\nTry 'grades "
         "--help' for more information.\n"},
        {"--encoding klingon roster.txt",
         "grades: --encoding takes an encoding iconv knows: 'klingon'\nTry 'grades --help' for "
         "more information.\n"},
        {"--platform webct roster.txt",
         "grades: unknown platform 'webct' (canvas, gradescope, d2l, blackboard, sakai, moodle, "
         "none)\nTry 'grades --help' for more information.\n"},
        {"--platform canvas --platform none roster.txt",
         "grades: --platform is given more than once\nTry 'grades --help' for more "
         "information.\n"},
        {"--missing blank roster.txt",
         "grades: --missing takes skip or zero: 'blank'\nTry 'grades --help' for more "
         "information.\n"},
        {"--points --max 'HW*=10' --name N --midterm M --final F --homework H",
         "grades: --max needs --percent, not --points\nTry 'grades --help' for more "
         "information.\n"},
        {"--percent --max 'HW*' --name N --midterm M --final F --homework H",
         "grades: --max takes PATTERN=N, N a score above 0: 'HW*'\nTry 'grades --help' for more "
         "information.\n"},
        {"--percent --max 'HW*=0' --name N --midterm M --final F --homework H",
         "grades: --max takes PATTERN=N, N a score above 0: 'HW*=0'\nTry 'grades --help' for more "
         "information.\n"},
        {"--name Name --homework 'HW*' roster.txt",
         "grades: columns chosen by header also need --midterm and --final\nTry 'grades --help' "
         "for more information.\n"},
        {"--midterm",
         "grades: option --midterm needs a value\nTry 'grades --help' for more information.\n"},
        {"--delimiter '\"'",
         "grades: --delimiter takes one byte other than a quote, CR and LF, or tab: '\"'"
         "\nTry 'grades --help' for more information.\n"},
    };
    for (const auto& c : cases) {
        Run_result run = run_grades(c.first, "");
        EXPECT_EQ(run.out, "") << c.first;
        EXPECT_EQ(run.err, c.second);
        EXPECT_EQ(run.status, 2) << c.first;
    }
}

TEST(GradesTest, MessagesComeInTheOrderOfTheirLines) {
    std::string roster, expected;
    for (int i = 1; i <= 30000; ++i) {
        if (i % 3 == 0) {
            roster += "s" + std::to_string(i) + " 70 80 9O\n";
            expected += "grades: -:" + std::to_string(i) + ": not a score: 9O\n";
        } else {
            roster += "s 70 80 90\n";
        }
    }
    const std::string token(100, 'x'); // shown as its first 64 bytes
    roster += "t 1 2 " + token + "\n";
    expected += "grades: -:30001: not a score: " + token.substr(0, 64) + "...\n";
    Run_result run = run_grades("--fails", roster);
    EXPECT_TRUE(run.err == expected) << run.err.size() << " bytes, expected " << expected.size();
    EXPECT_EQ(run.status, 1);
}

// Starts grades with pipes on its standard input and standard error.
struct Running_grades {
    pid_t pid = -1;
    int in = -1, err = -1;
    explicit Running_grades(const char* arg) {
        int in_pipe[2], err_pipe[2];
        if (pipe(in_pipe) != 0 || pipe(err_pipe) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(in_pipe[0], 0);
            dup2(err_pipe[1], 2);
            const int dev_null = open("/dev/null", O_WRONLY);
            dup2(dev_null, 1);
            close(in_pipe[1]);
            close(err_pipe[0]);
            execl(GRADES, GRADES, arg, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in_pipe[0]);
        close(err_pipe[1]);
        in = in_pipe[1];
        err = err_pipe[0];
    }
    // What comes next on standard error, waited for as long as it takes (the
    // test's time limit ends a wait that never does); empty at its end.
    std::string read_err() {
        char buf[4096];
        const ssize_t n = read(err, buf, sizeof buf);
        return n > 0 ? std::string(buf, n) : "";
    }
    int finish() {
        if (in >= 0)
            close(in);
        int status = 0;
        waitpid(pid, &status, 0);
        close(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST(GradesTest, AMessageComesWhileTheInputIsStillOpen) {
    for (const char* arg : {"--all", "--csv"}) {
        Running_grades grades(arg);
        ASSERT_GT(grades.pid, 0);
        const std::string line = std::string(arg) == "--csv" ? "Ann,70,80,9O\n" : "Ann 70 80 9O\n";
        ASSERT_EQ(write(grades.in, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // The input stays open while the message is awaited.
        EXPECT_EQ(grades.read_err(), "grades: -:1: not a score: 9O\n") << arg;
        EXPECT_EQ(grades.finish(), 1);
    }
}

TEST(GradesTest, NamesAreEscapedOnATerminalAndRawInAPipe) {
    const std::string roster = "\x1b]0;owned\x07 70 80 90\nAnn 70 80 90\n";
    Temp_file file;
    std::ofstream(file.path, std::ios::binary) << roster;
    // script runs grades with its standard output on a pseudo-terminal.
    Run_result tty = run_program("script -qec '" + std::string(GRADES) + " " + file.path +
                                 "' /dev/null </dev/null");
    std::string shown;
    for (char c : tty.out)
        if (c != '\r') // the terminal's line ends
            shown += c;
    EXPECT_EQ(shown, "\\x1b]0;owned\\x07 82\nAnn 82\n"); // ESC sorts before A
    EXPECT_EQ(tty.status, 0);

    Run_result piped = run_program(std::string(GRADES) + " " + file.path + " | cat");
    EXPECT_EQ(piped.out, "\x1b]0;owned\x07 82\nAnn 82\n");
}

TEST(GradesTest, ALongReadShowsItsProgressOnATerminalOnly) {
    // The input comes slowly: after a second, the next read shows how far it
    // is; the line is erased before the message of line 1102, and at the end.
    Temp_file slow;
    std::ofstream(slow.path)
        << "(printf 'Ann 70 80 90\\n'; sleep 1.3; i=0; while [ $i -lt 1100 ]; do\n"
        << "printf 'Bob 70 80 90\\n'; i=$((i+1)); done; sleep 0.3; printf 'Bad\\n') | " << GRADES
        << " --summary -\n";
    // script gives grades a pseudo-terminal for its standard error (and output).
    const Run_result tty = run_program("script -qec 'sh " + slow.path + "' /dev/null </dev/null");
    const std::string erase = "\r\x1b[K";
    const std::size_t line = tty.out.find(erase + "-: ");
    ASSERT_NE(line, std::string::npos) << tty.out;
    EXPECT_NE(tty.out.find(" bytes read", line), std::string::npos) << tty.out;
    EXPECT_NE(tty.out.find(erase + "grades: -:1102: expected midterm and final scores"),
              std::string::npos)
        << tty.out;
    EXPECT_NE(tty.out.find(erase + "students 1101"), std::string::npos) << tty.out;

    const Run_result piped = run_program("sh " + slow.path + " 2>&1");
    EXPECT_EQ(piped.out.find('\x1b'), std::string::npos) << piped.out;
    EXPECT_EQ(
        piped.out.rfind("grades: -:1102: expected midterm and final scores\nstudents 1101\n", 0),
        0u)
        << piped.out;
}

TEST(GradesTest, NegativeZeroIsWrittenAsZero) {
    Run_result run = run_grades("--all", "X -0 -0 -0\n");
    EXPECT_EQ(run.out, "X 0 fail\n");
    EXPECT_EQ(run_grades("--csv --all", "X,-0,-0,-0\n").out, "name,grade,result\nX,0,fail\n");
}

TEST(GradesTest, NoStudentLostToTheDelimiterOrTheHeaderRule) {
    const Case cases[] = {
        // as many commas as semicolons, the commas decimal ones
        {"--csv --all", "Ann;70,5;80,5;90,5\n", "name;grade;result\nAnn;82,5;pass\n", "", 0},
        {"--csv --all", "Ann\t70,5\t80,5\t90,5\n", "name\tgrade\tresult\nAnn\t82,5\tpass\n", "", 0},
        // a first row that looks like a header but has a score is a student's
        {"--csv --all", "Ann,x,y,HW,90\nBob,70,80,90\n", "name,grade,result\nBob,82,pass\n",
         "grades: -:1: not a score: x\n" + note("-", 1), 1},
        // CR line ends: a line break inside quotes is a line of the file
        {"--csv --all", "Name,Mid,Fin,HW\r\"Ann\rLee\",70,80,90\rBob,x,80,90\r",
         "name,grade,result\n\"Ann\rLee\",82,pass\n", "grades: -:4: not a score: x\n", 1},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, TextNotUtf8IsConvertedWhereverItStarts) {
    // Far past the first blocks, in both formats; UTF-16 without its mark.
    std::string table = "Name,Mid,Fin,HW\n", roster;
    for (int i = 0; i != 5000; ++i) {
        table += "Student" + std::to_string(i) + ",50,60,70\n";
        roster += "Student" + std::to_string(i) + " 50 60 70\n";
    }
    const Run_result csv = run_grades("--csv --all", table + "Jos\xe9,50,60,70\n");
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n', 20)), "name,grade,result\nJos\xc3\xa9,62,pass");
    const Run_result text = run_grades("--all", roster + "Jos\xe9 50 60 70\nBad\x81 1\n");
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "Jos\xc3\xa9 62 pass");
    EXPECT_EQ(text.err, "grades: -:5002: invalid byte 0x81\n");
    const std::string utf16le("A\0n\0n\0 \0\x39\0\x30\0 \0\x38\0\x30\0 \0\x37\0\x30\0\n\0", 26);
    EXPECT_EQ(run_grades("--all", utf16le).out, "Ann 78 pass\n");
}

TEST(GradesTest, TablesThatShareAPlatformsNamesAreNotItsExports) {
    const std::string columns = "--midterm Midterm --final Final --homework 'HW*' --name Name ";
    const std::string sakai_like = "Student ID,Name,Midterm,Final,HW1,HW2\n1,Ann,70,80,90,85\n";
    const Case cases[] = {
        // a teacher's own table: no Sakai "[N]" column, so not Sakai's
        {columns + "--all -", sakai_like, "name,grade,result\nAnn,81,pass\n", "", 0},
        {"--csv --all -", "Name,Midterm,Note: late (yes/no)\nAnn,70,80,90\n",
         "name,grade,result\nAnn,82,pass\n", "", 0},
        // a pattern that matches a column the platform does not score says so
        {"--all --percent --midterm 'Mid*' --final 'Final*' --homework Name -",
         "Student ID,Name,Midterm [100],Final [100],HW1 [10]\n1,Ann,70,80,9\n",
         "name,grade,result\n",
         "grades: -:1: no column matches --homework 'Name' among the Sakai export's score columns "
         "('Name' is not one; --platform none reads the header as it is)\n",
         1},
        // Sakai's maxima with a decimal comma
        {"--csv --all --percent --midterm m --final f --homework 'a*' -",
         "\"Student ID\";\"Student Name\";\"a1 [10,0]\";\"m [100,0]\";\"f "
         "[100,0]\"\n1;Ann;8,5;70;80\n",
         "name;grade;result\nAnn;80;pass\n", "", 0},
        // Blackboard's points columns without Score, and its names alone
        {"--csv --all --percent --midterm 'M*' --final 'F*' --homework 'Q*' -",
         "Last Name,First Name,Username,M [Total Pts: 100] |1,F [Total Pts: 100] |2,"
         "Quiz 3 [Total Pts: 10] |664617\nLee,Ann,alee,70,80,9\n",
         "name,grade,result\nAnn Lee,82,pass\n", "", 0},
        // one assignment's questions are no gradebook
        {"--csv -",
         "Name,SID,Email,Total Score,Max Points,Status,Submission ID,1: Autograder (100.0 pts)\n"
         "Ann Lee,1,a@example.org,90,100,Graded,5,90\n",
         "name,grade\n",
         "grades: -:1: a Gradescope assignment export (one assignment's questions): grade from "
         "the course's gradebook export\n",
         1},
        // the listing says what grading would of the name columns
        {"--csv --show-columns -",
         "Names,SID,Email,HW1,HW1 - Max Points\nAnn,1,a@example.org,9,10\n",
         "-: Gradescope\nscore\tHW1\t10 (HW1 - Max Points)\n",
         "grades: -:1: no column 'First Name' for a Gradescope export's names (give --name)\n"
         "grades: -:1: no column 'Last Name' for a Gradescope export's names (give --name)\n",
         1},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, AFirstTryGradesRight) {
    const std::string german = "--midterm 'Zwischen*' --final 'Abschluss*' --homework "
                               "'\xc3\x9c"
                               "bungsblatt*' --max '\xc3\x9c"
                               "bungsblatt*=10' --max '*pr\xc3\xbc"
                               "fung=100' ";
    const Case cases[] = {
        // a .csv is a table without --csv; the list stays the plain one
        {"--all gradebook.csv", "",
         "Lee, Ann 81 pass\nMary Ann 36 fail\nSay \"Hi\" 60 pass\nTwo\r\nLines 94 pass\n",
         "grades: gradebook.csv:7: Dan: student has done no homework\n" + note("gradebook.csv", 6),
         1},
        {"--csv --all --missing skip gradebook.csv", "",
         "name,grade,result\n\"Lee, Ann\",81,pass\nMary Ann,36,fail\n\"Say \"\"Hi\"\"\",60,pass\n"
         "\"Two\r\nLines\",94,pass\n",
         "grades: gradebook.csv:7: Dan: student has done no homework\n", 1},
        // a table read as a roster says so at its header, and nothing else
        {"--all", "Name,Mid,Final,HW\nAnn,70,80,90\nBob,1,2,3\n", "",
         "grades: -:1: this looks like a CSV table: give --csv\n", 1},
        {"--all", "\nName\tMid\tFinal\tHW\nAnn\t70\t80\t90\n", "",
         "grades: -:2: this looks like a CSV table: give --csv\n", 1},
        {"--all", "Ann 70 80 9O,1,2\nBob 70 80 90\n", "",
         "grades: -:1: this looks like a CSV table: give --csv\n", 1},
        // the empty work not counted is said, unless --missing says what it is
        {"--summary --missing zero " + german + "platforms/moodle_de_decimal.csv", "",
         "students 2\npassing  1 (50%)\nfailing  1 (50%)\nmean     63,65\nmedian   63,65\n"
         "min      44,1\nmax      83,2\n0-9    0\n10-19  0\n20-29  0\n30-39  0\n"
         "40-49  1 ########################################\n50-59  0\n60-69  0\n70-79  0\n"
         "80-89  1 ########################################\n90-100 0\n",
         "", 0},
        // the summary writes its figures as the list does, decimal commas too
        {"--summary " + german + "platforms/moodle_de_decimal.csv", "",
         "students 2\npassing  1 (50%)\nfailing  1 (50%)\nmean     68,65\nmedian   68,65\n"
         "min      54,1\nmax      83,2\nnot counted 1\n0-9    0\n10-19  0\n20-29  0\n30-39  0\n"
         "40-49  0\n50-59  1 ########################################\n60-69  0\n70-79  0\n"
         "80-89  1 ########################################\n90-100 0\n",
         note("platforms/moodle_de_decimal.csv", 1), 0},
        // a Moodle export of (Real) columns states no maximum: --max, or --points
        {"--all --midterm 'Quiz: Midterm*' --final 'Quiz: Final*' --homework 'Assignment:*' "
         "platforms/moodle.csv",
         "", "name;grade;result\n",
         "grades: platforms/moodle.csv:2: no maximum for column Assignment: HW1 (Real) (give one "
         "with --max); platforms/moodle.csv not graded\n",
         1},
        // a scale as a syllabus writes it: every bound counts, a bare last label
        {"--all --letters A=90,B=80,C=70,D=60,F class.txt", "",
         "Ann 81 pass B\nBob 36 fail F\nCid 60 pass D\nDan 94 pass A\n", "", 0},
        {"--all --letters P=50,F=0 class.txt", "",
         "Ann 81 pass P\nBob 36 fail F\nCid 60 pass P\nDan 94 pass P\n", "", 0},
    };
    for (const Case& c : cases)
        check(c);
}

} // namespace
