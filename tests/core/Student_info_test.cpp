// Tests of the student record, its name order and the stream reader.
#include "Student_info.h"

#include "failing_buf.h"
#include "records.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(CompareTest, OrdersNamesByByteValue) {
    struct Case {
        const char* x;
        const char* y;
        bool x_first;
    };
    const Case cases[] = {
        {"Ann", "Bob", true},
        {"Bob", "Ann", false},
        {"Zed", "adam", true}, // upper case before lower case
        {"adam", "Zed", false},
        {"", "a", true}, // the empty name comes first
        {"a", "", false},
        {"Ann", "Anna", true}, // a prefix comes first
        {"Anna", "Ann", false},
        {"zoe", "\xc3\xa9lo", true}, // bytes above 127 come after ASCII
        {"\xc3\xa9lo", "zoe", false},
        {"Ann", "Ann", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare(passing(c.x), passing(c.y)), c.x_first) << c.x << " vs " << c.y;
}

TEST(CompareTest, IgnoresEverythingButTheName) {
    const Student_info x{"Ann", 10, 20, {}};
    const Student_info y{"Ann", 90, 80, {100}};
    EXPECT_FALSE(compare(x, y));
    EXPECT_FALSE(compare(y, x));
}

TEST(ReadTest, ReadsEachRecordThenFails) {
    struct Case {
        const char* text;
        std::vector<Student_info> records;
    };
    const Case cases[] = {
        {"Ann 70 80 90 85", {{"Ann", 70, 80, {90, 85}}}},
        {"Ann 70 80 90\nBob 60 65 70 75\n", {{"Ann", 70, 80, {90}}, {"Bob", 60, 65, {70, 75}}}},
        {"Ann 70 80", {{"Ann", 70, 80, {}}}},   // ends right after the final score
        {"Ann 70 80\n", {{"Ann", 70, 80, {}}}}, // ends with a line break
        {"Ann\t70\n80 -1.5e1\n\n  +2.5 Bob 1 2 3",
         {{"Ann", 70, 80, {-15, 2.5}}, {"Bob", 1, 2, {3}}}},
        {"", {}},
        {" \n\t", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        for (const Student_info& expected : c.records) {
            Student_info s;
            ASSERT_TRUE(read(in, s));
            EXPECT_FALSE(in.eof());
            EXPECT_EQ(s.name, expected.name);
            EXPECT_EQ(s.midterm, expected.midterm);
            EXPECT_EQ(s.final, expected.final);
            EXPECT_EQ(s.homework, expected.homework);
        }
        Student_info after;
        EXPECT_FALSE(read(in, after));
    }
}

TEST(ReadTest, ReturnsTheStreamItWasGiven) {
    std::istringstream in("Ann 70 80 90");
    Student_info s;
    EXPECT_EQ(&read(in, s), &in);
    EXPECT_EQ(&read(in, s), &in);
    std::vector<double> hw;
    EXPECT_EQ(&read_hw(in, hw), &in);
}

TEST(ReadTest, FailedReadLeavesHomeworkAsItWas) {
    const char* texts[] = {"", "Ann", "Ann 70", "Ann x 80 90", "Ann 70 x 90"};
    for (const char* text : texts) {
        std::istringstream in(text);
        Student_info s;
        s.homework = {1, 2};
        EXPECT_FALSE(read(in, s)) << text;
        EXPECT_EQ(s.homework, (std::vector<double>{1, 2})) << text;
    }
}

TEST(ReadHwTest, FailedStreamKeepsListAndState) {
    std::istringstream in("90 85");
    in.setstate(std::ios_base::failbit);
    std::vector<double> hw = {1, 2, 3};
    read_hw(in, hw);
    EXPECT_EQ(hw, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(in.fail());
}

TEST(ReadHwTest, SourceFailureStaysVisible) {
    // The read that meets the failure must report it, not hand on a cut homework list.
    struct Case {
        const char* text;
        int good_reads;
    };
    const Case cases[] = {
        {"Ann 70 80 90 85 ", 0},      // fails inside the homework list
        {"Ann 70 80 90\nBob 60 ", 1}, // fails inside the second record's scores
    };
    for (const Case& c : cases) {
        Failing_buf buf(c.text);
        std::istream in(&buf);
        Student_info s;
        for (int i = 0; i != c.good_reads; ++i)
            EXPECT_TRUE(read(in, s)) << c.text;
        EXPECT_FALSE(read(in, s)) << c.text;
        EXPECT_TRUE(in.bad()) << c.text;
    }
}

} // namespace
