#include "roster.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "csv.h"
#include "grade.h"
#include "huge_pages.h"
#include "lines.h"
#include "score.h"
#include "text.h"

namespace {

// True when a homework cell says the work does not count: not done yet,
// excused, not assigned.
bool is_uncounted(std::string_view cell) {
    return cell.empty() || cell == "-" || equal_ignoring_case(cell, "EX") ||
           equal_ignoring_case(cell, "N/A");
}

bool is_score(std::string_view cell) {
    double x;
    return read_score_cell(cell, x) != Score_cell::other;
}

std::string not_a_score(std::string_view cell) {
    return "not a score: " + message_text(cell);
}

// The student's name from its columns: by position, the first cell as it is;
// chosen by header, each cell trimmed, the empty ones left out, joined by one space.
void read_name(const Row& row, const Columns& columns, std::string& name) {
    if (columns.homework_to_end) {
        const std::string_view cell = row.cell(columns.name[0]);
        name.assign(cell.data(), cell.size());
        return;
    }
    name.clear();
    for (std::size_t c : columns.name) {
        const std::string_view cell = trimmed(row.cell(c));
        if (cell.empty())
            continue;
        if (!name.empty())
            name += ' ';
        name.append(cell.data(), cell.size());
    }
}

// Each homework cell of row, with its column, to f; stops when f returns false.
template <class F> bool each_homework(const Row& row, const Columns& columns, F f) {
    if (columns.homework_to_end) {
        for (std::size_t i = 3; i < row.size(); ++i) {
            if (!f(i, row.cell(i)))
                return false;
        }
        return true;
    }
    for (std::size_t i : columns.homework) {
        if (!f(i, row.cell(i)))
            return false;
    }
    return true;
}

// What becomes of a record once read: a student is graded, and kept when keep
// lets it; a problem, or a student who cannot be graded, is reported.
void finish_record(Line_kind kind, const Student_info& s, unsigned long line, std::string& problem,
                   std::vector<Graded_student>& students, const Problem_report& report,
                   const Student_filter& keep) {
    if (kind == Line_kind::record && !grade_record(s, students, problem, keep))
        kind = Line_kind::problem;
    if (kind == Line_kind::problem)
        report(line, problem);
}

} // namespace

Line_kind line_record(const Row& row, Student_info& s, std::string& problem) {
    if (row.size() == 0)
        return Line_kind::blank;
    if (row.size() < 3) {
        problem = "expected midterm and final scores";
        return Line_kind::problem;
    }
    s.homework.clear();
    s.homework.reserve(row.size() - 3);
    for (std::size_t i = 1; i != row.size(); ++i) {
        const std::string_view cell = row.cell(i);
        double x;
        if (!parse_score(cell, x)) {
            problem = not_a_score(cell);
            return Line_kind::problem;
        }
        if (i == 1)
            s.midterm = x;
        else if (i == 2)
            s.final = x;
        else
            s.homework.push_back(x);
    }
    const std::string_view name = row.cell(0);
    s.name.assign(name.data(), name.size());
    return Line_kind::record;
}

Line_kind parse_line(std::string_view line, Student_info& s, std::string& problem) {
    // Kept from call to call, so that splitting lines does not allocate.
    static thread_local Row row;
    row.clear();
    split_line(line, row);
    return line_record(row, s, problem);
}

Line_kind table_record(const Row& row, const Columns& columns, Student_info& s,
                       std::string& problem, const Maxima* maxima) {
    read_name(row, columns, s.name);
    if (equal_ignoring_case(trimmed(s.name), "Points Possible"))
        return Line_kind::maxima;
    const std::string_view midterm = row.cell(columns.midterm);
    const std::string_view final = row.cell(columns.final);
    if (s.name.empty()) {
        const bool any_score = is_score(midterm) || is_score(final) ||
                               !each_homework(row, columns, [](std::size_t, std::string_view cell) {
                                   return !is_score(cell);
                               });
        if (!any_score)
            return Line_kind::blank;
        problem = "expected a name";
        return Line_kind::problem;
    }
    if (midterm.empty() || final.empty()) {
        problem = "expected midterm and final scores";
        return Line_kind::problem;
    }
    // A score in points becomes a percentage when there are maxima; one
    // written as a percentage already is one.
    auto score = [&](std::size_t column, std::string_view cell, double& value) {
        const Score_cell kind = read_score_cell(cell, value);
        if (kind == Score_cell::other) {
            problem = not_a_score(cell);
            return false;
        }
        return kind == Score_cell::percent || maxima == nullptr ||
               maxima->to_percent(row, column, value, problem);
    };
    if (!score(columns.midterm, midterm, s.midterm) || !score(columns.final, final, s.final))
        return Line_kind::problem;
    s.homework.clear();
    s.homework.reserve(columns.homework_to_end ? row.size() - std::min<std::size_t>(row.size(), 3)
                                               : columns.homework.size());
    const bool ok = each_homework(row, columns, [&](std::size_t column, std::string_view cell) {
        if (is_uncounted(cell))
            return true;
        double x;
        if (!score(column, cell, x))
            return false;
        s.homework.push_back(x);
        return true;
    });
    return ok ? Line_kind::record : Line_kind::problem;
}

bool grade_record(const Student_info& s, std::vector<Graded_student>& students,
                  std::string& problem, const Student_filter& keep) {
    double g;
    try {
        g = grade(s.midterm, s.final, s.homework);
    } catch (const std::domain_error& e) {
        problem = message_text(s.name) + ": " + e.what();
        return false;
    }
    if (!keep || keep(g))
        students.push_back(Graded_student{s.name, g});
    return true;
}

void read_roster(Source& source, std::vector<Graded_student>& students,
                 const Problem_report& report, const Student_filter& keep) {
    // Counting the lines first costs a read of the file from the page cache,
    // where growing students a step at a time would touch twice its memory.
    reserve_large(students, students.size() + source.count_lines());
    Line_reader reader(source);
    Row row;
    Student_info s;
    std::string problem;
    while (reader.next(row)) {
        if (row.problem != nullptr) {
            report(row.line, row.problem);
            continue;
        }
        finish_record(line_record(row, s, problem), s, row.line, problem, students, report, keep);
    }
    if (!reader.error().empty())
        report(0, reader.error());
}

void read_table(Row_reader& reader, const Table_options& options,
                std::vector<Graded_student>& students, const Problem_report& report,
                const Student_filter& keep) {
    Columns columns = Columns::positional();
    bool header_read = false;
    std::unique_ptr<Maxima> maxima; // with percent, once the header is read
    bool student_seen = false;      // a row neither the header nor skipped in silence
    Row row;
    Student_info s;
    std::string problem;
    while (reader.next(row)) {
        if (row.problem != nullptr) {
            report(row.line, row.problem);
            continue;
        }
        if (!header_read) {
            if (row.empty())
                continue;
            header_read = true;
            if (options.columns.given()) {
                std::vector<std::string> problems;
                if (!choose_columns(row, options.columns, columns, problems)) {
                    for (const std::string& p : problems)
                        report(row.line, p);
                    return;
                }
                if (options.percent)
                    maxima.reset(new Maxima(row, columns, options.maxima));
                continue;
            }
            if (is_positional_header(row))
                continue;
        }
        // Until the first student, the maxima may not all be known: such a
        // row is first only told apart from the rows skipped in silence.
        Line_kind kind =
            table_record(row, columns, s, problem, student_seen ? maxima.get() : nullptr);
        if (kind == Line_kind::maxima && maxima && !student_seen) {
            if (!maxima->take_points_possible(row, problem)) {
                report(row.line, problem);
                return;
            }
            continue;
        }
        if (kind == Line_kind::blank || kind == Line_kind::maxima)
            continue;
        if (maxima && !student_seen) {
            // Every column's maximum is known by now, or never will be.
            const std::vector<std::string> missing = maxima->missing();
            for (const std::string& p : missing)
                report(row.line, p);
            if (!missing.empty())
                return;
            kind = table_record(row, columns, s, problem, maxima.get());
        }
        student_seen = true;
        finish_record(kind, s, row.line, problem, students, report, keep);
    }
    if (!reader.error().empty())
        report(0, reader.error());
}

void read_csv_roster(Source& source, const Table_options& options,
                     std::vector<Graded_student>& students, const Problem_report& report,
                     const Student_filter& keep) {
    reserve_large(students, students.size() + source.count_lines());
    Csv_reader reader(source, options.delimiter);
    read_table(reader, options, students, report, keep);
}

std::vector<const Graded_student*> sorted_by_name(const std::vector<Graded_student>& students) {
    // Sorting the records themselves moves each name some twenty times for a
    // million students. Instead, keys of the name's first eight bytes and a
    // pointer are sorted by those bytes, two at a time from the last (a
    // stable radix sort: four passes, however many students), and only runs
    // of keys whose first eight bytes are equal compare whole names.
    struct Key {
        std::uint64_t prefix; // the first eight bytes, big-endian, zero-padded
        const Graded_student* student;
    };
    std::vector<Key> keys, sorted;
    reserve_large(keys, students.size());
    for (const Graded_student& s : students) {
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i != 8; ++i)
            prefix = prefix << 8 | (i < s.name.size() ? static_cast<unsigned char>(s.name[i]) : 0);
        keys.push_back(Key{prefix, &s});
    }
    reserve_large(sorted, keys.size());
    sorted.resize(keys.size());
    std::vector<std::size_t> start(std::size_t(1) << 16);
    for (unsigned shift = 0; shift != 64; shift += 16) {
        std::fill(start.begin(), start.end(), 0);
        for (const Key& k : keys)
            ++start[(k.prefix >> shift) & 0xffff];
        if (std::find(start.begin(), start.end(), keys.size()) != start.end())
            continue; // every key has the same two bytes here: nothing moves
        std::size_t at = 0;
        for (std::size_t& s : start) {
            const std::size_t count = s;
            s = at;
            at += count;
        }
        for (const Key& k : keys)
            sorted[start[(k.prefix >> shift) & 0xffff]++] = k;
        keys.swap(sorted);
    }
    for (auto run = keys.begin(); run != keys.end();) {
        const auto run_end =
            std::find_if(run, keys.end(), [run](const Key& k) { return k.prefix != run->prefix; });
        if (run_end - run > 1)
            std::stable_sort(run, run_end, [](const Key& x, const Key& y) {
                return x.student->name < y.student->name;
            });
        run = run_end;
    }

    std::vector<const Graded_student*> order;
    reserve_large(order, keys.size());
    for (const Key& k : keys)
        order.push_back(k.student);
    return order;
}
