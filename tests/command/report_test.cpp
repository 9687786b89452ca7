// Tests of the report: which students each report writes, and their lines.
#include "report.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(ReportTest, WritesThePassingOrTheFailingOrAll) {
    struct Case {
        Report report;
        double grade;
        bool written;
    };
    // 60 passes, and so does a grade below it by no more than the tolerance.
    const Case cases[] = {
        {Report::passing, 60, true},    {Report::passing, 60 - 0.5e-12, true},
        {Report::passing, 59.9, false}, {Report::failing, 59.9, true},
        {Report::failing, 60, false},   {Report::all, 0, true},
        {Report::summary, 100, true},   {Report::failing, 60 - 2e-12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.report)) + " " + std::to_string(c.grade));
        EXPECT_EQ(written(c.report, Policy(), c.grade), c.written);
    }
}

TEST(ReportTest, WritesTheReportsStudentsInNameOrder) {
    // The students are given out of name order, so each expected output shows them sorted.
    const std::vector<Graded_student> students = {{"Cid", 60}, {"Ann", 82}, {"Bob", 38}};
    struct Case {
        Report report;
        bool csv;
        const char* out;
    };
    // Only all adds a pass or fail word; csv adds a header row whose columns follow the same
    // choice.
    const Case cases[] = {
        {Report::passing, false, "Ann 82\nCid 60\n"},
        {Report::failing, false, "Bob 38\n"},
        {Report::all, false, "Ann 82 pass\nBob 38 fail\nCid 60 pass\n"},
        {Report::all, true, "name,grade,result\nAnn,82,pass\nBob,38,fail\nCid,60,pass\n"},
        {Report::passing, true, "name,grade\nAnn,82\nCid,60\n"},
    };
    for (const Case& c : cases) {
        Options options;
        options.report = c.report;
        options.csv = c.csv;
        std::ostringstream out;
        EXPECT_TRUE(write_students(out, students, options, false));
        EXPECT_EQ(out.str(), c.out);
    }
}

} // namespace
