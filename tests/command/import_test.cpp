// End-to-end tests of the import files grades writes for course platforms:
// each platform's export in, the file its gradebook import takes out.
#include <gtest/gtest.h>
#include <string>

#include "run_program.h"

namespace {

// Runs grades in the fixture folder, so that file names in messages stay short.
Run_result run_grades(const std::string& args, const std::string& input = "") {
    // Built as one command line that starts with cd and &&, so args keeps its single quotes around
    // patterns such as 'Midterm*' and the asterisks reach grades as written; input is given to the
    // program, and "-" in args reads it.
    return run_program(std::string("cd ") + TEST_DATA_DIR + " && " + GRADES + " " + args, input);
}

// Canvas headers carry a parenthesized suffix (the later test has "Final (3)"), so the final's
// pattern is 'Final (*'; exams serves the other exports. Each string ends in a space so an input
// name can follow it directly.
const std::string columns = "--midterm 'Midterm*' --final 'Final (*' --homework 'HW*' ";
const std::string exams = "--midterm 'Midterm*' --final 'Final*' --homework 'HW*' ";
// --max sets the full score of matching columns as pattern=value: Quiz columns out of 100,
// Assignment columns out of 10. The exam patterns carry the "Quiz: " prefix, so only Assignment
// columns count as homework.
const std::string moodle_columns = "--max 'Quiz:*=100' --max 'Assignment:*=10' "
                                   "--midterm 'Quiz: Midterm*' --final 'Quiz: Final*' "
                                   "--homework 'Assignment:*' ";

// The warning grades writes for an input with one empty homework cell under the default handling
// of missing cells; input is the name as given, relative to the fixture folder.
std::string not_counted(const std::string& input) {
    return "grades: " + input +
           ": 1 homework cells not counted (empty); --missing zero counts them as 0, --missing "
           "skip says they stay out\n";
}

struct Import_case {
    // The test appends ".csv" and, where workbooks are built in, ".xlsx" and ".ods".
    std::string args; // the export's name last, without its extension
    std::string out;  // the import file, byte for byte
    // Compared only for the CSV run; the workbook runs check standard output and status alone.
    std::string err;  // with the CSV export's name
};

// The grades are the list's (see the platforms' --all tests); the files as
// each platform's import documentation describes them.
const Import_case imports[] = {
    {"--import-for canvas " + columns + "platforms/canvas",
     "Student,ID,SIS User ID,SIS Login ID,Section,Course grade\n"
     "Points Possible,,,,,100\n"
     "\"Lee, Ann\",1001,A1001,alee,Section 1,84\n"
     "\"Park, Bo\",1002,A1002,bpark,Section 1,60\n"
     "\"Ruiz, Cy\",1003,A1003,cruiz,Section 2,94\n",
     ""},
    {"--import-for moodle " + moodle_columns + "platforms/moodle",
     "Email address,Course grade\nforr@example.edu,82\ngpym@example.edu,61\n",
     not_counted("platforms/moodle.csv")},
    // the email column's header as the export writes it, in its language
    {"--import-for moodle --points --midterm '*Zwischen*' --final '*Abschluss*' "
     "--homework 'Aufgabe:*' platforms/moodle_de",
     "E-Mail-Adresse,Course grade\nefalk@example.edu,51.4\nghahn@example.edu,36\n",
     not_counted("platforms/moodle_de.csv")},
    {"--import-for d2l " + exams + "platforms/d2l",
     "OrgDefinedId,Username,Course grade Points Grade,End-of-Line Indicator\n"
     "#4001,hqi,85.2,#\n#4002,ivu,38,#\n",
     not_counted("platforms/d2l.csv")},
    {"--import-for blackboard " + exams + "platforms/blackboard",
     "\"Username\",\"Course grade\"\n\"jjain\",\"91.2\"\n\"kking\",\"77.4\"\n",
     not_counted("platforms/blackboard.csv")},
    {"--import-for sakai --import-title 'Final grade' " + exams + "platforms/sakai",
     "Student ID,Student Name,Final grade [100]\n6001,\"Lin, Lu\",66\n6002,\"Mai, Mo\",98\n", ""},
};

// The warning from not_counted leaves the status at 0, so each case expects 0 whether or not err
// is empty.
TEST(ImportTest, EachPlatformsExportGivesItsImportFileInEveryForm) {
    for (const Import_case& c : imports) {
        SCOPED_TRACE(c.args);
        const Run_result csv = run_grades(c.args + ".csv");
        EXPECT_EQ(csv.out, c.out);
        EXPECT_EQ(csv.err, c.err);
        EXPECT_EQ(csv.status, 0);
#ifdef WORKBOOKS_SUPPORTED
        // Each workbook form of the same export must give the very same import file as the CSV
        // one.
        for (const char* form : {".xlsx", ".ods"}) {
            const Run_result sheet = run_grades(c.args + form);
            EXPECT_EQ(sheet.out, c.out) << form;
            EXPECT_EQ(sheet.status, 0) << form;
        }
#endif
    }
}

// Only the four exports that share these column options are listed here; Moodle's options differ.
TEST(ImportTest, TheStudentsAndGradesAreTheListsInItsOrder) {
    // Each import row's grade against --all --csv's, student by student.
    const std::pair<std::string, std::string> exports[] = {
        {"canvas", columns}, {"d2l", exams}, {"blackboard", exams}, {"sakai", exams}};
    for (const auto& e : exports) {
        SCOPED_TRACE(e.first);
        const std::string file = " platforms/" + e.first + ".csv";
        // With --all --csv the last field of a line is the result, so the grade is the field
        // between the last two commas, taken from the right so that a quoted name such as "Lee,
        // Ann" does not shift it; the first line is the header and is skipped.
        const std::string list = run_grades("--all --csv " + e.second + file).out;
        std::string import = run_grades("--import-for " + e.first + " " + e.second + file).out;
        std::vector<std::string> listed, imported;
        // Each step moves just past the next newline; with output ending in '\n' the last step
        // lands on size() and the loop stops.
        for (std::size_t at = list.find('\n') + 1; at < list.size(); at = list.find('\n', at) + 1) {
            const std::string line = list.substr(at, list.find('\n', at) - at);
            const std::size_t end = line.rfind(',');
            listed.push_back(
                line.substr(line.rfind(',', end - 1) + 1, end - line.rfind(',', end - 1) - 1));
        }
        for (std::size_t at = import.find('\n') + 1; at < import.size();
             at = import.find('\n', at) + 1) {
            std::string line = import.substr(at, import.find('\n', at) - at);
            // Canvas's second line "Points Possible,,,,,100" is no student and has no place in the
            // list.
            if (line.rfind("Points Possible", 0) == 0)
                continue;
            // D2L rows end in the End-of-Line Indicator, so "#4001,hqi,85.2,#" is cut to
            // "#4001,hqi,85.2" and its last field 85.2 is the grade.
            if (e.first == "d2l")
                line = line.substr(0, line.rfind(','));
            std::string grade = line.substr(line.rfind(',') + 1);
            // Blackboard quotes every field: "\"91.2\"" becomes 91.2 to compare with the list's
            // figure.
            if (grade.front() == '"')
                grade = grade.substr(1, grade.size() - 2);
            imported.push_back(grade);
        }
        EXPECT_EQ(imported, listed);
        // The Canvas fixture has three students, the others two each; an equal count of zero would
        // otherwise pass the comparison above.
        EXPECT_EQ(imported.size(), 2u + (e.first == "canvas" ? 1u : 0u));
    }
}

TEST(ImportTest, AStudentThePlatformCouldNotMatchIsLeftOutAndNamed) {
    // The points row is indented by spaces and still read as the points row; the input's lines
    // then number 1 for the header, 2 for points, and 3 to 8 for the six students.
    const std::string header = "Student,ID,SIS User ID,SIS Login ID,Section,HW1 (1),Midterm (2),"
                               "Final (3)\n    Points Possible,,,,,10,50,100\n";
    const Run_result run =
        run_grades("--import-for canvas " + exams + "-",
                   header + "\"Lee, Ann\",1001,A1001,alee,S1,9,40,85\n\"No, Id\",,,nid,S1,9,40,85\n"
                            "\"Twin, A\",1007,A7,ta,S2,9,40,85\nBad,1008,A8,b,S1,x,40,85\n"
                            "\"Twin, B\",1007,A8,tb,S2,5,25,50\nSis Only,,A9,so,,10,50,100\n");
    // the ID or else the SIS User ID matches; the same ID twice: neither is written
    EXPECT_EQ(run.out, "Student,ID,SIS User ID,SIS Login ID,Section,Course grade\n"
                       "Points Possible,,,,,100\n"
                       "\"Lee, Ann\",1001,A1001,alee,S1,86\n"
                       "Sis Only,,A9,so,,100\n");
    EXPECT_EQ(run.err, "grades: -:6: not a score: x\n"
                       "grades: -:4: no SIS User ID or ID to match in Canvas\n"
                       "grades: -:5: the same ID as line 7\n"
                       "grades: -:7: the same ID as line 5\n");
    // Any of these problems makes the status 1, though the rows that matched are still written.
    EXPECT_EQ(run.status, 1);
}

// The export is semicolon-delimited with quoted headers and has no email column, so rows are
// matched by ID number and that column heads the import file.
TEST(ImportTest, MoodleWithoutAnEmailColumnMatchesByIdNumber) {
    const Run_result run =
        run_grades("--import-for moodle --points --midterm 'Quiz: Midterm*' --final 'Quiz: Final*' "
                   "--homework 'Assignment:*' -",
                   "\"First name\";\"Last name\";\"ID number\";\"Assignment: HW1 (Real)\";"
                   "\"Quiz: Midterm (Real)\";\"Quiz: Final (Real)\";\"Assignment: HW2 (Real)\"\n"
                   "Fay;Orr;3001;9;70;80;8\nGus;Pym;;6;55;60;7\n");
    EXPECT_EQ(run.out, "ID number,Course grade\n3001,49.4\n");
    EXPECT_EQ(run.err, "grades: -:3: no email address or ID number to match in Moodle\n");
    EXPECT_EQ(run.status, 1);
}

TEST(ImportTest, AnInputThatIsNotThePlatformsExportIsNamed) {
    // The first input is a real Blackboard export and is written in full; the second lacks
    // Blackboard's identity columns.
    const Run_result run = run_grades("--import-for blackboard " + exams +
                                      "platforms/blackboard.csv platforms/sakai.csv");
    EXPECT_EQ(run.out, "\"Username\",\"Course grade\"\n\"jjain\",\"91.2\"\n\"kking\",\"77.4\"\n");
    EXPECT_EQ(run.err, not_counted("platforms/blackboard.csv") +
                           "grades: platforms/sakai.csv: not a Blackboard export: the import "
                           "needs its identity columns\n");
    EXPECT_EQ(run.status, 1);
}

TEST(ImportTest, LettersWhereThePlatformTakesThem) {
    const std::string letters = "--letters A=90,B=80,C=70,D=60,F ";
    // Canvas takes letters in a column of their own, with an empty cell in the Points Possible
    // row; 84 is at least 80 and under 90, so B, and 60 meets D's bound of 60 exactly.
    EXPECT_EQ(run_grades("--import-for canvas " + letters + columns + "platforms/canvas.csv").out,
              "Student,ID,SIS User ID,SIS Login ID,Section,Course grade,Course grade letter\n"
              "Points Possible,,,,,100,\n"
              "\"Lee, Ann\",1001,A1001,alee,Section 1,84,B\n"
              "\"Park, Bo\",1002,A1002,bpark,Section 1,60,D\n"
              "\"Ruiz, Cy\",1003,A1003,cruiz,Section 2,94,A\n");
    // Without --import-title Sakai's grade column is headed "Course grade [100]".
    EXPECT_EQ(run_grades("--import-for sakai " + letters + exams + "platforms/sakai.csv").out,
              "Student ID,Student Name,Course grade [100],Course grade letter\n"
              "6001,\"Lin, Lu\",66,D\n6002,\"Mai, Mo\",98,A\n");
    const Run_result d2l = run_grades("--import-for d2l " + letters + exams + "platforms/d2l.csv");
    EXPECT_EQ(d2l.out, "OrgDefinedId,Username,Course grade Points Grade,End-of-Line Indicator\n"
                       "#4001,hqi,85.2,#\n#4002,ivu,38,#\n");
    // D2L writes the same file as without --letters and warns; the warning does not raise the
    // status.
    EXPECT_EQ(d2l.err, not_counted("platforms/d2l.csv") +
                           "grades: a D2L import takes no letters: they are not written\n");
    EXPECT_EQ(d2l.status, 0);
}

// Each case is a request refused before any output: the status is 2 and standard output stays
// empty.
TEST(ImportTest, WhatCannotBeAskedFor) {
    const struct {
        std::string args, err;
        int status;
    } cases[] = {
        {"--import-for gradescope " + exams + "platforms/gradescope.csv",
         "grades: Gradescope takes no grade import; write the file for the course's platform "
         "(--import-for canvas, moodle, d2l, blackboard or sakai)\n",
         2},
        {"--import-for brightspace x.csv",
         "grades: --import-for takes canvas, moodle, d2l, blackboard or sakai: 'brightspace'\n"
         "Try 'grades --help' for more information.\n",
         2},
        {"--import-title T x.csv",
         "grades: --import-title needs --import-for\nTry 'grades --help' for more information.\n",
         2},
        {"--import-for canvas --all x.csv",
         "grades: --import-for and --all exclude each other\nTry 'grades --help' for more "
         "information.\n",
         2},
    };
    for (const auto& c : cases) {
        const Run_result run = run_grades(c.args);
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err, c.err) << c.args;
        EXPECT_EQ(run.status, c.status) << c.args;
    }
}

} // namespace
