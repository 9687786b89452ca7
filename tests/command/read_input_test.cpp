// Tests of reading one input for the writers: the students kept, and their
// details only when the output asks for them.
#include "read_input.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "run_program.h"

namespace {

TEST(ReadInputTest, DetailsAreKeptOnlyWhenTheOutputAsksForThem) {
    Temp_file file;
    std::ofstream(file.path + ".csv")
        << "Student,ID,SIS User ID,SIS Login ID,Section,HW1 (1),Midterm (2),Final (3)\n"
           "    Points Possible,,,,,10,50,100\n"
           "\"Lee, Ann\",1001,A1001,alee,S1,9,40,85\n"
           "\"Roe, Bo\",1002,A1002,broe,S2,1,10,20\n";
    Options options;
    std::string error;
    ASSERT_TRUE(parse_options(
        {"--midterm", "Midterm", "--final", "Final", "--homework", "HW*", file.path + ".csv"},
        options, error))
        << error;
    for (Detail details : {Detail::none, Detail::identity, Detail::reasons}) {
        options.output.details = details;
        Results results;
        {
            Message_writer messages(STDERR_FILENO);
            EXPECT_TRUE(read_input(options.inputs[0], options, results, messages));
        }
        // the passing student alone is kept, as the output writes only the passing
        ASSERT_EQ(results.students.size(), 1u);
        EXPECT_EQ(results.students[0].name, "Lee, Ann");
        ASSERT_EQ(results.kept.size(), details != Detail::none ? 1u : 0u);
        if (details != Detail::none) {
            const Student_details d = results.kept.details(0, options.policy, details);
            EXPECT_EQ(d.identity, (std::vector<std::string>{"1001", "A1001", "alee", "S1"}));
            EXPECT_EQ(d.line, 3u);
            // the reasons only when asked for
            EXPECT_EQ(d.midterm, details == Detail::reasons ? 80 : 0);
            EXPECT_EQ(d.homework_cells.size(), details == Detail::reasons ? 1u : 0u);
        }
    }
    std::remove((file.path + ".csv").c_str());
}

} // namespace
