// Tests of the name order of graded students.
#include "name_order.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "text.h"

namespace {

TEST(SortedByNameTest, OrdersByBytesKeepingEqualNamesInOrder) {
    // Names that differ only past their eighth byte, or only in length, or by
    // a zero byte, as well as bytes above 127, must all order as bytes do.
    const std::vector<Graded_student> students = {
        {"Cid", 1},       {"Ann", 2},        {"adam", 3},
        {"Ann", 4},       {"Zed", 5},        {"Ann", 6},
        {"", 7},          {"student_b", 8},  {"student_a", 9},
        {"student_", 10}, {"student_a", 11}, {"\xc3\xa9lo", 12},
        {"abc", 13},      {"ab", 14},        {std::string("ab\0", 3), 15}};
    std::string order;
    for (const Graded_student* s : sorted_by_name(students))
        order += printable(s->name) + " " + std::to_string(static_cast<int>(s->grade)) + "\n";
    EXPECT_EQ(order,
              " 7\nAnn 2\nAnn 4\nAnn 6\nCid 1\nZed 5\nab 14\nab\\x00 15\nabc 13\n"
              "adam 3\nstudent_ 10\nstudent_a 9\nstudent_a 11\nstudent_b 8\n\xc3\xa9lo 12\n");
}

TEST(SortedByNameTest, KeepsTheInputOrderOfEqualNamesAtScale) {
    // Enough equal names that every merge of the sort has to keep them in order;
    // the grade records each one's place in the input.
    std::vector<Graded_student> students;
    std::vector<double> al, bea;
    for (int i = 0; i != 1000; ++i) {
        const bool is_bea = i % 3 == 0;
        students.push_back({is_bea ? "Bea" : "Al", double(i)});
        (is_bea ? bea : al).push_back(i);
    }
    std::vector<double> expected = al;
    expected.insert(expected.end(), bea.begin(), bea.end());
    std::vector<double> order;
    for (const Graded_student* s : sorted_by_name(students))
        order.push_back(s->grade);
    EXPECT_EQ(order, expected);
}

TEST(SortedByNameTest, AgreesWithAStableSortOnRandomNames) {
    // Names from a small alphabet of bytes (a zero and bytes above 127 too),
    // short and long, many of them equal: the order and the place of every
    // student must be std::stable_sort's by bytes.
    std::mt19937 random(11);
    const std::string alphabet("ab\0\xff\x80 z", 7);
    for (std::size_t size : {0, 1, 2, 17, 300, 5000}) {
        std::vector<Graded_student> students;
        for (std::size_t i = 0; i != size; ++i) {
            std::string name(random() % (random() % 4 == 0 ? 20 : 4), ' ');
            for (char& c : name)
                c = alphabet[random() % alphabet.size()];
            students.push_back({name, static_cast<double>(i)});
        }
        std::vector<const Graded_student*> expected;
        for (const Graded_student& s : students)
            expected.push_back(&s);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Graded_student* a, const Graded_student* b) {
                             return a->name < b->name; // std::string compares as bytes
                         });
        EXPECT_EQ(sorted_by_name(students), expected) << size << " students";
    }
}

} // namespace
