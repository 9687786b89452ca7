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

// True when a score cell holds nothing: empty, or "-".
bool is_missing(std::string_view cell) {
    return cell.empty() || cell == "-";
}

// True when a homework cell is marked as work that does not count: excused,
// not assigned, or not graded yet on the platform.
bool is_marked(std::string_view cell, Platform platform) {
    return equal_ignoring_case(cell, "EX") || equal_ignoring_case(cell, "N/A") ||
           is_platform_ungraded(platform, cell);
}

bool is_score(std::string_view cell, bool decimal_comma) {
    double x;
    bool comma = false;
    return read_score_cell(cell, x, decimal_comma, comma) != Score_cell::other;
}

std::string not_a_score(std::string_view cell) {
    return "not a score: " + message_text(cell);
}

// False, for a cell that is no score (problem then says so) or one whose
// maximum refused it (problem says why already).
bool refused(std::string_view cell, Score_cell kind, std::string& problem) {
    if (kind == Score_cell::other)
        problem = not_a_score(cell);
    return false;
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
        const std::size_t end = std::max(columns.width, cells_written(row));
        for (std::size_t i = 3; i < end; ++i) {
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

    void hand_on(Line_kind kind, const Student_info& s, unsigned long line, std::string& problem,
                 const Record_notes* notes = nullptr) const {
        if (kind == Line_kind::record && !grade_record(s, policy, sink, problem))
            kind = Line_kind::problem;
        if (kind == Line_kind::problem)
            sink.problem(line, problem);
        else if (kind == Line_kind::record && notes != nullptr && notes->not_counted != 0)
            sink.not_counted(notes->not_counted, notes->empty);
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
        any_record_ = any_record_ || !row.empty();
        switch (phase_) {
        case Phase::header:
            header(row);
            break;
        case Phase::before_students:
            before_students(row);
            break;
        case Phase::students:
            student(row, table_row_kind(row, columns_, s_.name, problem_, options_.decimal_comma));
            break;
        case Phase::stopped:
            break;
        }
    }
    // True once the input can give nothing more to grade.
    bool stopped() const {
        return phase_ == Phase::stopped;
    }
    // A problem of the input's, at line (0: of the input as a whole).
    void problem(unsigned long line, std::string_view message) {
        ++yielded_;
        grader_.sink.problem(line, message);
    }
    // At the input's end, or once stopped: the listing of the columns, when
    // the options ask for one and it is not given yet; else, when records
    // were there but none gave a student or a problem, says so, as a header
    // alone or rows that are all skipped would say nothing at all.
    void finish() {
        if (options_.show_columns && !listed_)
            list_columns(nullptr);
        else if (!options_.show_columns && any_record_ && yielded_ == 0)
            grader_.sink.problem(0, "no students");
    }

  private:
    enum class Phase { header, before_students, students, stopped };

    void header(const Row& row);
    bool choose(const Row& row, Platform platform);
    void offer(const Row& row, Platform platform, bool choice_failed);
    void before_students(const Row& row);
    void student(const Row& row, Line_kind kind);
    void stop_with(unsigned long line, const std::vector<std::string>& problems);
    void drop(unsigned long line);
    void list(const char* role, const Row& header, std::size_t column);
    void list_columns(const Row* first);

    Row_reader& reader_;
    const Table_options& options_;
    Grader grader_; // and its sink, where problems go
    Phase phase_ = Phase::header;
    Columns columns_ = Columns::positional();
    std::unique_ptr<Maxima> maxima_; // with percent, once the header is read
    bool points_possible_read_ = false;
    Student_info s_;
    Record_notes notes_;
    bool decimal_comma_told_ = false;
    std::string problem_;
    bool any_record_ = false;                // a row that is not blank was read
    std::size_t yielded_ = 0;                // students and problems handed on
    Column_listing listing_;                 // with show_columns
    std::vector<std::size_t> listed_scores_; // their columns, for their maxima
    bool listed_ = false;
};

void Table_reading::header(const Row& row) {
    if (row.empty())
        return;
    phase_ = Phase::before_students;
    const Column_patterns& patterns = options_.columns;
    const std::vector<std::string_view> cells = header_cells(row);
    if (!options_.platform_given && is_gradescope_assignment_export(cells))
        return stop_with(row.line, {"a Gradescope assignment export (one assignment's "
                                    "questions): grade from the course's gradebook export"});
    const Platform platform =
        options_.platform_given ? options_.platform : recognise_platform(cells);
    listing_.platform = platform_name(platform);
    if (options_.show_columns && !patterns.scores_given()) {
        if (platform == Platform::none && !patterns.given()) {
            for (const char* role : {"name", "midterm", "final"})
                listing_.columns.push_back(
                    {role, "column " + std::to_string(listing_.columns.size() + 1), ""});
            listing_.columns.push_back({"homework", "column 4 on", ""});
            return list_columns(nullptr);
        }
        return offer(row, platform, false);
    }
    if (!patterns.given()) {
        if (platform != Platform::none)
            return stop_with(row.line, {std::string("a ") + platform_name(platform) +
                                        " export needs --midterm, --final and --homework "
                                        "(--platform none reads it by position)"});
        columns_.width = cells_written(row);
        if (!is_positional_header(row, options_.decimal_comma))
            before_students(row);
        return;
    }
    if (platform == Platform::none && patterns.name.empty())
        return stop_with(row.line, {"no platform recognised: name the name columns with --name"});
    if (!choose(row, platform))
        return;
    // The reader need not make text of the cells no part of a record is read from.
    std::vector<bool> used = columns_.used();
    if (maxima_)
        maxima_->mark_read(used);
    reader_.read_only(used);
}

// Chooses the columns the options ask for; false, with the header's problems
// reported and the input stopped, when they cannot be.
bool Table_reading::choose(const Row& row, Platform platform) {
    std::vector<std::string> problems;
    if (!choose_columns(row, options_.columns, platform, columns_, problems)) {
        if (options_.show_columns)
            offer(row, platform, true);
        stop_with(row.line, problems);
        return false;
    }
    if (options_.percent_under(platform))
        maxima_.reset(new Maxima(row, columns_, options_.maxima));
    if (options_.show_columns) {
        for (std::size_t c : columns_.name)
            list("name", row, c);
        list("midterm", row, columns_.midterm);
        list("final", row, columns_.final);
        for (std::size_t c : columns_.homework)
            list("homework", row, c);
    }
    return true;
}

// Lists the columns the header offers, for options not given yet; unless a
// choice of columns failed (and said its problems itself), with the header's
// problems and, with percentages, where the maxima will come from.
void Table_reading::offer(const Row& row, Platform platform, bool choice_failed) {
    Columns offered;
    std::vector<std::string> problems;
    offered_columns(row, options_.columns, platform, offered, problems);
    // The header's problems (name columns it lacks), as grading would say them.
    for (std::size_t i = 0; !choice_failed && i != problems.size(); ++i)
        problem(row.line, problems[i]);
    for (std::size_t c : offered.name)
        list("name", row, c);
    for (std::size_t c : offered.homework)
        list("score", row, c);
    if (options_.percent_under(platform) && !choice_failed)
        maxima_.reset(new Maxima(row, offered.homework, offered.titles, options_.maxima));
}

void Table_reading::list(const char* role, const Row& header, std::size_t column) {
    listing_.columns.push_back({role, printable(header.cell(column)), ""});
    listed_scores_.push_back(column);
}

// Hands the listing on, the maxima of its scores taken from first, the first
// student's row, when there is one; nothing more of the input is read.
void Table_reading::list_columns(const Row* first) {
    for (std::size_t i = 0; i != listing_.columns.size(); ++i) {
        Listed_column& c = listing_.columns[i];
        if (maxima_ && std::string(c.role) != "name")
            c.maximum = maxima_->describe(listed_scores_[i], first);
    }
    grader_.sink.columns_listed(listing_);
    listed_ = true;
    phase_ = Phase::stopped;
}

void Table_reading::before_students(const Row& row) {
    const Line_kind kind = table_row_kind(row, columns_, s_.name, problem_, options_.decimal_comma);
    if (kind == Line_kind::maxima && maxima_) {
        if (points_possible_read_)
            problem(row.line, "a second Points Possible row");
        else if (!maxima_->take_points_possible(row, problem_))
            drop(row.line);
        points_possible_read_ = true;
        return;
    }
    if (kind == Line_kind::blank || kind == Line_kind::maxima)
        return;
    if (options_.show_columns)
        return list_columns(&row);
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
        kind = table_record(row, columns_,
                            Record_rules{maxima_.get(), options_.missing, options_.decimal_comma},
                            s_, notes_, problem_);
    if (notes_.decimal_comma && !decimal_comma_told_) {
        grader_.sink.decimal_comma_read();
        decimal_comma_told_ = true;
    }
    ++yielded_; // a record is graded or a problem, either way handed on
    grader_.hand_on(kind, s_, row.line, problem_, &notes_);
}

// Reports the header's problems at its line; nothing of the input is graded.
void Table_reading::stop_with(unsigned long line, const std::vector<std::string>& problems) {
    for (const std::string& p : problems)
        problem(line, p);
    phase_ = Phase::stopped;
}

// Drops the input for the problem at line: nothing more of it is read.
void Table_reading::drop(unsigned long line) {
    ++yielded_;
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
                         std::string& problem, bool decimal_comma) {
    read_name(row, columns, name);
    if (equal_ignoring_case(trimmed(name), "Points Possible"))
        return Line_kind::maxima;
    if (is_platform_non_student(columns.platform, name))
        return Line_kind::blank;
    if (!name.empty())
        return Line_kind::record;
    auto score = [decimal_comma](std::string_view cell) { return is_score(cell, decimal_comma); };
    const bool any_score =
        score(score_cell(row, columns.midterm)) || score(score_cell(row, columns.final)) ||
        !each_homework(row, columns,
                       [&](std::size_t, std::string_view cell) { return !score(cell); });
    if (!any_score)
        return Line_kind::blank;
    problem = "expected a name";
    return Line_kind::problem;
}

Line_kind table_record(const Row& row, const Columns& columns, const Record_rules& rules,
                       Student_info& s, Record_notes& notes, std::string& problem) {
    notes = Record_notes();
    const bool zero = rules.missing == Missing::zero;
    const std::string_view midterm = score_cell(row, columns.midterm);
    const std::string_view final = score_cell(row, columns.final);
    if (!zero && (midterm.empty() || final.empty())) {
        problem = expected_scores;
        return Line_kind::problem;
    }
    // A score in points becomes a percentage when there are maxima; one
    // written as a percentage already is one.
    auto to_score = [&](std::size_t column, Score_cell kind, double& value) {
        return kind == Score_cell::percent || rules.maxima == nullptr ||
               rules.maxima->to_percent(row, column, value, problem);
    };
    // Under zero, a missing midterm or final is 0.
    auto exam = [&](std::size_t column, std::string_view cell, double& value) {
        if (zero && is_missing(cell)) {
            value = 0;
            return true;
        }
        const Score_cell kind =
            read_score_cell(cell, value, rules.decimal_comma, notes.decimal_comma);
        return kind != Score_cell::other ? to_score(column, kind, value)
                                         : refused(cell, kind, problem);
    };
    if (!exam(columns.midterm, midterm, s.midterm) || !exam(columns.final, final, s.final))
        return Line_kind::problem;
    s.homework.clear();
    const std::size_t width = std::max(row.size(), columns.width);
    s.homework.reserve(columns.homework_to_end ? width - std::min<std::size_t>(width, 3)
                                               : columns.homework.size());
    const bool ok = each_homework(row, columns, [&](std::size_t column, std::string_view cell) {
        double x = 0;
        if (is_missing(cell)) {
            if (!zero) {
                ++notes.not_counted;
                ++notes.empty;
                return true;
            }
        } else {
            // A score is the common case: the marks are looked for only in
            // what is not one.
            const Score_cell kind =
                read_score_cell(cell, x, rules.decimal_comma, notes.decimal_comma);
            const bool marked = kind == Score_cell::other && is_marked(cell, columns.platform);
            notes.not_counted += marked ? 1 : 0;
            if (marked)
                return true;
            if (kind == Score_cell::other || !to_score(column, kind, x))
                return refused(cell, kind, problem);
        }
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

bool looks_like_a_table(std::string_view line) {
    for (char delimiter : {',', ';', '\t'}) {
        if (std::count(line.begin(), line.end(), delimiter) >= 2)
            return true;
    }
    return false;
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
    bool first = true; // no line that is not blank read yet
    while (reader.next(row)) {
        if (row.problem != nullptr) {
            sink.problem(row.line, row.problem);
            first = false;
            continue;
        }
        const Line_kind kind = line_record(row, s, problem);
        // A table's header read as a roster would be one problem a line.
        if (first && kind == Line_kind::problem && looks_like_a_table(reader.last_line())) {
            sink.problem(row.line, "this looks like a CSV table: give --csv");
            return;
        }
        first = first && kind == Line_kind::blank;
        grader.hand_on(kind, s, row.line, problem);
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
            table.problem(row.line, row.problem);
        else
            table.take(row);
    }
    if (!table.stopped() && !reader.error().empty())
        table.problem(0, reader.error());
    table.finish();
}

void read_csv_roster(Source& source, const Table_options& options, Roster_sink& sink,
                     const Policy& policy) {
    sink.expect(source.count_lines());
    Csv_reader reader = options.delimiter_given ? Csv_reader(source, options.delimiter)
                                                : Csv_reader::sniffing(source);
    sink.delimiter_found(reader.delimiter());
    Table_options table = options;
    table.delimiter = reader.delimiter();
    table.decimal_comma = options.decimal_comma || reader.delimiter() != ',';
    read_table(reader, table, sink, policy);
}
