// Tests of the fixed workload, both collection kinds.
#include <gtest/gtest.h>
#include <string>

#include "run_program.h"

namespace {

std::string expected_output() {
    std::string text;
    for (int i = 0; i != 10000; ++i)
        text += "Test 74\n";
    return text;
}

TEST(ExtMainTest, BothKindsPrintTenThousandPassingLines) {
    for (const char* program : {EXT_MAIN, EXT_MAIN_VECTOR}) {
        Run_result run = run_program(program);
        EXPECT_EQ(run.status, 0) << program;
        EXPECT_EQ(run.err, "") << program;
        EXPECT_TRUE(run.out == expected_output()) << program << " wrote " << run.out.size()
                                                  << " bytes, beginning: " << run.out.substr(0, 80);
    }
}

TEST(ExtMainTest, UnwritableOutputIsReportedAndFails) {
    struct Case {
        const char* redirection;
        const char* message;
    };
    const Case cases[] = {
        {">/dev/full", "ext_main: write error: No space left on device\n"},
        {">&-", "ext_main: write error: Bad file descriptor\n"},
    };
    for (const Case& c : cases) {
        Run_result run = run_program(std::string(EXT_MAIN) + " " + c.redirection);
        EXPECT_EQ(run.status, 1) << c.redirection;
        EXPECT_EQ(run.err, c.message) << c.redirection;
    }
}

TEST(ExtMainTest, FlushesEveryLine) {
    if (run_program("strace -o /dev/null true").status != 0)
        GTEST_SKIP() << "strace cannot run here";
    // Count the program's writes to standard output, into a file and into a pipe.
    Temp_file log;
    // LeakSanitizer cannot run under ptrace; a sanitized build is checked for leaks elsewhere.
    const std::string trace =
        "ASAN_OPTIONS=detect_leaks=0 strace -qq -e trace=write -e signal=none -o " + log.path + " ";
    // No redirection: standard output is run_program's file.
    for (const char* sink : {"", "| cat >/dev/null"}) {
        Run_result run = run_program(trace + EXT_MAIN + " " + sink);
        ASSERT_EQ(run.status, 0) << sink << ": " << run.err;
        const std::string calls = read_file(log.path);
        std::size_t writes = 0;
        for (std::size_t at = calls.find("write(1, "); at != std::string::npos;
             at = calls.find("write(1, ", at + 1))
            ++writes;
        EXPECT_EQ(writes, 10000u) << sink;
    }
}

} // namespace
