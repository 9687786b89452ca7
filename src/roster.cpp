#include "roster.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <stdexcept>
#include <system_error>

#include "grade.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits at p and returns how many there were.
std::size_t skip_digits(const char*& p, const char* end) {
    const char* start = p;
    while (p != end && is_digit(*p))
        ++p;
    return p - start;
}

// True when [p, end) is a decimal number as a score's grammar has it.
bool is_decimal(const char* p, const char* end) {
    if (p != end && (*p == '+' || *p == '-'))
        ++p;
    std::size_t digits = skip_digits(p, end);
    if (p != end && *p == '.') {
        ++p;
        digits += skip_digits(p, end);
    }
    if (digits == 0)
        return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (skip_digits(p, end) == 0)
            return false;
    }
    return p == end;
}

// Reads up to size bytes into buf; returns how many. Sets reason, once, when
// the source failed rather than ended.
std::size_t read_block(std::istream& in, char* buf, std::size_t size, std::string& reason) {
    errno = 0;
    in.read(buf, static_cast<std::streamsize>(size));
    const std::size_t count = static_cast<std::size_t>(in.gcount());
    if (in.bad() && reason.empty())
        reason = errno != 0 ? std::strerror(errno) : "read error";
    return count;
}

// The size of the blocks a roster is read in; the buffer grows beyond it
// only for a line that does not fit.
const std::size_t block_size = std::size_t(64) << 10;

// The number of line ends from in's position on, with in put back where it
// was; 0 when in cannot seek (a pipe) or cannot be read.
std::size_t count_lines(std::istream& in, std::vector<char>& buf) {
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1))
        return 0;
    std::size_t lines = 0;
    std::string reason;
    while (std::size_t count = read_block(in, buf.data(), buf.size(), reason))
        lines += std::count(buf.data(), buf.data() + count, '\n');
    // Whatever stopped the count, the reading proper meets it again and reports it.
    in.clear();
    if (!in.seekg(start))
        return 0;
    return lines;
}

// True when c separates the fields of a line.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// True when c is a blank around a CSV field: not part of an unquoted one.
bool is_csv_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

bool parse_score(std::string_view field, double& value) {
    const char* first = field.data();
    const char* end = first + field.size();
    if (!is_decimal(first, end))
        return false;

    // from_chars is exact and fast, but takes no leading '+' and calls an
    // underflow out of range, where the stream gives 0 or a subnormal.
    const char* number = *first == '+' ? first + 1 : first;
    std::from_chars_result result = std::from_chars(number, end, value);
    if (result.ec == std::errc() && result.ptr == end)
        return true;

    // strtod tells an overflow (infinity: not a score) from an underflow.
    const std::string text(field);
    const double v = std::strtod(text.c_str(), nullptr);
    if (std::isinf(v))
        return false;
    value = v;
    return true;
}

bool parse_fields(const std::vector<std::string_view>& fields, Student_info& s,
                  std::string& problem) {
    if (fields.size() < 3) {
        problem = "expected midterm and final scores";
        return false;
    }
    s.homework.clear();
    for (std::size_t i = 1; i != fields.size(); ++i) {
        double x;
        if (!parse_score(fields[i], x)) {
            problem = "not a score: " + printable(fields[i]);
            return false;
        }
        if (i == 1)
            s.midterm = x;
        else if (i == 2)
            s.final = x;
        else
            s.homework.push_back(x);
    }
    s.name.assign(fields[0].data(), fields[0].size());
    return true;
}

Line_kind parse_line(std::string_view line, Student_info& s, std::string& problem) {
    // Kept from call to call, so that reading a roster splits its lines without
    // allocating.
    static thread_local std::vector<std::string_view> fields;
    fields.clear();
    const char* p = line.data();
    const char* end = p + line.size();
    for (;;) {
        while (p != end && is_blank(*p))
            ++p;
        if (p == end)
            break;
        const char* start = p;
        while (p != end && !is_blank(*p))
            ++p;
        fields.emplace_back(start, p - start);
    }
    if (fields.empty())
        return Line_kind::blank;
    return parse_fields(fields, s, problem) ? Line_kind::record : Line_kind::problem;
}

bool grade_record(const Student_info& s, std::vector<Graded_student>& students,
                  std::string& problem) {
    double g;
    try {
        g = grade(s.midterm, s.final, s.homework);
    } catch (const std::domain_error& e) {
        problem = printable(s.name) + ": " + e.what();
        return false;
    }
    students.push_back(Graded_student{s.name, g});
    return true;
}

std::vector<Roster_problem> read_roster(std::istream& in, std::vector<Graded_student>& students) {
    std::vector<Roster_problem> problems;
    Student_info s;
    std::string problem;
    unsigned long line_number = 0;

    // Grades one whole line, or names it in a problem.
    auto take_line = [&](std::string_view line) {
        ++line_number;
        Line_kind kind = parse_line(line, s, problem);
        if (kind == Line_kind::record && !grade_record(s, students, problem))
            kind = Line_kind::problem;
        if (kind == Line_kind::problem)
            problems.push_back(Roster_problem{line_number, problem});
    };
    auto too_long = [&] {
        ++line_number;
        problems.push_back(Roster_problem{line_number, "line longer than 16 MiB"});
    };

    // The unread part of the input is buf[begin, end): whole lines, then the
    // start of a line whose end has not been read yet. A line that outgrows
    // max_line_size is dropped as it is read (skipping), never stored whole.
    std::vector<char> buf(block_size);
    // Counting the lines first costs a read of the file from the page cache,
    // where growing students a step at a time would touch twice its memory.
    students.reserve(students.size() + count_lines(in, buf));
    std::size_t begin = 0, end = 0;
    bool skipping = false;
    std::string reason;
    for (;;) {
        const std::size_t count = read_block(in, buf.data() + end, buf.size() - end, reason);
        const bool at_end = count == 0;
        end += count;

        const char* data = buf.data();
        while (const void* found = std::memchr(data + begin, '\n', end - begin)) {
            const std::size_t line_end = static_cast<const char*>(found) - data;
            if (skipping || line_end - begin > max_line_size)
                too_long();
            else
                take_line(std::string_view(data + begin, line_end - begin));
            skipping = false;
            begin = line_end + 1;
        }

        // What is left is the start of a line; it may already be too long.
        skipping = skipping || end - begin > max_line_size;
        if (at_end) {
            // The last line of an input need not end with a line break; a
            // source that failed cuts its line short, so that one is not graded.
            if (!reason.empty()) {
                problems.push_back(Roster_problem{0, reason});
            } else if (skipping) {
                too_long();
            } else if (begin != end) {
                take_line(std::string_view(data + begin, end - begin));
            }
            return problems;
        }

        // Keep the start of the unfinished line, at the front of the buffer.
        if (skipping) {
            begin = end = 0;
            continue;
        }
        std::copy(buf.begin() + begin, buf.begin() + end, buf.begin());
        end -= begin;
        begin = 0;
        if (end == buf.size())
            buf.resize(std::min(2 * buf.size(), max_line_size + block_size));
    }
}

std::vector<Roster_problem> read_csv_roster(std::istream& in,
                                            std::vector<Graded_student>& students) {
    std::vector<Roster_problem> problems;
    Student_info s;
    std::string problem;

    // The record being read: fields[0, field_count) in use, the rest kept for
    // their capacity. keep is the size of the last field without the blanks
    // that may still end it (blanks around an unquoted field are not part of it).
    std::vector<std::string> fields(1);
    std::size_t field_count = 1;
    std::size_t keep = 0;
    std::size_t record_size = 0;
    bool too_long = false;
    unsigned long line_number = 1, record_line = 1;
    bool header_possible = true;         // until the first record that is not empty
    std::vector<std::string_view> cells; // the fields that are graded
    enum State { field_start, unquoted, quoted, quote_in_quoted, after_quoted };
    State state = field_start;

    // Adds c to the field; kept says it stays even at the field's end.
    auto append = [&](char c, bool kept) {
        std::string& field = fields[field_count - 1];
        if (!too_long)
            field += c;
        if (kept)
            keep = field.size();
    };
    auto end_field = [&] {
        std::string& field = fields[field_count - 1];
        if (!too_long)
            field.resize(keep);
    };
    auto next_field = [&] {
        end_field();
        if (field_count == fields.size())
            fields.emplace_back();
        fields[field_count++].clear();
        keep = 0;
        state = field_start;
    };
    auto take_record = [&] {
        if (too_long) {
            problems.push_back(Roster_problem{record_line, "record longer than 16 MiB"});
            return;
        }
        bool empty = true;
        for (std::size_t i = 0; i != field_count; ++i)
            empty = empty && fields[i].empty();
        if (empty)
            return;
        if (header_possible) {
            header_possible = false;
            double x;
            if (!(field_count > 1 && parse_score(fields[1], x)) &&
                !(field_count > 2 && parse_score(fields[2], x)))
                return;
        }
        // Empty homework cells are skipped: a missing homework is not a zero.
        cells.clear();
        for (std::size_t i = 0; i != field_count; ++i) {
            if (i < 3 || !fields[i].empty())
                cells.emplace_back(fields[i]);
        }
        bool ok;
        if (fields[0].empty()) {
            problem = "expected a name";
            ok = false;
        } else if (field_count < 3 || fields[1].empty() || fields[2].empty()) {
            problem = "expected midterm and final scores";
            ok = false;
        } else {
            ok = parse_fields(cells, s, problem) && grade_record(s, students, problem);
        }
        if (!ok)
            problems.push_back(Roster_problem{record_line, problem});
    };
    auto end_record = [&] {
        end_field();
        take_record();
        for (std::size_t i = 0; i != field_count; ++i)
            fields[i].clear();
        field_count = 1;
        keep = 0;
        record_size = 0;
        too_long = false;
        state = field_start;
        record_line = line_number;
    };

    std::vector<char> buf(block_size);
    std::string reason;
    bool first_block = true;
    while (std::size_t count = read_block(in, buf.data(), buf.size(), reason)) {
        std::size_t i = 0;
        // Spreadsheets start their UTF-8 exports with a byte order mark.
        if (first_block && count >= 3 && std::memcmp(buf.data(), "\xef\xbb\xbf", 3) == 0)
            i = 3;
        first_block = false;
        for (; i != count; ++i) {
            const char c = buf[i];
            if (++record_size > max_line_size && !too_long) {
                too_long = true;
                for (std::string& field : fields)
                    std::string().swap(field); // give the memory back now
            }
            if (c == '\n')
                ++line_number;
            switch (state) {
            case field_start:
                if (c == '"')
                    state = quoted;
                else if (c == ',')
                    next_field();
                else if (c == '\n')
                    end_record();
                else if (!is_csv_blank(c)) {
                    append(c, true);
                    state = unquoted;
                }
                break;
            case unquoted:
                if (c == ',')
                    next_field();
                else if (c == '\n')
                    end_record();
                else
                    append(c, !is_csv_blank(c));
                break;
            case quoted:
                if (c == '"') {
                    state = quote_in_quoted;
                } else {
                    append(c, true);
                }
                break;
            case quote_in_quoted:
            case after_quoted:
                if (state == quote_in_quoted && c == '"') { // a doubled quote
                    append(c, true);
                    state = quoted;
                } else if (c == ',') {
                    next_field();
                } else if (c == '\n') {
                    end_record();
                } else if (is_csv_blank(c)) {
                    state = after_quoted;
                } else {
                    // Text after a closing quote is kept, as spreadsheets read it.
                    append(c, true);
                    state = unquoted;
                }
                break;
            }
        }
    }

    // As with lines, a record that a failing source cut short is not graded.
    if (!reason.empty())
        problems.push_back(Roster_problem{0, reason});
    else if (state == quoted && !too_long)
        problems.push_back(Roster_problem{record_line, "unclosed quote"});
    else if (record_size != 0)
        end_record();
    return problems;
}

std::vector<const Graded_student*> sorted_by_name(const std::vector<Graded_student>& students) {
    // Sorting the records themselves moves each name some twenty times for a
    // million students; a key of the name's first bytes and a pointer moves
    // cheaply and settles almost every comparison without reaching the name.
    struct Key {
        std::uint64_t prefix; // the first eight bytes, big-endian, zero-padded
        const Graded_student* student;
    };
    std::vector<Key> keys;
    keys.reserve(students.size());
    for (const Graded_student& s : students) {
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i != 8; ++i)
            prefix = prefix << 8 | (i < s.name.size() ? static_cast<unsigned char>(s.name[i]) : 0);
        keys.push_back(Key{prefix, &s});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        return x.student->name < y.student->name;
    });

    std::vector<const Graded_student*> order;
    order.reserve(keys.size());
    for (const Key& k : keys)
        order.push_back(k.student);
    return order;
}

std::string printable(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) {
            result += "\\x";
            result += hex[b >> 4];
            result += hex[b & 0xf];
        } else {
            result += c;
        }
    }
    return result;
}
