/*
 * Tests that sort orders a list and a vector of Student_info by name, and that sorting a list
 * keeps records with equal names in their input order. Each record carries only a name and a
 * midterm, with final zero, and names reduces a sorted collection to its names for comparison.
 */
#include "sort.h"

#include <gtest/gtest.h>

namespace {

Student_info record(const std::string& name, double midterm) {
    Student_info s;
    s.name = name;
    s.midterm = midterm;
    s.final = 0;
    return s;
}

template <class Collection> std::vector<std::string> names(const Collection& c) {
    std::vector<std::string> result;
    for (const Student_info& s : c)
        result.push_back(s.name);
    return result;
}

// The expected order compares bytes: the empty name comes first, capitals sort before lowercase so
// "adam" is last, and "Ann" precedes "Anna", which extends it.
const std::vector<std::string> sorted_names = {"", "Ann", "Anna", "Bob", "Zed", "adam"};

TEST(SortTest, ListOrdersByName) {
    std::list<Student_info> list = {record("adam", 0), record("Bob", 0), record("Anna", 0),
                                    record("", 0),     record("Zed", 0), record("Ann", 0)};
    sort(list);
    EXPECT_EQ(names(list), sorted_names);
}

TEST(SortTest, VectorOrdersByName) {
    std::vector<Student_info> vector = {record("Zed", 0), record("Anna", 0), record("adam", 0),
                                        record("Ann", 0), record("", 0),     record("Bob", 0)};
    sort(vector);
    EXPECT_EQ(names(vector), sorted_names);
}

TEST(SortTest, ListKeepsEqualNamesInTheirOrder) {
    // Enough equal names that every level of the merge sort has to keep them in order;
    // the midterm records each one's place in the input.
    std::list<Student_info> list;
    std::vector<double> al, bea;
    for (int i = 0; i != 1000; ++i) {
        // Every third index is a Bea, so the two names interleave throughout the input; a stable
        // sort yields all Al midterms in index order and then all Bea midterms, which is what
        // expected joins.
        bool is_bea = i % 3 == 0;
        list.push_back(record(is_bea ? "Bea" : "Al", i));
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
