#include "fails_iters.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// The same extraction tests for both collection kinds, each linked from its own
// build of extract_fails.
template <class Collection> class ExtractFailsTest : public testing::Test {
  protected:
    // A record named name that passes (grade 74) or fails (grade 40).
    static Student_info record(const std::string& name, bool passes) {
        Student_info s;
        s.name = name;
        s.midterm = passes ? 70 : 40;
        s.final = passes ? 70 : 40;
        s.homework = {passes ? 80.0 : 40.0};
        return s;
    }

    static std::vector<std::string> names(const Collection& c) {
        std::vector<std::string> result;
        for (const Student_info& s : c)
            result.push_back(s.name);
        return result;
    }
};

typedef testing::Types<std::list<Student_info>, std::vector<Student_info>> Kinds;

// The empty last argument stands for the default test names; without it the
// macro's variadic part is empty, which -Wpedantic under clang reports.
TYPED_TEST_SUITE(ExtractFailsTest, Kinds, );

TYPED_TEST(ExtractFailsTest, SplitsInterleavedRecordsKeepingBothOrders) {
    TypeParam students = {this->record("p1", true), this->record("f1", false),
                          this->record("f2", false), this->record("p2", true),
                          this->record("f3", false)};
    TypeParam fails = extract_fails(students);
    EXPECT_EQ(this->names(students), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(this->names(fails), (std::vector<std::string>{"f1", "f2", "f3"}));
}

TYPED_TEST(ExtractFailsTest, EmptyCollectionGivesEmptyResult) {
    TypeParam students;
    EXPECT_TRUE(extract_fails(students).empty());
    EXPECT_TRUE(students.empty());
}

TYPED_TEST(ExtractFailsTest, AllFailingMovesEveryRecordInOrder) {
    TypeParam students = {this->record("c", false), this->record("a", false),
                          this->record("b", false)};
    TypeParam fails = extract_fails(students);
    EXPECT_TRUE(students.empty());
    EXPECT_EQ(this->names(fails), (std::vector<std::string>{"c", "a", "b"}));
}

TYPED_TEST(ExtractFailsTest, GradeOfExactlySixtyStays) {
    Student_info borderline = this->record("sixty", true);
    borderline.midterm = 81;
    borderline.final = 81;
    borderline.homework = {28.5};
    TypeParam students = {borderline, this->record("f", false)};
    TypeParam fails = extract_fails(students);
    EXPECT_EQ(this->names(students), std::vector<std::string>{"sixty"});
    EXPECT_EQ(this->names(fails), std::vector<std::string>{"f"});
}

TYPED_TEST(ExtractFailsTest, UngradableRecordAbandonsThePassHalfDone) {
    Student_info no_homework = this->record("none", true);
    no_homework.homework.clear();
    TypeParam students = {this->record("f1", false), this->record("p1", true), no_homework,
                          this->record("f2", false)};
    try {
        extract_fails(students);
        FAIL() << "extract_fails returned";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "student has done no homework");
    }
    // f1 was moved out and lost with the unfinished result; the rest was not reached.
    EXPECT_EQ(this->names(students), (std::vector<std::string>{"p1", "none", "f2"}));
}

} // namespace
