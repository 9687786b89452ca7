/*
 * Tests compare on records: a table checks that it orders names by byte value, and a second test
 * checks that scores and homework play no part.
 */
#include "Student_info.h"

#include <gtest/gtest.h>

namespace {

// Only name, midterm and final are set; homework stays as a new record has it.
Student_info named(const std::string& name, double midterm = 0) {
    Student_info s;
    s.name = name;
    s.midterm = midterm;
    s.final = 0;
    return s;
}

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
    // Ann against Ann expects false, as a strict ordering must give for equal names.
    for (const Case& c : cases)
        EXPECT_EQ(compare(named(c.x), named(c.y)), c.x_first) << c.x << " vs " << c.y;
}

TEST(CompareTest, IgnoresEverythingButTheName) {
    Student_info x = named("Ann", 10);
    Student_info y = named("Ann", 90);
    y.homework.push_back(100);
    EXPECT_FALSE(compare(x, y));
    EXPECT_FALSE(compare(y, x));
}

} // namespace
