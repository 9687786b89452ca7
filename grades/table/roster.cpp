// Rows into graded students or problems, and the reading of whole rosters:
// the blank-separated format, and tables through their phases.
#include "roster.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "csv.h"
#include "lines.h"
#include "score.h"
#include "text.h"

namespace {

const char expected_scores[] = "expected midterm and final scores";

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

// A score's cell: blanks a quoted cell keeps inside its quotes are not part
// of the score, as in a workbook's text cell.
std::string_view score_cell(const Row& row, std::size_t column) {
    return trimmed(row.cell(column));
}

// Each homework cell of row, with its column, to f; stops when f returns false.
template <class F> bool each_homework(const Row& row, const Columns& columns, F f) {
    if (columns.homework_to_end) {
        for (std::size_t i = 3; i < row.size(); ++i) {
            if (!f(i, score_cell(row, i)))
                return false;
        }
        return true;
    }
    for (std::size_t i : columns.homework) {
        if (!f(i, score_cell(row, i)))
            return false;
    }
    return true;
}

// Where records go once read: a student is graded under the policy and goes
// to the sink; a problem, or a student who cannot be graded, is reported there.
struct Grader {
    const Policy& policy;
    Roster_sink& sink;

    void hand_on(Line_kind kind, const Student_info& s, unsigned long line,
                 std::string& problem) const {
        if (kind == Line_kind::record && !grade_record(s, policy, sink, problem))
            kind = Line_kind::problem;
        if (kind == Line_kind::problem)
            sink.problem(line, problem);
    }
};

// One table's reading, phase by phase: the header, then the rows before the
// first student (the maxima may still come), then the students. Each row is
// told apart once, by the function of the phase it comes in.
class Table_reading {
  public:
    Table_reading(Row_reader& reader, const Table_options& options, const Grader& grader)
        : reader_(reader), options_(options), grader_(grader) {}

    // Takes the next row that was read as a record.
    void take(const Row& row) {
        switch (phase_) {
        case Phase::header:
            header(row);
            break;
        case Phase::before_students:
            before_students(row);
            break;
        case Phase::students:
            student(row, table_row_kind(row, columns_, s_.name, problem_));
            break;
        case Phase::stopped:
            break;
        }
    }
    // True once the input can give nothing more to grade.
    bool stopped() const {
        return phase_ == Phase::stopped;
    }

  private:
    enum class Phase { header, before_students, students, stopped };

    void header(const Row& row);
    void before_students(const Row& row);
    void student(const Row& row, Line_kind kind);
    void stop_with(unsigned long line, const std::vector<std::string>& problems);
    void drop(unsigned long line);

    Row_reader& reader_;
    const Table_options& options_;
    Grader grader_; // and its sink, where problems go
    Phase phase_ = Phase::header;
    Columns columns_ = Columns::positional();
    std::unique_ptr<Maxima> maxima_; // with percent, once the header is read
    bool points_possible_read_ = false;
    Student_info s_;
    std::string problem_;
};

void Table_reading::header(const Row& row) {
    if (row.empty())
        return;
    phase_ = Phase::before_students;
    if (!options_.columns.given()) {
        if (!is_positional_header(row))
            before_students(row);
        return;
    }
    std::vector<std::string> problems;
    if (!choose_columns(row, options_.columns, columns_, problems))
        return stop_with(row.line, problems);
    if (options_.percent)
        maxima_.reset(new Maxima(row, columns_, options_.maxima));
    // The reader need not make text of the cells no part of a record is read from.
    std::vector<bool> used = columns_.used();
    if (maxima_)
        maxima_->mark_read(used);
    reader_.read_only(used);
}

void Table_reading::before_students(const Row& row) {
    const Line_kind kind = table_row_kind(row, columns_, s_.name, problem_);
    if (kind == Line_kind::maxima && maxima_) {
        if (points_possible_read_)
            grader_.sink.problem(row.line, "a second Points Possible row");
        else if (!maxima_->take_points_possible(row, problem_))
            drop(row.line);
        points_possible_read_ = true;
        return;
    }
    if (kind == Line_kind::blank || kind == Line_kind::maxima)
        return;
    // The first student: every column's maximum is known by now, or never will be.
    if (maxima_ && !maxima_->all_known(problem_))
        return drop(row.line);
    phase_ = Phase::students;
    student(row, kind);
}

void Table_reading::student(const Row& row, Line_kind kind) {
    if (kind == Line_kind::blank || kind == Line_kind::maxima)
        return;
    if (kind == Line_kind::record)
        kind = table_record(row, columns_, s_, problem_, maxima_.get());
    grader_.hand_on(kind, s_, row.line, problem_);
}

// Reports the header's problems at its line; nothing of the input is graded.
void Table_reading::stop_with(unsigned long line, const std::vector<std::string>& problems) {
    for (const std::string& p : problems)
        grader_.sink.problem(line, p);
    phase_ = Phase::stopped;
}

// Drops the input for the problem at line: nothing more of it is read.
void Table_reading::drop(unsigned long line) {
    grader_.sink.input_dropped(line, problem_);
    phase_ = Phase::stopped;
}

} // namespace

Line_kind line_record(const Row& row, Student_info& s, std::string& problem) {
    if (row.size() == 0)
        return Line_kind::blank;
    if (row.size() < 3) {
        problem = expected_scores;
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

Line_kind table_row_kind(const Row& row, const Columns& columns, std::string& name,
                         std::string& problem) {
    read_name(row, columns, name);
    if (equal_ignoring_case(trimmed(name), "Points Possible"))
        return Line_kind::maxima;
    if (!name.empty())
        return Line_kind::record;
    const bool any_score =
        is_score(score_cell(row, columns.midterm)) || is_score(score_cell(row, columns.final)) ||
        !each_homework(row, columns,
                       [](std::size_t, std::string_view cell) { return !is_score(cell); });
    if (!any_score)
        return Line_kind::blank;
    problem = "expected a name";
    return Line_kind::problem;
}

Line_kind table_record(const Row& row, const Columns& columns, Student_info& s,
                       std::string& problem, const Maxima* maxima) {
    const std::string_view midterm = score_cell(row, columns.midterm);
    const std::string_view final = score_cell(row, columns.final);
    if (midterm.empty() || final.empty()) {
        problem = expected_scores;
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

bool grade_record(const Student_info& s, const Policy& policy, Roster_sink& sink,
                  std::string& problem) {
    double g;
    try {
        g = policy_grade(policy, s);
    } catch (const std::domain_error& e) {
        problem = message_text(s.name) + ": " + e.what();
        return false;
    }
    sink.student(s.name, g);
    return true;
}

void read_roster(Source& source, Roster_sink& sink, const Policy& policy) {
    const Grader grader{policy, sink};
    // Counting the lines first costs a read of the file from the page cache,
    // where growing the students a step at a time would touch twice their memory.
    sink.expect(source.count_lines());
    Line_reader reader(source);
    Row row;
    Student_info s;
    std::string problem;
    while (reader.next(row)) {
        if (row.problem != nullptr)
            sink.problem(row.line, row.problem);
        else
            grader.hand_on(line_record(row, s, problem), s, row.line, problem);
    }
    if (!reader.error().empty())
        sink.problem(0, reader.error());
}

void read_table(Row_reader& reader, const Table_options& options, Roster_sink& sink,
                const Policy& policy) {
    Table_reading table(reader, options, Grader{policy, sink});
    Row row;
    while (!table.stopped() && reader.next(row)) {
        if (row.problem != nullptr)
            sink.problem(row.line, row.problem);
        else
            table.take(row);
    }
    if (!table.stopped() && !reader.error().empty())
        sink.problem(0, reader.error());
}

void read_csv_roster(Source& source, const Table_options& options, Roster_sink& sink,
                     const Policy& policy) {
    sink.expect(source.count_lines());
    Csv_reader reader(source, options.delimiter);
    read_table(reader, options, sink, policy);
}
