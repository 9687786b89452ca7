// Tests of reading a course file: what it says, and every error of it with
// its line, in the file's order.
#include "course_file.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The errors of text as a course file named grades.toml, one a line.
std::string errors_of(const std::string& text) {
    Course course;
    std::vector<std::string> errors;
    // parse_course fills course and appends the text of each error; the texts are joined one a
    // line so that a case compares the whole report at once.
    const bool ok = parse_course(text, "grades.toml", course, errors);
    std::string out;
    for (const std::string& e : errors)
        out += e + "\n";
    // The result must be true exactly when no error was reported, and this is checked for every
    // text.
    EXPECT_EQ(ok, errors.empty());
    return out;
}

TEST(CourseFileTest, WhatAFileSays) {
    const std::string text = "# Algorithms, fall 2026\n"
                             "pass = 55\n"
                             "letters = [\"A=90\", \"B=80\", \"F\"]\n"
                             "missing = \"zero\"\n"
                             "platform = \"canvas\"\n"
                             "name = [\"Student\"]\n"
                             "[[category]]\n"
                             "name = \"Homework\"\n"
                             "weight = 60\n"
                             "columns = [\"HW*\", \"Homework*\"]\n"
                             "except = [\"HW0*\"]\n"
                             "rule = \"points\"\n"
                             "drop_lowest = 1\n"
                             "[[category]]\n"
                             "name = \"Final\"\n"
                             "weight = 40\n"
                             "columns = \"Final*\"\n"
                             "[[category]]\n"
                             "name = \"Bonus\"\n"
                             "columns = [\"Extra*\"]\n"
                             "extra = 2\n"
                             "[[max]]\n"
                             "columns = [\"Quiz*\", \"HW*\"]\n"
                             "points = 10\n"
                             "[[excused]]\n"
                             "student = \"Lee, Ann\"\n"
                             "columns = [\"HW3\"]\n"
                             "reason = \"illness\"\n";
    Course c;
    std::vector<std::string> errors;
    // On failure the first error's text is printed with the assertion.
    ASSERT_TRUE(parse_course(text, "grades.toml", c, errors)) << errors.front();
    // The title is the file's leading comment line, with its "# " left off.
    EXPECT_EQ(c.title, "Algorithms, fall 2026");
    // pass_given tells that the file set pass, apart from the value it set.
    EXPECT_TRUE(c.pass_given);
    EXPECT_EQ(c.pass, 55);
    ASSERT_EQ(c.letters.size(), 3u);
    // Letters keep the order they were written in: index 1 is "B=80".
    EXPECT_EQ(c.letters[1].label, "B");
    EXPECT_EQ(c.missing, Missing::zero);
    EXPECT_EQ(c.platform, Platform::canvas);
    // name = ["Student"] is read into names.
    EXPECT_EQ(c.names, std::vector<std::string>{"Student"});
    ASSERT_EQ(c.categories.size(), 3u);
    const Category& hw = c.categories[0];
    EXPECT_EQ(hw.name, "Homework");
    EXPECT_EQ(hw.weight, 60);
    // Patterns keep the order the array gives them.
    EXPECT_EQ(hw.columns, (std::vector<std::string>{"HW*", "Homework*"}));
    EXPECT_EQ(hw.except, std::vector<std::string>{"HW0*"});
    EXPECT_EQ(hw.rule, Category_rule::points);
    EXPECT_EQ(hw.drop_lowest, 1u);
    // A category's line is the line of its [[category]] header, the seventh line here, counting
    // from 1.
    EXPECT_EQ(hw.line, 7u);
    // A single string for columns is read as an array of one pattern.
    EXPECT_EQ(c.categories[1].columns, std::vector<std::string>{"Final*"});
    // Bonus has no weight but has extra = 2, which makes it extra credit.
    EXPECT_TRUE(c.categories[2].is_extra());
    EXPECT_EQ(c.categories[2].extra, 2);
    ASSERT_EQ(c.maxima.size(), 2u);
    // One [[max]] table with two patterns gives two maxima, one for each pattern, each with its
    // points: index 1 is "HW*".
    EXPECT_EQ(c.maxima[1].pattern, "HW*");
    EXPECT_EQ(c.maxima[1].max, 10);
    ASSERT_EQ(c.excused.size(), 1u);
    EXPECT_EQ(c.excused[0].student, "Lee, Ann");
    EXPECT_EQ(c.excused[0].reason, "illness");
    EXPECT_EQ(c.excused[0].line, 25u);
}

TEST(CourseFileTest, EveryErrorWithItsLineInTheFilesOrder) {
    const struct {
        std::string text, errors;
    } cases[] = {
        {"pass = 60\n[x\n",
         "grades.toml:2: Error while parsing table header: expected ']', saw '\\n'\n"},
        {"pass = \"sixty\"\nwieght = 3\n[[category]]\nname = \"Homework\"\nwieght = 30\n"
         "weight = 30\ncolumns = [\"HW*\"]\nrule = \"best\"\n[[category]]\nname = \"Quiz\"\n"
         "weight = 65\n",
         "grades.toml:1: pass: expected a number\n"
         "grades.toml:2: unknown key 'wieght' (pass, letters, missing, platform, name, draft, "
         "category, max, excused)\n"
         "grades.toml:3: the weights add up to 95, not 100\n"
         "grades.toml:5: unknown key 'wieght' in a category (name, weight, columns, except, "
         "rule, drop_lowest, extra)\n"
         "grades.toml:8: rule: expected median, mean or points, not 'best'\n"
         "grades.toml:9: the category 'Quiz' has no columns\n"},
        {"letters = [\"A=90\", \"B=95\", \"F\"]\nmissing = \"none\"\nplatform = \"webct\"\n",
         "grades.toml:1: letters: expected [\"LABEL=N\", ..., \"LABEL\"] (labels of 1 to 8 "
         "characters), N in descending order\n"
         "grades.toml:2: missing: expected skip or zero, not 'none'\n"
         "grades.toml:3: platform: unknown platform 'webct' (canvas, gradescope, d2l, blackboard, "
         "sakai, moodle, none)\n"},
        {"[[category]]\nname = \"A\"\nweight = 100\ncolumns = [\"A*\"]\ndrop_lowest = -1\n"
         "[[category]]\nname = \"B\"\nweight = 5\nextra = 2\ncolumns = [\"B*\"]\n"
         "[[max]]\ncolumns = [\"A*\"]\npoints = 0\n[[excused]]\nstudent = \"Ann\"\n",
         "grades.toml:5: drop_lowest: expected a whole number, 0 or more\n"
         "grades.toml:6: the category 'B' is extra credit: it has no weight\n"
         "grades.toml:13: points: expected a number above 0\n"
         "grades.toml:14: an excused entry needs a student and columns\n"},
        {"[[category]]\nweight = 100\ncolumns = [\"A*\"]\n",
         "grades.toml:1: a category without a name\n"},
        {"draft = true\n[[category]]\nname = \"A\"\nweight = 100\ncolumns = [\"A*\"]\n",
         "grades.toml: a draft: check its categories and weights, then remove 'draft = true'\n"},
    };
    // Each text is parsed afresh, and its errors are compared as a whole.
    for (const auto& c : cases)
        EXPECT_EQ(errors_of(c.text), c.errors) << c.text;
}

} // namespace
