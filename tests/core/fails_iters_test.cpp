// Tests of the extraction of failing records.
#include "fails_iters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "records.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// The same extraction tests for both collection kinds, each linked from its own
// build of extract_fails.
template <class Collection> class ExtractFailsTest : public testing::Test {};

typedef testing::Types<std::list<Student_info>, std::vector<Student_info>> Kinds;

// The empty last argument stands for the default test names; without it the
// macro's variadic part is empty, which -Wpedantic under clang reports.
TYPED_TEST_SUITE(ExtractFailsTest, Kinds, );

TYPED_TEST(ExtractFailsTest, SplitsInterleavedRecordsKeepingBothOrders) {
    TypeParam students = {passing("p1"), failing("f1"), failing("f2"), passing("p2"),
                          failing("f3")};
    TypeParam fails = extract_fails(students);
    EXPECT_EQ(names(students), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(names(fails), (std::vector<std::string>{"f1", "f2", "f3"}));
}

TYPED_TEST(ExtractFailsTest, EmptyCollectionGivesEmptyResult) {
    TypeParam students;
    EXPECT_TRUE(extract_fails(students).empty());
    EXPECT_TRUE(students.empty());
}

TYPED_TEST(ExtractFailsTest, AllFailingMovesEveryRecordInOrder) {
    TypeParam students = {failing("c"), failing("a"), failing("b")};
    TypeParam fails = extract_fails(students);
    EXPECT_TRUE(students.empty());
    EXPECT_EQ(names(fails), (std::vector<std::string>{"c", "a", "b"}));
}

TYPED_TEST(ExtractFailsTest, GradeOfExactlySixtyStays) {
    const Student_info borderline{"sixty", 81, 81, {28.5}};
    TypeParam students = {borderline, failing("f")};
    TypeParam fails = extract_fails(students);
    EXPECT_EQ(names(students), std::vector<std::string>{"sixty"});
    EXPECT_EQ(names(fails), std::vector<std::string>{"f"});
}

TYPED_TEST(ExtractFailsTest, UngradableRecordAbandonsThePassHalfDone) {
    const Student_info no_homework{"none", 70, 70, {}};
    TypeParam students = {failing("f1"), passing("p1"), no_homework, failing("f2")};
    EXPECT_THAT([&] { extract_fails(students); },
                ThrowsMessage<std::domain_error>(StrEq("student has done no homework")));
    // f1 was moved out and lost with the unfinished result; the rest was not reached.
    EXPECT_EQ(names(students), (std::vector<std::string>{"p1", "none", "f2"}));
}

} // namespace
