// The rules of a record: its cells into a student's scores, or a problem.
#include "record.h"

#include <algorithm>

#include "score.h"
#include "text.h"

namespace {

// The problem text shared by line_record, for a row of fewer than three cells, and by
// table_record, for an empty midterm or final under Missing::skip.
const char expected_scores[] = "expected midterm and final scores";

// True when a score cell holds nothing: empty, or "-".
bool is_missing(std::string_view cell) {
    // Cells reach this trimmed by score_cell or each_homework, so a cell of blanks, or a "-" with
    // blanks around it, counts as missing too.
    return cell.empty() || cell == "-";
}

// True when a homework cell is marked as work that does not count: excused,
// not assigned, or not graded yet on the platform.
bool is_marked(std::string_view cell, Platform platform) {
    // Consulted only for a cell that did not read as a score. The comparisons ignore case, so "ex"
    // and "n/a" count as marks as well.
    return equal_ignoring_case(cell, "EX") || equal_ignoring_case(cell, "N/A") ||
           is_platform_ungraded(platform, cell);
}

// A percentage such as "80 %" counts as a score here just as a plain number does. The value read
// and the comma flag are thrown away.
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
    // Always returns false, so a lambda can end with `return refused(...)` to stop each_homework.
    // When kind is not other, the maximum's to_percent has already written problem, and it is left
    // as it is.
    if (kind == Score_cell::other)
        problem = not_a_score(cell);
    return false;
}

// The student's name from its columns: by position, the first cell as it is;
// chosen by header, each cell trimmed, the empty ones left out, joined by one space.
void read_name(const Row& row, const Columns& columns, std::string& name) {
    // By position, the name is column name[0] and is not trimmed. That is why table_row_kind trims
    // it before comparing it with "Points Possible".
    if (columns.homework_to_end) {
        const std::string_view cell = row.cell(columns.name[0]);
        name.assign(cell.data(), cell.size());
        return;
    }
    // For example, name cells " Ada ", "" and "Lovelace" give "Ada Lovelace".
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
    // By position, columns 0, 1 and 2 are the name, midterm and final, so homework starts at index
    // 3. A row written with 5 cells in a table 7 wide gives cells 3 and 4 from its text, then two
    // empty cells, which are read as missing.
    if (columns.homework_to_end) {
        // Each cell of the row from the fourth on begins where the one before
        // it ended; then the empty cells to the table's width.
        const std::size_t written = cells_written(row), end = std::max(columns.width, written);
        for (std::size_t i = 3; i < end; ++i) {
            // The cell is cut straight from row.text between consecutive ends rather than through
            // row.cell, and it is trimmed when passed to f.
            const std::string_view cell = i < written
                                              ? std::string_view(row.text.data() + row.ends[i - 1],
                                                                 row.ends[i] - row.ends[i - 1])
                                              : std::string_view();
            // A false from f ends the walk and is passed back. Callers use this to stop at the
            // first score or at the first problem.
            if (!f(i, trimmed(cell)))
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

} // namespace

Line_kind line_record(const Row& row, Student_info& s, std::string& problem) {
    // For example, "Ada 90" has two cells and is a problem, not a record.
    if (row.size() == 0)
        return Line_kind::blank;
    if (row.size() < 3) {
        problem = expected_scores;
        return Line_kind::problem;
    }
    // s is reused from row to row, so its homework is cleared first. The reserve cannot wrap
    // around because the row has at least 3 cells here.
    s.homework.clear();
    s.homework.reserve(row.size() - 3);
    // For example, "Ada 80 90 70 60" gives midterm 80, final 90 and homework {70, 60}. A row of
    // exactly three cells is a record with no homework.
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
    // The name is stored only once every score has parsed.
    const std::string_view name = row.cell(0);
    s.name.assign(name.data(), name.size());
    return Line_kind::record;
}

Line_kind table_row_kind(const Row& row, const Columns& columns, std::string& name,
                         std::string& problem, bool decimal_comma) {
    read_name(row, columns, name);
    // The comparison ignores case. It comes before the non-student check, so a maxima row is never
    // taken as blank.
    if (equal_ignoring_case(trimmed(name), "Points Possible"))
        return Line_kind::maxima;
    if (is_platform_non_student(columns.platform, name))
        return Line_kind::blank;
    // Any non-empty name makes the row a record, whatever its cells hold. Its scores are judged
    // later by table_record or course_record.
    if (!name.empty())
        return Line_kind::record;
    auto score = [decimal_comma](std::string_view cell) { return is_score(cell, decimal_comma); };
    // A nameless row is a problem only if it holds some score. In a course, that means any cell of
    // any category column.
    if (!columns.categories.empty()) {
        for (const std::vector<std::size_t>& category : columns.categories) {
            for (std::size_t c : category) {
                if (score(score_cell(row, c))) {
                    problem = "expected a name";
                    return Line_kind::problem;
                }
            }
        }
        return Line_kind::blank;
    }
    // The lambda returns false at the first homework score, which stops the walk. each_homework
    // then returns false, and its negation makes any_score true.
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
    // Notes are reset per record, so counts never carry over from an earlier row.
    notes = Record_notes();
    const bool zero = rules.missing == Missing::zero;
    const std::string_view midterm = score_cell(row, columns.midterm);
    const std::string_view final = score_cell(row, columns.final);
    // Only an empty cell is caught here. A "-" goes on to read_score_cell below.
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
    // The midterm is read first, and a bad midterm stops the final from being read, so only the
    // first problem is reported.
    if (!exam(columns.midterm, midterm, s.midterm) || !exam(columns.final, final, s.final))
        return Line_kind::problem;
    s.homework.clear();
    const std::size_t width = std::max(row.size(), columns.width);
    // min keeps the subtraction from wrapping: a width of 2 reserves 0.
    s.homework.reserve(columns.homework_to_end ? width - std::min<std::size_t>(width, 3)
                                               : columns.homework.size());
    const bool ok = each_homework(row, columns, [&](std::size_t column, std::string_view cell) {
        double x = 0;
        // Under skip, a missing cell counts as both not counted and empty, and nothing is pushed.
        // Under zero it falls through and pushes the 0 in x.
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
            // A marked cell counts as not counted but never as empty, and it adds no score.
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

namespace {

// What a column is called in a grade's details: its title in a platform's
// export, else its header; nothing by position.
std::string column_title(const Columns& columns, std::size_t column) {
    // A non-empty platform title wins over the header. A column beyond both lists (a positional
    // table) gets an empty title.
    if (column < columns.titles.size() && !columns.titles[column].empty())
        return columns.titles[column];
    return column < columns.headers.size() ? columns.headers[column] : std::string();
}

// What a score cell was in points and out of, when its column's maximum
// made it a percentage; none for a cell written as a percentage or empty.
Points scaled(const Row& row, std::size_t column, const Record_rules& rules) {
    // Filled only for a plain score in points whose column has a maximum. The local comma flag
    // keeps the caller's notes untouched.
    Points p;
    double x = 0, max = 0;
    bool comma = false;
    const std::string_view cell = score_cell(row, column);
    if (rules.maxima != nullptr &&
        read_score_cell(cell, x, rules.decimal_comma, comma) == Score_cell::score &&
        rules.maxima->maximum_in(row, column, max)) {
        p.points = x;
        p.maximum = max;
    }
    return p;
}

} // namespace

Student_details record_details(const Row& row, const Columns& columns, const Record_rules& rules,
                               const Student_info& s, const Policy& policy, Detail detail) {
    Student_details d;
    d.line = row.line;
    for (std::size_t c : columns.identity)
        d.identity.emplace_back(c == std::string::npos ? std::string_view() : trimmed(row.cell(c)));
    if (detail != Detail::reasons)
        return d;
    d.midterm = s.midterm;
    d.final = s.final;
    // With no homework the component is 0, since homework_score needs values.
    d.homework = s.homework.empty() ? 0 : homework_score(policy, s.homework);
    d.midterm_column = column_title(columns, columns.midterm);
    d.final_column = column_title(columns, columns.final);
    d.midterm_scaled = scaled(row, columns.midterm, rules);
    d.final_scaled = scaled(row, columns.final, rules);
    // The scores of s.homework are the cells that counted, in the row's order.
    const std::vector<bool> dropped = dropped_scores(policy, s.homework);
    d.homework_cells.reserve(s.homework.size());
    // next walks s.homework in step with the cells, classifying each as table_record did. Under
    // skip, missing is empty. A non-score is a mark. Anything else, including a missing cell read
    // as 0 under zero, takes the next score and its drop flag.
    std::size_t next = 0;
    each_homework(row, columns, [&](std::size_t column, std::string_view cell) {
        d.homework_cells.emplace_back();
        Homework_cell& h = d.homework_cells.back();
        // By position, columns beyond the headers and titles leave h.column empty.
        if (column < columns.titles.size() || column < columns.headers.size())
            h.column = column_title(columns, column);
        h.text.assign(cell.data(), cell.size());
        const bool missing = is_missing(cell);
        if (missing && rules.missing != Missing::zero) {
            h.fate = Cell_fate::empty;
        } else if (!missing && !is_score(cell, rules.decimal_comma)) {
            h.fate = Cell_fate::not_graded;
        } else if (next < s.homework.size()) {
            h.score = s.homework[next];
            h.scaled = scaled(row, column, rules);
            h.fate = dropped[next] ? Cell_fate::dropped : Cell_fate::counted;
            ++next;
        }
        return true;
    });
    return d;
}

std::vector<std::vector<bool>> excused_columns(const Columns& columns, const Policy& policy) {
    std::vector<std::vector<bool>> by_entry;
    for (const Excused& e : policy.excused) {
        // One flag per header, so a table without headers gives empty vectors. A column is named
        // when any of the entry's patterns matches its header or title.
        std::vector<bool> named(columns.headers.size(), false);
        for (std::size_t c = 0; c != named.size(); ++c) {
            const std::string_view title =
                c < columns.titles.size() ? columns.titles[c] : std::string_view();
            for (const std::string& pattern : e.columns)
                named[c] = named[c] || column_matches(pattern, columns.headers[c], title);
        }
        by_entry.push_back(std::move(named));
    }
    return by_entry;
}

std::vector<std::size_t> excused_cells(const Row& row, const Columns& columns,
                                       const std::string& name, const Policy& policy,
                                       const std::vector<std::vector<bool>>& by_entry,
                                       std::vector<bool>* matched) {
    std::vector<std::size_t> excused;
    // The loop stops at the shorter of the two lists.
    for (std::size_t k = 0; k != policy.excused.size() && k != by_entry.size(); ++k) {
        const std::string& student = policy.excused[k].student;
        // The student matches the whole name exactly, or any trimmed identity cell. An empty
        // student never matches by an identity cell.
        bool is_student = student == name;
        for (std::size_t c : columns.identity)
            is_student = is_student || (c != std::string::npos && !student.empty() &&
                                        trimmed(row.cell(c)) == student);
        if (!is_student)
            continue;
        if (matched != nullptr)
            (*matched)[k] = true;
        // The vector grows to the longest entry, and an entry fills only columns still 0, so the
        // first matching entry wins. For example, if entries 0 and 2 both name column 4,
        // excused[4] is 1. Storing k + 1 leaves 0 to mean none, and course_details subtracts 1 to
        // find the reason.
        excused.resize(std::max(excused.size(), by_entry[k].size()), 0);
        for (std::size_t c = 0; c != by_entry[k].size(); ++c) {
            if (excused[c] == 0 && by_entry[k][c])
                excused[c] = k + 1;
        }
    }
    return excused;
}

namespace {

bool is_excused(const std::vector<std::size_t>& excused, std::size_t column) {
    // A column beyond the vector is not excused.
    return column < excused.size() && excused[column];
}

} // namespace

Line_kind course_record(const Row& row, const Columns& columns, const Record_rules& rules,
                        const std::vector<std::size_t>& excused, Category_scores& scores,
                        Record_notes& notes, std::string& problem) {
    notes = Record_notes();
    const bool zero = rules.missing == Missing::zero;
    // One list per category, each cleared, in the order of columns.categories.
    scores.resize(columns.categories.size());
    for (std::size_t k = 0; k != columns.categories.size(); ++k) {
        scores[k].clear();
        for (std::size_t column : columns.categories[k]) {
            const std::string_view cell = score_cell(row, column);
            // An excused cell is skipped before anything else, so it appears in neither the scores
            // nor the notes.
            if (is_excused(excused, column))
                continue;
            Category_score score;
            if (is_missing(cell)) {
                if (!zero) {
                    ++notes.not_counted;
                    ++notes.empty;
                    continue;
                }
                score.points = 0;
            } else {
                const Score_cell kind =
                    read_score_cell(cell, score.points, rules.decimal_comma, notes.decimal_comma);
                if (kind == Score_cell::other && is_marked(cell, columns.platform)) {
                    ++notes.not_counted;
                    continue;
                }
                if (kind == Score_cell::other) {
                    refused(cell, kind, problem);
                    return Line_kind::problem;
                }
                // The percentage starts as the value read. With maxima and a cell in points,
                // to_percent converts it and maximum_in records the column's maximum, while points
                // keeps the raw value.
                score.percent = score.points;
                if (kind != Score_cell::percent && rules.maxima != nullptr) {
                    if (!rules.maxima->to_percent(row, column, score.percent, problem))
                        return Line_kind::problem;
                    rules.maxima->maximum_in(row, column, score.maximum);
                }
            }
            // With a maximum of 100, points takes the percentage's value, so 85 of 100 reads as 85
            // for both.
            if (score.maximum == 100)
                score.points = score.percent;
            scores[k].push_back(score);
        }
    }
    return Line_kind::record;
}

Student_details course_details(const Row& row, const Columns& columns, const Record_rules& rules,
                               const std::vector<std::size_t>& excused,
                               const Category_scores& scores, const Policy& policy, Detail detail) {
    Student_info none;
    // The identity part comes from record_details, given an empty student and Detail::identity so
    // it stops after the identity cells.
    Student_details d = record_details(row, columns, rules, none, policy, Detail::identity);
    if (detail != Detail::reasons)
        return d;
    for (std::size_t k = 0; k != columns.categories.size(); ++k) {
        // This relies on policy.categories lining up index by index with columns.categories and
        // with scores.
        const Category& category = policy.categories[k];
        Category_detail c;
        c.name = category.name;
        c.value = category_value(category, scores[k]);
        const std::vector<bool> dropped = category_dropped(category, scores[k]);
        std::size_t next = 0;
        for (std::size_t column : columns.categories[k]) {
            const std::string_view cell = score_cell(row, column);
            Homework_cell h;
            h.column = column_title(columns, column);
            h.text.assign(cell.data(), cell.size());
            // The classification follows course_record's order: excused first, then missing, then
            // marks, then scores. An excused cell's text becomes its entry's reason, found through
            // excused[column] - 1.
            if (is_excused(excused, column)) {
                h.fate = Cell_fate::excused;
                h.text = policy.excused[excused[column] - 1].reason;
            } else if (is_missing(cell) && rules.missing != Missing::zero) {
                h.fate = Cell_fate::empty;
            } else if (!is_missing(cell) && !is_score(cell, rules.decimal_comma)) {
                h.fate = Cell_fate::not_graded;
            } else if (next < scores[k].size()) {
                h.score = scores[k][next].percent;
                h.scaled = scaled(row, column, rules);
                h.fate = dropped[next] ? Cell_fate::dropped : Cell_fate::counted;
                ++next;
            }
            c.cells.push_back(std::move(h));
        }
        d.categories.push_back(std::move(c));
    }
    return d;
}
