// Tests of sorting by name.
#include "sort.h"

#include <gtest/gtest.h>

#include "records.h"

namespace {

const std::vector<std::string> sorted_names = {"", "Ann", "Anna", "Bob", "Zed", "adam"};

TEST(SortTest, ListOrdersByName) {
    std::list<Student_info> list = {passing("adam"), passing("Bob"), passing("Anna"),
                                    passing(""),     passing("Zed"), passing("Ann")};
    sort(list);
    EXPECT_EQ(names(list), sorted_names);
}

TEST(SortTest, VectorOrdersByName) {
    std::vector<Student_info> vector = {passing("Zed"), passing("Anna"), passing("adam"),
                                        passing("Ann"), passing(""),     passing("Bob")};
    sort(vector);
    EXPECT_EQ(names(vector), sorted_names);
}

TEST(SortTest, ListKeepsEqualNamesInTheirOrder) {
    // Enough equal names that every level of the merge sort has to keep them in order;
    // the midterm records each one's place in the input.
    std::list<Student_info> list;
    std::vector<double> al, bea;
    for (int i = 0; i != 1000; ++i) {
        bool is_bea = i % 3 == 0;
        list.push_back(Student_info{is_bea ? "Bea" : "Al", double(i), 0, {}});
        (is_bea ? bea : al).push_back(i);
    }
    std::vector<double> expected = al;
    expected.insert(expected.end(), bea.begin(), bea.end());

    sort(list);

    std::vector<double> order;
    for (const Student_info& s : list)
        order.push_back(s.midterm);
    EXPECT_EQ(order, expected);
}

} // namespace
