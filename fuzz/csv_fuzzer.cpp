// Feeds arbitrary text to the CSV roster reader and checks it against a
// reference parse of the whole text at once, written as plainly as possible:
// every record is graded, or named in one problem at the line where it
// starts, or is empty or the header; nothing else comes out, and no input
// hangs it. Any difference aborts (a finding).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "grade.h"
#include "reference.h"
#include "roster.h"

namespace {

// One record as the reference splits it.
struct Csv_record {
    // The line the record starts on, counted from 1; newlines inside a quoted field move the
    // counter on, but this stays at the record's first line.
    unsigned long line;
    std::vector<std::string> fields;
    // Set when the text ends inside a quoted field; the record then ends there, and the reader
    // must report "unclosed quote" at its start line.
    bool unclosed = false;
};

// A carriage return counts as a blank, so the one a CRLF ending leaves before the newline is
// trimmed off the last field.
bool csv_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// An all-blank string gives the empty string, since first meets last in the first loop.
std::string trim(const std::string& s) {
    std::size_t first = 0, last = s.size();
    while (first != last && csv_blank(s[first]))
        ++first;
    while (last != first && csv_blank(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}

std::vector<Csv_record> reference_split(const std::string& input) {
    std::string text = input;
    // On a text shorter than three bytes the comparison sees only what is there and is unequal, so
    // nothing is erased.
    if (text.compare(0, 3, "\xef\xbb\xbf") == 0)
        text.erase(0, 3);
    std::vector<Csv_record> records;
    unsigned long line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // One record a pass, ending only when the text does, so "a,1\n" gives one record and "a,1\n\n"
    // two, the second a single empty field that the caller skips.
    while (i < n) {
        Csv_record r;
        r.line = line;
        for (;;) { // one field a pass
            while (i < n && csv_blank(text[i]))
                ++i;
            std::string field;
            // A quote opens a quoted field only as the field's first non-blank character; anywhere
            // else it is ordinary text read by the loop below.
            if (i < n && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i == n) {
                        r.unclosed = true;
                        break;
                    }
                    // A doubled quote is one literal quote; a quote that is the text's last byte
                    // fails the i + 1 < n test and closes the field.
                    if (text[i] == '"' && i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                    } else if (text[i] == '"') {
                        ++i;
                        break;
                    } else {
                        if (text[i] == '\n')
                            ++line;
                        field += text[i++];
                    }
                }
            }
            // The rest of the field, up to its comma or the record's end, trimmed.
            std::string rest;
            // Text after the closing quote is kept, trimmed: "\"ab\" c ," gives the field "abc".
            // The quoted part itself keeps its blanks.
            while (i < n && text[i] != ',' && text[i] != '\n')
                rest += text[i++];
            r.fields.push_back(field + trim(rest));
            if (r.unclosed || i == n)
                break;
            // A comma goes on to another field, so "a," ends with an empty field; a newline ends
            // the record.
            if (text[i++] == '\n') {
                ++line;
                break;
            }
        }
        records.push_back(r);
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    require(text.size() < max_line_size); // the bound on records is tested elsewhere

    std::istringstream in(text);
    std::vector<Graded_student> students;
    // The reader's students and problems are consumed in step with the reference records below, so
    // both their order and their content must agree.
    const std::vector<Roster_problem> problems = read_csv_roster(in, students);

    std::size_t next_student = 0, next_problem = 0;
    bool header_possible = true;
    auto expect_problem = [&](unsigned long line, const std::string& message) {
        require(next_problem < problems.size());
        require(problems[next_problem].line == line);
        require(problems[next_problem].message == message);
        ++next_problem;
    };
    for (const Csv_record& r : reference_split(text)) {
        if (r.unclosed) {
            expect_problem(r.line, "unclosed quote");
            continue;
        }
        bool empty = true;
        for (const std::string& f : r.fields)
            empty = empty && f.empty();
        if (empty)
            continue;
        const std::vector<std::string>& f = r.fields;
        double x;
        // Only the first non-empty record can be a header, and it is one unless its second or
        // third field reads as a score: "name,midterm,final" is skipped silently, while "Ann,80,x"
        // is data and later gives "not a score: x".
        if (header_possible) {
            header_possible = false;
            if (!(f.size() > 1 && reference_score(f[1], x)) &&
                !(f.size() > 2 && reference_score(f[2], x)))
                continue;
        }
        if (f[0].empty()) {
            expect_problem(r.line, "expected a name");
            continue;
        }
        if (f.size() < 3 || f[1].empty() || f[2].empty()) {
            expect_problem(r.line, "expected midterm and final scores");
            continue;
        }
        Student_info s{f[0], 0, 0, {}};
        std::string bad;
        // Empty homework fields are passed over, so "Ann,80,90,,70" has one homework score; the
        // first field that is not a score, midterm and final included, stops the scan and is the
        // one named.
        for (std::size_t k = 1; k != f.size() && bad.empty(); ++k) {
            if (k >= 3 && f[k].empty())
                continue;
            if (!reference_score(f[k], x))
                bad = f[k];
            else if (k == 1)
                s.midterm = x;
            else if (k == 2)
                s.final = x;
            else
                s.homework.push_back(x);
        }
        if (!bad.empty()) {
            expect_problem(r.line, "not a score: " + printable(bad));
        } else if (s.homework.empty()) {
            expect_problem(r.line, printable(s.name) + ": student has done no homework");
        } else {
            require(next_student < students.size());
            require(students[next_student].name == s.name);
            require(same_bits(students[next_student].grade, grade(s)));
            ++next_student;
        }
    }
    // Every student and every problem must have been matched: the reader may give nothing beyond
    // the reference.
    require(next_student == students.size());
    require(next_problem == problems.size());
    return 0;
}
