/*
 * Runs the built grades program through the shell and compares its standard output, standard error
 * and exit status with each table row. Rows cover reading files or standard input, picking failing
 * records with --fails, merging several inputs sorted by name, and reporting bad input while still
 * writing every good record.
 */
#include <gtest/gtest.h>
#include <string>

#include "run_program.h"

namespace {

struct Case {
    const char* args;
    const char* input;
    const char* out;
    const char* err;
    int status;
};

// Runs grades in the fixture folder, so that file names in messages stay short.
Run_result run_grades(const std::string& args, const std::string& input) {
    // args goes to the shell unquoted, so rows may use redirections such as "< ." and
    // ">/dev/full".
    return run_program(std::string("cd ") + TEST_DATA_DIR + " && " + GRADES + " " + args, input);
}

void check(const Case& c) {
    Run_result run = run_grades(c.args, c.input);
    EXPECT_EQ(run.out, c.out) << "grades " << c.args;
    EXPECT_EQ(run.err, c.err) << "grades " << c.args;
    EXPECT_EQ(run.status, c.status) << "grades " << c.args;
}

// With no file or with "-" the program reads standard input; "Cid 81 81 28.5" grades to 60 and is
// written as passing.
TEST(GradesTest, WritesPassingOrFailingRecordsSortedByName) {
    const Case cases[] = {
        {"roster.txt", "", "Ann 81\nCid 60\n", "", 0},
        {"--fails roster.txt", "", "Bob 36\n", "", 0},
        {"", "Cid 81 81 28.5 Ann 70 80 90 85", "Ann 81\nCid 60\n", "", 0},
        {"- more.txt", "Zoe 100 100 100", "Abe 90\nAnn 60\nZoe 100\n", "", 0},
        // equal names keep their input order
        {"roster.txt more.txt", "", "Abe 90\nAnn 81\nAnn 60\nCid 60\n", "", 0},
        {"more.txt roster.txt", "", "Abe 90\nAnn 60\nAnn 81\nCid 60\n", "", 0},
        {"empty.txt", "", "", "", 0},
        {"", "", "", "", 0},
        {"-- roster.txt", "", "Ann 81\nCid 60\n", "", 0},
    };
    for (const Case& c : cases)
        check(c);
}

// Each problem is one line on standard error, prefixed "grades: " and naming the student, the file
// or "-" for standard input, and it makes the status 1; "Ann 70 80 90 Bob" still writes Ann as 14
// + 32 + 36 = 82.
TEST(GradesTest, ReportsEachProblemAndWritesTheRest) {
    const Case cases[] = {
        {"no_homework.txt", "", "Eve 70\n", "grades: Dan: student has done no homework\n", 1},
        {"--fails no_homework.txt", "", "", "grades: Dan: student has done no homework\n", 1},
        {"bad_record.txt roster.txt", "", "Ann 81\nCid 60\nFay 70\n",
         "grades: bad_record.txt: record 2: expected midterm and final scores\n", 1},
        {"", "Ann 70 80 90 Bob", "Ann 82\n",
         "grades: -: record 2: expected midterm and final scores\n", 1},
        {"missing.txt roster.txt", "", "Ann 81\nCid 60\n",
         "grades: missing.txt: No such file or directory\n", 1},
        {". roster.txt", "", "Ann 81\nCid 60\n", "grades: .: read error\n", 1},
        {"< .", "", "", "grades: -: read error\n", 1},
        {"roster.txt >/dev/full", "", "", "grades: write error: No space left on device\n", 1},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(GradesTest, HelpAndUnknownOptions) {
    Run_result help = run_grades("--help", "");
    // rfind from position 0 matches only at the start, so this checks that the text begins with
    // the usage line.
    EXPECT_EQ(help.out.rfind("usage: grades", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);

    Run_result bad = run_grades("--bogus roster.txt", "");
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind("grades: unknown option '--bogus'\nusage: grades", 0), 0u) << bad.err;
    // An unknown option gives status 2, apart from the 1 of input problems, and writes nothing to
    // standard output.
    EXPECT_EQ(bad.status, 2);
}

} // namespace
