// Feeds arbitrary text to the CSV roster reader and checks it against a
// reference parse of the whole text at once, written as plainly as possible:
// every record is graded, or named in one problem at the line where it
// starts, or is empty or the header; nothing else comes out, and no input
// hangs it. Any difference aborts (a finding).
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bounds.h"
#include "chunked_source.h"
#include "collected.h"
#include "csv.h"
#include "grade.h"
#include "reference.h"
#include "roster.h"
#include "spelled.h"

namespace {

// One record as the reference splits it.
struct Csv_record {
    unsigned long line;
    std::vector<std::string> fields;
    bool unclosed = false;
};

// The delimiter of this run; a blank that is the delimiter is not trimmed.
char delimiter = ',';

bool csv_blank(char c) {
    return c != delimiter && (c == ' ' || c == '\t');
}

std::string trim(const std::string& s) {
    std::size_t first = 0, last = s.size();
    while (first != last && csv_blank(s[first]))
        ++first;
    while (last != first && csv_blank(s[last - 1]))
        --last;
    return s.substr(first, last - first);
}

// A cell's text as a name or a score is read: trimmed of spaces, tabs and
// CRs, whatever the delimiter (a quoted cell may hold the delimiter).
std::string trim_blanks(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string lower(std::string s) {
    for (char& c : s)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return s;
}

// Whether this run's table reads decimal commas: its delimiter is not a comma.
bool decimal_comma = false;

// A table's score cell: a score, or a score, blanks and '%'; with a decimal
// comma, its one comma between two digits read as a point.
bool table_score(std::string cell, double& value) {
    const std::size_t comma = cell.find(',');
    if (decimal_comma && comma != std::string::npos && comma > 0 && comma + 1 < cell.size() &&
        digit(cell[comma - 1]) && digit(cell[comma + 1]) &&
        cell.find(',', comma + 1) == std::string::npos)
        cell[comma] = '.';
    if (reference_score(cell, value))
        return true;
    if (cell.empty() || cell.back() != '%')
        return false;
    std::string number = cell.substr(0, cell.size() - 1);
    while (!number.empty() && (number.back() == ' ' || number.back() == '\t'))
        number.pop_back();
    return reference_score(number, value);
}

// The delimiter a table takes when none is given: of , ; tab |, the one most
// often outside quotes (every '"' opens or closes them) in the first record
// with a byte other than a blank; ties in that order; ',' for none.
char reference_sniff(const std::string& text) {
    const std::string candidates = ",;\t|";
    std::size_t i = 0;
    while (i < text.size()) {
        std::vector<std::size_t> count(4, 0);
        std::size_t between_digits = 0;
        bool quoted = false, content = false;
        const std::size_t start = i;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == '\n' || c == '\r'))
                break;
            if (c != ' ' && c != '\t')
                content = true;
            const std::size_t k = candidates.find(c);
            if (!quoted && k != std::string::npos)
                ++count[k];
            if (!quoted && c == ',' && i > start && i + 1 < text.size() &&
                std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                std::isdigit(static_cast<unsigned char>(text[i + 1])))
                ++between_digits;
        }
        ++i; // the line end
        // Commas between digits count only where nothing else competes.
        if (count[1] + count[2] + count[3] > 0)
            count[0] -= between_digits;
        if (content) {
            std::size_t best = 0;
            for (std::size_t k = 1; k != 4; ++k) {
                if (count[k] > count[best])
                    best = k;
            }
            return candidates[best];
        }
    }
    return ',';
}

std::vector<Csv_record> reference_split(const std::string& input) {
    std::string text = input;
    if (text.compare(0, 3, "\xef\xbb\xbf") == 0)
        text.erase(0, 3);
    std::vector<Csv_record> records;
    unsigned long line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        Csv_record r;
        r.line = line;
        for (;;) { // one field a pass
            while (i < n && csv_blank(text[i]))
                ++i;
            std::string field;
            if (i < n && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i == n) {
                        r.unclosed = true;
                        break;
                    }
                    if (text[i] == '"' && i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                    } else if (text[i] == '"') {
                        ++i;
                        break;
                    } else {
                        // LF, CR LF and a CR alone: each a line.
                        if (text[i] == '\n' ||
                            (text[i] == '\r' && (i + 1 == n || text[i + 1] != '\n')))
                            ++line;
                        field += text[i++];
                    }
                }
            }
            // The rest of the field, up to its comma or the record's end, trimmed.
            std::string rest;
            while (i < n && text[i] != delimiter && text[i] != '\n' && text[i] != '\r')
                rest += text[i++];
            r.fields.push_back(field + trim(rest));
            if (r.unclosed || i == n)
                break;
            // A CR before an LF is the pair's; any other CR ends the record.
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            const char end = text[i++];
            if (end == '\n' || end == '\r') {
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
    // The first byte chooses the delimiter, or that the reader finds it; the
    // rest is the input.
    if (size == 0)
        return 0;
    const char delimiters[] = {',', ';', '\t', ' '};
    const bool sniff = data[0] / 4 % 2 == 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    require(text.size() < max_record_size); // the bound on records is tested elsewhere
    const bool bom = text.compare(0, 3, "\xef\xbb\xbf") == 0;
    delimiter = sniff ? reference_sniff(text.substr(bom ? 3 : 0)) : delimiters[data[0] % 4];
    decimal_comma = delimiter != ',';

    const std::vector<Csv_record> expected = reference_split(text);

    // The tokenizer alone: the same records, cells and lines.
    {
        Chunked_source source(text, read_sizes(data[0]));
        Csv_reader reader = sniff ? Csv_reader::sniffing(source) : Csv_reader(source, delimiter);
        require(reader.delimiter() == delimiter);
        Row row;
        std::size_t k = 0;
        while (reader.next(row)) {
            require(k < expected.size());
            const Csv_record& r = expected[k++];
            require(row.line == r.line);
            if (r.unclosed) {
                require(row.problem == "unclosed quote");
                continue;
            }
            require(row.problem.empty());
            require(row.size() == r.fields.size());
            for (std::size_t i = 0; i != row.size(); ++i)
                require(row.cell(i) == r.fields[i]);
        }
        require(k == expected.size());
        require(reader.error().empty());
    }

    // Again with only some of the first six columns read after the first
    // record: the others are handed on empty, and records and cells end
    // where they did.
    {
        Chunked_source source(text, read_sizes(data[0]));
        Csv_reader reader = sniff ? Csv_reader::sniffing(source) : Csv_reader(source, delimiter);
        std::vector<bool> read(6);
        for (std::size_t i = 0; i != read.size(); ++i)
            read[i] = (size >> i) % 2 == 1;
        Row row;
        std::size_t k = 0;
        while (reader.next(row)) {
            if (k == 0)
                reader.read_only(read);
            const Csv_record& r = expected.at(k++);
            require(row.line == r.line);
            if (r.unclosed)
                continue;
            require(row.size() == r.fields.size());
            for (std::size_t i = 0; i != row.size(); ++i)
                require(row.cell(i) == (k == 1 || (i < read.size() && read[i]) ? r.fields[i] : ""));
        }
        require(k == expected.size());
    }

    Chunked_source source(text, read_sizes(data[0]));
    Read_options read;
    read.delimiter = sniff ? 0 : delimiter;
    Table_options options = spelled_table_options();
    // By position: platforms' columns are columns_fuzzer's to check.
    options.platform_given = true;
    options.platform = Platform::none;
    Collected collected;
    read_text_as(Format::csv, source, collected, read, options);
    const std::vector<Graded_student>& students = collected.students;
    const std::vector<Roster_problem>& problems = collected.problems;

    std::size_t next_student = 0, next_problem = 0;
    bool header_possible = true;
    std::size_t width = 0;
    auto expect_problem = [&](unsigned long line, const std::string& message) {
        require(next_problem < problems.size());
        require(problems[next_problem].line == line);
        require(problems[next_problem].message == message);
        ++next_problem;
    };
    double x;
    for (const Csv_record& r : expected) {
        if (r.unclosed) {
            expect_problem(r.line, "unclosed quote");
            continue;
        }
        const std::vector<std::string>& f = r.fields;
        auto field = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
        auto score_field = [&f](std::size_t i) {
            return i < f.size() ? trim_blanks(f[i]) : std::string();
        };
        // The cells up to the last that is not blank.
        std::size_t written = f.size();
        while (written != 0 && trim_blanks(f[written - 1]).empty())
            --written;
        if (header_possible) {
            bool empty = true;
            for (const std::string& c : f)
                empty = empty && c.empty();
            if (empty)
                continue;
            header_possible = false;
            width = written; // the table's, whether this row is a header or a record
            bool header = !field(1).empty() && !field(2).empty() &&
                          !table_score(score_field(1), x) && !table_score(score_field(2), x);
            // A named first row with a score after its exams is a record.
            for (std::size_t k = 3; k < f.size() && header && !field(0).empty(); ++k)
                header = !table_score(score_field(k), x);
            if (header)
                continue;
        }
        const std::string name = field(0), mid = score_field(1), fin = score_field(2);
        std::vector<std::string> hw;
        // A row is as wide as the table; empty cells past that are not there.
        for (std::size_t k = 3; k < std::max(width, written); ++k)
            hw.push_back(score_field(k));
        if (lower(trim_blanks(name)) == "points possible")
            continue;
        if (name.empty()) {
            bool any = table_score(mid, x) || table_score(fin, x);
            for (const std::string& h : hw)
                any = any || table_score(h, x);
            if (any)
                expect_problem(r.line, "expected a name");
            continue;
        }
        if (mid.empty() || fin.empty()) {
            expect_problem(r.line, "expected midterm and final scores");
            continue;
        }
        Student_info s{name, 0, 0, {}};
        std::string bad;
        bool is_bad = false;
        if (!table_score(mid, s.midterm)) {
            is_bad = true;
            bad = mid;
        } else if (!table_score(fin, s.final)) {
            is_bad = true;
            bad = fin;
        }
        for (std::size_t k = 0; k != hw.size() && !is_bad; ++k) {
            const std::string& h = hw[k];
            if (table_score(h, x))
                s.homework.push_back(x);
            else if (!(h.empty() || h == "-" || lower(h) == "ex" || lower(h) == "n/a")) {
                is_bad = true;
                bad = h;
            }
        }
        if (is_bad) {
            expect_problem(r.line, "not a score: " + reference_message_text(bad));
        } else if (s.homework.empty()) {
            expect_problem(r.line,
                           reference_message_text(s.name) + ": student has done no homework");
        } else {
            require(next_student < students.size());
            require(students[next_student].name == s.name);
            require(same_bits(students[next_student].grade, grade(s)));
            ++next_student;
        }
    }
    // Records that were there, none of them a student or a problem: said so.
    bool any_record = false;
    for (const Csv_record& r : expected) {
        for (const std::string& f : r.fields)
            any_record = any_record || r.unclosed || !f.empty();
    }
    if (any_record && next_student == 0 && next_problem == 0)
        expect_problem(0, "no students");
    require(next_student == students.size());
    require(next_problem == problems.size());
    return 0;
}
