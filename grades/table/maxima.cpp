// Maxima: --max options, Points Possible rows, Max Points columns and headers.
#include "maxima.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform.h"
#include "print.h"
#include "score.h"
#include "text.h"

namespace {

std::string not_a_maximum(std::string_view header, std::string_view cell) {
    return "not a maximum for column " + message_text(header) + ": " + message_text(cell);
}

} // namespace

// Splitting at the last '=' lets a pattern hold '=' itself: "a=b=10" gives pattern "a=b" and 10.
// On failure option is left as it was, and from is never set here.
bool parse_max_option(std::string_view text, Max_option& option) {
    const std::size_t equals = text.rfind('=');
    if (equals == std::string_view::npos)
        return false;
    double max;
    if (!parse_maximum(text.substr(equals + 1), max))
        return false;
    option.pattern = std::string(text.substr(0, equals));
    option.max = max;
    return true;
}

bool parse_maximum(std::string_view cell, double& max) {
    double x;
    // !(x > 0) rejects zero, negatives and NaN alike; max changes only on success.
    if (!parse_score(cell, x) || !(x > 0))
        return false;
    max = x;
    return true;
}

namespace {

// A course's categories take the place of midterm and final, their columns following homework's;
// the order is of no matter, as the constructor sorts them.
std::vector<std::size_t> score_columns(const Columns& columns) {
    std::vector<std::size_t> scores = columns.homework;
    if (!columns.categories.empty()) {
        for (const std::vector<std::size_t>& category : columns.categories)
            scores.insert(scores.end(), category.begin(), category.end());
        return scores;
    }
    scores.push_back(columns.midterm);
    scores.push_back(columns.final);
    return scores;
}

} // namespace

Maxima::Maxima(const Row& header, const Columns& columns, const std::vector<Max_option>& options,
               const std::string& max_option)
    : Maxima(header, score_columns(columns), columns.titles, options, max_option) {}

Maxima::Maxima(const Row& header, std::vector<std::size_t> scores,
               const std::vector<std::string>& titles, const std::vector<Max_option>& options,
               const std::string& max_option)
    : max_option_(max_option), chosen_(std::move(scores)), by_column_(header.size()) {
    for (std::size_t i = 0; i != header.size(); ++i)
        headers_.emplace_back(trimmed(header.cell(i)));
    // Sorted so that every loop over chosen_ goes in file order, which lets all_known report the
    // leftmost column lacking a maximum.
    std::sort(chosen_.begin(), chosen_.end());

    for (std::size_t c : chosen_) {
        Column_maximum& m = by_column_[c];
        const std::string& name = headers_[c];
        const std::string_view title = c < titles.size() ? titles[c] : std::string_view();
        // The first matching option wins, and an option outranks every other source, a percentage
        // header included.
        const auto option = std::find_if(options.begin(), options.end(), [&](const Max_option& o) {
            return column_matches(o.pattern, name, title);
        });
        if (option != options.end()) {
            m.kind = Column_maximum::fixed;
            m.source = Column_maximum::option;
            m.value = option->max;
            m.from = option->from;
            continue;
        }
        if (is_percentage_header(name)) {
            m.kind = Column_maximum::fixed;
            m.source = Column_maximum::percentage;
            m.value = 100;
            continue;
        }
        auto max_column = headers_.end();
        // Of the candidate Max Points headers, the leftmost one present in the header row is
        // taken; end means none is there.
        for (const std::string& h : row_maximum_headers(name))
            max_column = std::min(max_column, std::find(headers_.begin(), headers_.end(), h));
        // The header's number is read even for a per-row column and stays in m.value, where it
        // serves as the fallback when a row's cell is empty.
        const bool in_header = header_maximum(name, m.value);
        if (max_column != headers_.end()) {
            m.kind = Column_maximum::per_row;
            m.column = static_cast<std::size_t>(max_column - headers_.begin());
        } else if (in_header) {
            m.kind = Column_maximum::fixed;
        }
    }
}

std::string Maxima::no_maximum(std::size_t column) const {
    return "no maximum for column " + message_text(headers_[column]) + " (give one with " +
           max_option_ + ")";
}

// A cell here replaces a per-row or header maximum but never an option or a percentage column, and
// an empty cell leaves its column as it was: a header "HW1 [10]" with 20 in this row makes that
// column out of 20. A bad cell stops the loop, with earlier columns already changed.
bool Maxima::take_points_possible(const Row& row, std::string& problem) {
    for (std::size_t c : chosen_) {
        Column_maximum& m = by_column_[c];
        const std::string_view cell = trimmed(row.cell(c));
        if (m.source == Column_maximum::option || m.source == Column_maximum::percentage ||
            cell.empty())
            continue;
        if (!parse_maximum(cell, m.value)) {
            problem = not_a_maximum(headers_[c], cell);
            return false;
        }
        m.kind = Column_maximum::fixed;
        m.source = Column_maximum::points_possible;
    }
    return true;
}

bool Maxima::all_known(std::string& problem) const {
    for (std::size_t c : chosen_) {
        if (by_column_[c].kind == Column_maximum::none) {
            problem = no_maximum(c);
            return false;
        }
    }
    return true;
}

void Maxima::mark_read(std::vector<bool>& columns) const {
    for (const Column_maximum& m : by_column_) {
        // Only per-row maxima read a cell of each row, so fixed ones add no column to keep.
        if (m.kind == Column_maximum::per_row)
            mark_column(columns, m.column);
    }
}

bool Maxima::maximum_in(const Row& row, std::size_t column, double& max) const {
    std::string problem;
    // The problem text is thrown away, and a column beyond the header gives false rather than
    // indexing past by_column_.
    return column < by_column_.size() && maximum(row, column, max, problem);
}

bool Maxima::to_percent(const Row& row, std::size_t column, double& score,
                        std::string& problem) const {
    double max;
    if (!maximum(row, column, max, problem))
        return false;
    // Whole points stay exact multiplied first; huge ones must not overflow.
    const double hundredfold = 100 * score;
    // For example, 7 points out of 3 give 700 / 3, about 233.33; with 1e308 points, 100 * score
    // would be infinite, so the division comes first.
    score = std::isinf(hundredfold) ? score / max * 100 : hundredfold / max;
    return true;
}

bool Maxima::maximum(const Row& row, std::size_t column, double& max, std::string& problem) const {
    const Column_maximum& m = by_column_[column];
    // max starts as the fixed value, or as the header's for a per-row column, so an empty row cell
    // keeps the header's: with "[10]" in the header and an empty Max Points cell, the score is out
    // of 10.
    max = m.value;
    if (m.kind == Column_maximum::none) {
        problem = no_maximum(column);
        return false;
    }
    if (m.kind == Column_maximum::per_row) {
        // An empty cell gives no maximum; the header's, when it has one, is next.
        const std::string_view cell = trimmed(row.cell(m.column));
        if (cell.empty() && m.value == 0) {
            problem = no_maximum(column);
            return false;
        }
        // A cell that is present but is no maximum is an error, even when the header has a number.
        if (!cell.empty() && !parse_maximum(cell, max)) {
            problem = not_a_maximum(headers_[column], cell);
            return false;
        }
    }
    return true;
}

std::string Maxima::describe(std::size_t column, const Row* first) const {
    const Column_maximum& m = by_column_[column];
    switch (m.kind) {
    case Column_maximum::none:
        break;
    case Column_maximum::fixed: {
        // Indexed by Source, so these labels must stay in the enum's order; an option given in a
        // course file is labelled by where it was given.
        const std::string sources[] = {m.from.empty() ? max_option_ : m.from, "Points Possible row",
                                       "header", "percentage column"};
        return format_grade(m.value) + " (" + sources[m.source] + ")";
    }
    case Column_maximum::per_row: {
        double max;
        // Without a first row, or with its cell empty, only the header's number can describe a
        // per-row column.
        const std::string_view cell = first ? trimmed(first->cell(m.column)) : std::string_view();
        if (!cell.empty())
            return parse_maximum(cell, max) ? format_grade(max) + " (" + headers_[m.column] + ")"
                                            : "no maximum";
        if (m.value != 0)
            return format_grade(m.value) + " (header)";
        break;
    }
    }
    return "no maximum";
}
