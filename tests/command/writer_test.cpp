// Tests of the writers: which students are written, and each form's lines.
#include "writer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

TEST(WriterTest, WritesThePassingOrTheFailingOrAll) {
    struct Case {
        Selection selection;
        double grade;
        bool written;
    };
    // 60 passes, and so does a grade below it by no more than the tolerance.
    const Case cases[] = {
        {Selection::passing, 60, true},    {Selection::passing, 60 - 0.5e-12, true},
        {Selection::passing, 59.9, false}, {Selection::failing, 59.9, true},
        {Selection::failing, 60, false},   {Selection::all, 0, true},
        {Selection::all, 100, true},       {Selection::failing, 60 - 2e-12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.selection)) + " " + std::to_string(c.grade));
        EXPECT_EQ(written(c.selection, Policy(), c.grade), c.written);
    }
}

TEST(WriterTest, WritesTheStudentsInNameOrder) {
    // The input is out of name order, so each expected output is sorted by name.
    const std::vector<Graded_student> students = {{"Cid", 60}, {"Ann", 82}, {"Bob", 38}};
    struct Case {
        Selection selection;
        Output_format format;
        const char* out;
    };
    const Case cases[] = {
        {Selection::passing, Output_format::list, "Ann 82\nCid 60\n"},
        {Selection::failing, Output_format::list, "Bob 38\n"},
        {Selection::all, Output_format::list, "Ann 82 pass\nBob 38 fail\nCid 60 pass\n"},
        {Selection::all, Output_format::csv,
         "name,grade,result\nAnn,82,pass\nBob,38,fail\nCid,60,pass\n"},
        {Selection::passing, Output_format::csv, "name,grade\nAnn,82\nCid,60\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        Output_options options;
        options.selection = c.selection;
        options.format = c.format;
        // Only all writes the pass or fail column, which matches the csv header name,grade,result.
        options.result = c.selection == Selection::all;
        options.delimiter = ',';
        // The students kept are those written, as reading the inputs keeps them.
        Results results;
        // The results hold only the students the selection writes, so write_report is not tested
        // on students it would skip.
        for (const Graded_student& s : students) {
            if (written(c.selection, Policy(), s.grade))
                results.students.push_back(s);
        }
        std::ostringstream out;
        Message_writer messages(STDERR_FILENO);
        // Starting at false shows that write_report itself sets complete.
        bool complete = false;
        EXPECT_TRUE(
            write_report(Output_context{out, options, Policy(), results, messages}, complete));
        EXPECT_EQ(out.str(), c.out);
        EXPECT_TRUE(complete);
    }
}

} // namespace
