// A table's reading, phase by phase: the header, the rows before the first
// student, then the students.
#include "table_reading.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "column_listing.h"
#include "grading.h"
#include "record.h"
#include "text.h"

namespace {

// One table's reading, phase by phase: the header, then the rows before the
// first student (the maxima may still come), then the students. Each row is
// told apart once, by the function of the phase it comes in.
class Table_reading {
  public:
    Table_reading(Row_reader& reader, const Table_options& options, const Grader& grader)
        : reader_(reader), options_(options), grader_(grader) {
        rules_.missing = options.missing;
        rules_.decimal_comma = options.decimal_comma;
    }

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
    // True once a row has been read as a student.
    bool students_reached() const {
        return phase_ == Phase::students;
    }
    // The columns a record is read from, once the header has told them;
    // empty before.
    const std::vector<bool>& columns_read() const {
        return used_;
    }
    // A problem of the input's, at line (0: of the input as a whole).
    void problem(unsigned long line, std::string_view message) {
        ++yielded_;
        grader_.sink().problem(line, message);
    }
    // At the input's end, or once stopped: the listing of the columns, when
    // the options ask for one and it is not given yet; else, when records
    // were there but none gave a student or a problem, says so, as a header
    // alone or rows that are all skipped would say nothing at all.
    void finish(bool whole_input = true) {
        if (!excused_by_entry_.empty()) {
            std::vector<bool> columns_found;
            for (const std::vector<bool>& named : excused_by_entry_)
                columns_found.push_back(std::find(named.begin(), named.end(), true) != named.end());
            grader_.sink().excuses_read(excuses_found_, columns_found);
        }
        if (options_.show_columns && !listed_)
            list_columns(nullptr);
        else if (whole_input && !options_.show_columns && any_record_ && yielded_ == 0)
            grader_.sink().problem(0, "no students");
    }

  private:
    enum class Phase { header, before_students, students, stopped };

    void header(const Row& row);
    bool choose(const Row& row, Platform platform);
    void offer(const Row& row, Platform platform, bool choice_failed);
    void before_students(const Row& row);
    void student(const Row& row, Line_kind kind);
    void course_student(const Row& row, Line_kind kind);
    void stop_with(unsigned long line, const std::vector<std::string>& problems);
    void drop(unsigned long line);
    void list_columns(const Row* first);

    Row_reader& reader_;
    const Table_options& options_;
    Grader grader_; // and its sink, where problems go
    Phase phase_ = Phase::header;
    Columns columns_ = Columns::positional();
    std::unique_ptr<Maxima> maxima_; // with percent, once the header is read
    Record_rules rules_;
    bool points_possible_read_ = false;
    Student_info s_;
    Category_scores scores_; // under a course's categories
    // The columns each excused entry names, and the entries whose student was found.
    std::vector<std::vector<bool>> excused_by_entry_;
    std::vector<bool> excuses_found_;
    Record_notes notes_;
    bool decimal_comma_told_ = false;
    std::string problem_;
    bool any_record_ = false;              // a row that is not blank was read
    std::size_t yielded_ = 0;              // students and problems handed on
    std::vector<bool> used_;               // the columns read
    Column_lister lister_{Platform::none}; // with show_columns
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
    lister_ = Column_lister(platform);
    std::vector<std::string> identity_headers;
    for (std::size_t c : platform_identity(platform, cells))
        identity_headers.emplace_back(c != std::string::npos ? cells[c] : std::string_view());
    grader_.sink().platform_read(platform, identity_headers);
    const bool categories = !options_.categories.empty();
    if (options_.show_columns && !patterns.scores_given() && !categories) {
        if (platform == Platform::none && !patterns.given()) {
            lister_.add_positional();
            return list_columns(nullptr);
        }
        return offer(row, platform, false);
    }
    if (!patterns.given() && !categories) {
        if (platform != Platform::none)
            return stop_with(row.line,
                             {std::string("a ") + platform_name(platform) + " export needs " +
                              options_.names.midterm + ", " + options_.names.final + " and " +
                              options_.names.homework + " (" + options_.names.platform +
                              " none reads it by position)"});
        columns_.width = cells_written(row);
        if (!is_positional_header(row, options_.decimal_comma))
            before_students(row);
        return;
    }
    if (platform == Platform::none && patterns.name.empty())
        return stop_with(row.line, {"no platform recognised: name the name columns with " +
                                    options_.names.name});
    if (!choose(row, platform))
        return;
    // The reader need not make text of the cells no part of a record is read from.
    used_ = columns_.used();
    if (maxima_)
        maxima_->mark_read(used_);
    reader_.read_only(used_);
}

// Chooses the columns the options ask for; false, with the header's problems
// reported and the input stopped, when they cannot be.
bool Table_reading::choose(const Row& row, Platform platform) {
    std::vector<std::string> problems;
    if (!choose_columns(row, options_.columns, platform, options_.names, columns_, problems,
                        options_.categories)) {
        if (options_.show_columns)
            offer(row, platform, true);
        stop_with(row.line, problems);
        return false;
    }
    if (options_.percent_under(platform))
        maxima_.reset(new Maxima(row, columns_, options_.maxima, options_.names.max));
    excused_by_entry_ = excused_columns(columns_, grader_.policy());
    excuses_found_.assign(excused_by_entry_.size(), false);
    if (options_.show_columns) {
        for (std::size_t c : columns_.name)
            lister_.add(Column_role::name, row, c);
        for (std::size_t k = 0; k != columns_.categories.size(); ++k) {
            for (std::size_t c : columns_.categories[k])
                lister_.add(Column_role::score, row, c, options_.categories[k].name);
        }
        if (columns_.categories.empty()) {
            lister_.add(Column_role::midterm, row, columns_.midterm);
            lister_.add(Column_role::final, row, columns_.final);
        }
        for (std::size_t c : columns_.homework)
            lister_.add(Column_role::homework, row, c);
    }
    return true;
}

// Lists the columns the header offers, for options not given yet; unless a
// choice of columns failed (and said its problems itself), with the header's
// problems and, with percentages, where the maxima will come from.
void Table_reading::offer(const Row& row, Platform platform, bool choice_failed) {
    Columns offered;
    std::vector<std::string> problems;
    offered_columns(row, options_.columns, platform, options_.names, offered, problems);
    // The header's problems (name columns it lacks), as grading would say them.
    for (std::size_t i = 0; !choice_failed && i != problems.size(); ++i)
        problem(row.line, problems[i]);
    for (std::size_t c : offered.name)
        lister_.add(Column_role::name, row, c);
    for (std::size_t c : offered.homework)
        lister_.add(Column_role::score, row, c);
    if (options_.percent_under(platform) && !choice_failed)
        maxima_.reset(
            new Maxima(row, offered.homework, offered.titles, options_.maxima, options_.names.max));
}

// Hands the listing on, the maxima of its scores taken from first, the first
// student's row, when there is one; nothing more of the input is read.
void Table_reading::list_columns(const Row* first) {
    grader_.sink().columns_listed(lister_.finish(maxima_.get(), first));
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
    rules_.maxima = maxima_.get();
    if (!columns_.categories.empty())
        return course_student(row, kind);
    if (kind == Line_kind::record)
        kind = table_record(row, columns_, rules_, s_, notes_, problem_);
    if (notes_.decimal_comma && !decimal_comma_told_) {
        grader_.sink().decimal_comma_read();
        decimal_comma_told_ = true;
    }
    ++yielded_; // a record is graded or a problem, either way handed on
    grader_.hand_on(kind, s_, Record_source{row, columns_, rules_, true}, row.line, problem_,
                    &notes_);
}

// A student of a course's categories: the cells excused, then the scores.
void Table_reading::course_student(const Row& row, Line_kind kind) {
    const std::vector<std::size_t> excused =
        excused_cells(row, columns_, s_.name, grader_.policy(), excused_by_entry_, &excuses_found_);
    notes_ = Record_notes();
    if (kind == Line_kind::record)
        kind = course_record(row, columns_, rules_, excused, scores_, notes_, problem_);
    if (notes_.decimal_comma && !decimal_comma_told_) {
        grader_.sink().decimal_comma_read();
        decimal_comma_told_ = true;
    }
    ++yielded_;
    grader_.hand_on_course(kind, s_.name, scores_, excused,
                           Record_source{row, columns_, rules_, true}, problem_, notes_);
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
    grader_.sink().input_dropped(line, problem_);
    phase_ = Phase::stopped;
}

} // namespace

namespace {

// Reads rows from reader into table; from its first student on, from rest
// instead, when there is one, with the sink told.
void read_rows(Table_reading& table, Row_reader& reader, Row_reader* rest, Roster_sink& sink) {
    Row_reader* from = &reader;
    Row row;
    while (!table.stopped() && from->next(row)) {
        if (!row.problem.empty())
            table.problem(row.line, row.problem);
        else
            table.take(row);
        if (rest != nullptr && table.students_reached()) {
            from = std::exchange(rest, nullptr);
            if (!table.columns_read().empty())
                from->read_only(table.columns_read());
            sink.rest_begins();
        }
    }
    if (!table.stopped() && !from->error().empty())
        table.problem(0, from->error());
}

} // namespace

void read_table(Row_reader& reader, const Table_options& options, Roster_sink& sink,
                const Policy& policy) {
    read_first_part(reader, options, sink, policy);
}

Table_part read_first_part(Row_reader& reader, const Table_options& options, Roster_sink& sink,
                           const Policy& policy) {
    Table_reading table(reader, options, Grader(policy, sink));
    read_rows(table, reader, nullptr, sink);
    table.finish();
    return Table_part{table.students_reached(), table.stopped()};
}

Table_part read_later_part(Row_reader& start, Row_reader& rest, const Table_options& options,
                           Roster_sink& sink, const Policy& policy) {
    Table_reading table(start, options, Grader(policy, sink));
    read_rows(table, start, &rest, sink);
    table.finish(false);
    return Table_part{table.students_reached(), table.stopped()};
}
