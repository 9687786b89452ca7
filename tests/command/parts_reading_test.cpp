// Tests of reading a large file in two parts: the same results as read as a
// whole, or no split at all where the parts could read otherwise.
#include "parts_reading.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "collected.h"
#include "encoding.h"
#include "run_program.h"
#include "source.h"

namespace {

// All a part's reading may hand on, collected.
struct Everything : Collected {
    // Every platform reported, in the order reported, so that the parts' list can be compared
    // whole with the whole read's.
    std::vector<Platform> platforms;
    bool decimal_comma = false;
    // Keeps only the platform; the string list handed with it is dropped.
    void platform_read(Platform p, const std::vector<std::string>&) override {
        platforms.push_back(p);
    }
    // Once set it stays true, so it records whether any decimal comma was reported at all.
    void decimal_comma_read() override {
        decimal_comma = true;
    }
};

// A roster of n lines; each line given by make(i).
template <typename Make> std::string lines(std::size_t n, Make make) {
    // Appends make(0) through make(n - 1) in order; n of 0 gives the empty string.
    std::string text;
    for (std::size_t i = 0; i != n; ++i)
        text += make(i);
    return text;
}

std::string score(std::size_t i, std::size_t k) {
    // Gives 0 to 100 and differs by column k. For example, i = 2 and k = 1 gives (74 + 11) % 101 =
    // 85.
    return std::to_string((i * 37 + k * 11) % 101);
}

// Blank-separated records with a bad line now and then, blank lines, CR LF
// and a lone CR for line ends.
std::string plain_line(std::size_t i) {
    // Multiplying by 7919 modulo 100003 scatters the names so that they do not come in name order.
    // For example, i = 5 gives s39595.
    const std::string name = "s" + std::to_string(i * 7919 % 100003);
    if (i % 997 == 5)
        return name + " 1 2\n"; // too few scores
    // A score that is not a number; the first is i = 7.
    if (i % 1499 == 7)
        return name + " 70 eighty 90 90\n";
    // This includes i = 0, so every roster begins with a blank line, and a blank line ends in LF
    // even where i % 5 == 0.
    if (i % 311 == 0)
        return "\n";
    const std::string end = i % 5 == 0 ? "\r\n" : i == 30011 ? "\r" : "\n";
    return name + " " + score(i, 1) + " " + score(i, 2) + " " + score(i, 3) + " " + score(i, 4) +
           " " + score(i, 5) + end;
}

// A table of Name, Midterm, Final and three homework columns, some cells
// empty, some rows bad.
std::string table_line(std::size_t i, char d) {
    const std::string name = "Student " + std::to_string(i * 7919 % 100003);
    // A bad row whose midterm cell is x; the first is i = 3.
    if (i % 883 == 3)
        return name + d + "x" + d + "80" + d + "1" + d + "2" + d + "3\n";
    // Every seventh row, row 0 among them, has an empty HW2 cell.
    const std::string hw2 = i % 7 == 0 ? "" : score(i, 4);
    return name + d + score(i, 1) + d + score(i, 2) + d + score(i, 3) + d + hw2 + d + score(i, 5) +
           "\n";
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    Format format;
    std::string text;
    bool split; // whether it may be read in parts
};

std::vector<Case> cases() {
    // The same line count for every case, so only the planted difference decides whether a case
    // splits.
    const std::size_t n = 60000;
    std::vector<Case> c;
    c.push_back({"a roster", {"--all"}, Format::lines, lines(n, plain_line), true});
    std::string late_byte = lines(n, plain_line);
    // Three quarters in puts the stray byte in the second part, so the split is still allowed.
    late_byte.insert(late_byte.size() * 3 / 4, "\xe9");
    c.push_back({"a byte not UTF-8 in the second part", {"--all"}, Format::lines, late_byte, true});
    std::string early_byte = lines(n, plain_line);
    // A quarter in puts the byte in the first part, which must stop the split.
    early_byte.insert(early_byte.size() / 4, "\xe9");
    c.push_back(
        {"a byte not UTF-8 in the first part", {"--all"}, Format::lines, early_byte, false});
    // 2,400,000 newlines come before the roster, so the first part holds nothing but blank lines.
    c.push_back({"a first part of blank lines",
                 {"--all"},
                 Format::lines,
                 std::string(n * 40, '\n') + lines(n, plain_line),
                 false});
    // A comma-separated first line, still read as a roster because the case names Format::lines.
    c.push_back({"a roster that looks like a table",
                 {"--all"},
                 Format::lines,
                 "a,b,c\n" + lines(n, plain_line),
                 true});
    const std::string header = "Name,Midterm,Final,HW1,HW2,HW3\n";
    const auto csv_line = [](std::size_t i) { return table_line(i, ','); };
    c.push_back({"a table", {"--all", "--csv"}, Format::csv, header + lines(n, csv_line), true});
    c.push_back({"a table, failing students only",
                 {"--fails", "--csv"},
                 Format::csv,
                 header + lines(n, csv_line),
                 true});
    c.push_back({"a table with a quote in the first part",
                 {"--all", "--csv"},
                 Format::csv,
                 header + "\"Lee, Ann\",1,2,3,4,5\n" + lines(n, csv_line),
                 false});
    // The same quoted field at the very end is no bar to a split.
    c.push_back({"a table with a quote after the middle",
                 {"--all", "--csv"},
                 Format::csv,
                 header + lines(n, csv_line) + "\"Lee, Ann\",1,2,3,4,5\n",
                 true});
    const auto semicolon_line = [](std::size_t i) { return table_line(i, ';'); };
    // A semicolon table whose cells are all integers until a decimal comma in its last row. The
    // parts must still report that comma as the whole read does.
    std::string comma_scores = "Name;Midterm;Final;HW1;HW2;HW3\n" + lines(n, semicolon_line);
    comma_scores += "Late Decimal;70,5;80;90;90;90\n";
    c.push_back(
        {"a table with decimal commas", {"--all", "--csv"}, Format::csv, comma_scores, true});
    c.push_back(
        {"a table whose columns come from a Points Possible row",
         {"--all", "--csv", "--percent", "--midterm", "Midterm", "--final", "Final", "--homework",
          "HW*"},
         Format::csv,
         "Name,Midterm,Final,HW1,HW2,HW3\nPoints Possible,50,100,10,10,10\n" + lines(n, csv_line),
         true});
    // No column is called Nothing, so the header is the only line read.
    c.push_back(
        {"a table whose header is all that is read",
         {"--all", "--csv", "--midterm", "Nothing", "--final", "Final", "--homework", "HW*"},
         Format::csv,
         header + lines(n, csv_line),
         true});
    return c;
}

// Reads the file at path as grades reads a whole input, into seen.
void read_whole(const std::string& path, const Case& c, const Options& options, Everything& seen) {
    const int fd = open(path.c_str(), O_RDONLY);
    // ASSERT_GE returns from this helper only, so the test goes on with seen empty.
    ASSERT_GE(fd, 0);
    Fd_source raw(fd);
    // Decoding wraps the raw descriptor source, the same chain the whole input goes through.
    Decoding_source text(raw);
    read_text_as(c.format, text, seen, options.read, options.table, options.policy);
    close(fd);
}

TEST(PartsReadingTest, TheSameResultsAsTheWholeOrNoSplit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Temp_file file;
        // Binary mode writes the CR bytes unchanged. The temporary stream is flushed and closed at
        // the end of the statement, before the file is read.
        std::ofstream(file.path, std::ios::binary) << c.text;
        Options options;
        std::string error;
        std::vector<std::string> args = c.args;
        args.push_back(file.path);
        // The file path goes last, as an input after the case's options.
        ASSERT_TRUE(parse_options(args, options, error)) << error;

        Everything whole, parts;
        read_whole(file.path, c, options, whole);
        const int fd = open(file.path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        // The text size stands for the file size because it was written unchanged.
        const bool split = read_in_parts(fd, c.text.size(), c.format, options, parts);
        close(fd);
        ASSERT_EQ(split, c.split);
        if (!split) {
            // A declined split must hand on nothing, so that the caller can read the whole without
            // duplicates.
            EXPECT_TRUE(parts.students.empty() && parts.problems.empty());
            continue;
        }
        // The whole's students, as far as the output writes them.
        std::vector<Graded_student> written_students;
        for (const Graded_student& s : whole.students) {
            // The parts hand on only the students the output writes, while the whole read hands on
            // everyone, so the whole is filtered by the same written test before comparing.
            if (written(options.output.selection, options.policy, s.grade))
                written_students.push_back(s);
        }
        ASSERT_EQ(parts.students.size(), written_students.size());
        for (std::size_t i = 0; i != written_students.size(); ++i) {
            ASSERT_EQ(parts.students[i].name, written_students[i].name) << i;
            ASSERT_EQ(parts.students[i].grade, written_students[i].grade) << i;
        }
        // Every problem is compared with its line number, so the second part must count lines from
        // the start of the file.
        ASSERT_EQ(parts.problems.size(), whole.problems.size());
        for (std::size_t i = 0; i != whole.problems.size(); ++i) {
            EXPECT_EQ(parts.problems[i].line, whole.problems[i].line) << i;
            EXPECT_EQ(parts.problems[i].message, whole.problems[i].message) << i;
        }
        EXPECT_EQ(parts.cells_not_counted, whole.cells_not_counted);
        EXPECT_EQ(parts.empty_not_counted, whole.empty_not_counted);
        EXPECT_EQ(parts.delimiter, whole.delimiter);
        EXPECT_EQ(parts.decimal_comma, whole.decimal_comma);
        EXPECT_EQ(parts.platforms, whole.platforms);
    }
}

// The command on a file large enough to be read in parts writes what it
// writes of the same bytes from a pipe, which is always read as a whole.
TEST(PartsReadingTest, ALargeFileGradesAsThePipeOfIt) {
    Temp_file file;
    // 250000 lines, four times the first test's count.
    std::ofstream(file.path, std::ios::binary) << lines(250000, plain_line);
    const std::string grades = GRADES;
    // The empty string runs the command's default output.
    for (const std::string args : {"", "--all", "--summary"}) {
        SCOPED_TRACE(args);
        const Run_result from_file = run_program(grades + " " + args + " " + file.path);
        const Run_result from_pipe = run_program("cat " + file.path + " | " + grades + " " + args);
        EXPECT_EQ(from_file.status, from_pipe.status);
        EXPECT_EQ(from_file.out, from_pipe.out);
        std::string err = from_pipe.err;
        // A pipe is named "-" in messages, so each "grades: -:" (10 characters) is swapped for the
        // file's name. The search then resumes past the 8 + size + 1 characters inserted; with the
        // path /tmp/x that is 15 characters.
        for (std::size_t at = 0; (at = err.find("grades: -:", at)) != std::string::npos;)
            err.replace(at, 10, "grades: " + file.path + ":"), at += file.path.size() + 9;
        EXPECT_EQ(from_file.err, err);
        EXPECT_NE(from_file.err.find(":6: s39595: student has done no homework"), std::string::npos)
            << from_file.err.substr(0, 300);
    }
}

} // namespace
