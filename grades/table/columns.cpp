// Header patterns, and choosing a table's columns by them or by position.
#include "columns.h"

#include <algorithm>

#include "score.h"
#include "text.h"

namespace {

// Who chose the platform's name columns, for a column chosen twice.
const std::string platform_name_option = "the platform's name";

std::string quote_pattern(const std::string& pattern) {
    return "'" + printable(pattern) + "'";
}

} // namespace

bool pattern_matches(std::string_view pattern, std::string_view text) {
    // Greedy with one step back: on a mismatch, the last '*' takes one more
    // byte. Linear in practice, at worst pattern size times text size.
    std::size_t p = 0, t = 0;
    std::size_t star = std::string_view::npos, star_text = 0;
    while (t != text.size()) {
        if (p != pattern.size() && pattern[p] == '*') {
            star = p++;
            star_text = t;
        } else if (p != pattern.size() &&
                   (pattern[p] == '?' || ascii_lower(pattern[p]) == ascii_lower(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++star_text;
        } else {
            return false;
        }
    }
    while (p != pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<bool> Columns::used() const {
    std::vector<bool> columns;
    if (homework_to_end)
        return columns;
    for (std::size_t c : name)
        mark_column(columns, c);
    if (categories.empty()) {
        mark_column(columns, midterm);
        mark_column(columns, final);
    }
    for (std::size_t c : homework)
        mark_column(columns, c);
    for (const std::vector<std::size_t>& category : categories) {
        for (std::size_t c : category)
            mark_column(columns, c);
    }
    // Who the student is, for the outputs that write it.
    for (std::size_t c : identity) {
        if (c != std::string::npos)
            mark_column(columns, c);
    }
    return columns;
}

void mark_column(std::vector<bool>& columns, std::size_t c) {
    if (columns.size() <= c)
        columns.resize(c + 1);
    columns[c] = true;
}

bool is_positional_header(const Row& first, bool decimal_comma) {
    auto is_score = [decimal_comma](std::string_view cell) {
        double x;
        bool comma = false;
        return read_score_cell(cell, x, decimal_comma, comma) != Score_cell::other;
    };
    const std::string_view mid = first.cell(1), fin = first.cell(2);
    if (mid.empty() || fin.empty() || is_score(trimmed(mid)) || is_score(trimmed(fin)))
        return false;
    // A named row with a score after its name is a student whose exams went
    // wrong, to be named in a problem rather than passed over as a header.
    if (first.cell(0).empty())
        return true;
    for (std::size_t i = 3; i < first.size(); ++i) {
        if (is_score(trimmed(first.cell(i))))
            return false;
    }
    return true;
}

std::size_t cells_written(const Row& row) {
    std::size_t n = row.size();
    while (n != 0 && trimmed(row.cell(n - 1)).empty())
        --n;
    return n;
}

std::vector<std::string_view> header_cells(const Row& header) {
    std::vector<std::string_view> cells(header.size());
    for (std::size_t i = 0; i != cells.size(); ++i)
        cells[i] = trimmed(header.cell(i));
    return cells;
}

bool column_matches(std::string_view pattern, std::string_view header, std::string_view title) {
    return pattern_matches(pattern, header) || (!title.empty() && pattern_matches(pattern, title));
}

namespace {

// The cells of columns, for a message: "A, B, C".
std::string listed(const std::vector<std::string_view>& cells,
                   const std::vector<std::size_t>& columns) {
    std::string list;
    for (std::size_t i : columns)
        list += (list.empty() ? "" : ", ") + message_text(cells[i]);
    return list;
}

// "no column matches OPTION 'PATTERN'"; when the pattern matches columns of
// the header (others) that the platform does not take for scores, the
// message names the first and the way to read the header as it is.
std::string no_column_matches(const std::string& option, const std::string& pattern,
                              Platform platform, const Option_names& names,
                              const std::vector<std::string_view>& cells,
                              const std::vector<std::size_t>& others) {
    const std::string message = "no column matches " + option + " " + quote_pattern(pattern);
    if (platform == Platform::none || others.empty())
        return message;
    return message + " among the " + platform_name(platform) + " export's score columns (" +
           quote_pattern(std::string(cells[others[0]])) + " is not one; " + names.platform +
           " none reads the header as it is)";
}

// "no column 'NAME' for a PLATFORM export's names (give NAME_OPTION)".
std::string no_name_column(const std::string& name, Platform platform,
                           const std::string& name_option) {
    return "no column " + quote_pattern(name) + " for a " + platform_name(platform) +
           " export's names (give " + name_option + ")";
}

// "column HEADER is chosen by both FIRST and SECOND".
std::string chosen_twice(std::string_view header, const std::string& first,
                         const std::string& second) {
    return "column " + message_text(header) + " is chosen by both " + first + " and " + second;
}

// By column, whether any of patterns matches it (its header or its title).
std::vector<bool> matched_by_any(const std::vector<std::string>& patterns,
                                 const std::vector<std::string_view>& cells,
                                 const std::vector<std::string_view>& titles) {
    std::vector<bool> matched(cells.size(), false);
    for (std::size_t i = 0; i != cells.size(); ++i) {
        for (const std::string& p : patterns)
            matched[i] = matched[i] || column_matches(p, cells[i], titles[i]);
    }
    return matched;
}

// columns without those excepted (excepted[c] for column c).
std::vector<std::size_t> unexcepted(std::vector<std::size_t> columns,
                                    const std::vector<bool>& excepted) {
    columns.erase(
        std::remove_if(columns.begin(), columns.end(), [&](std::size_t c) { return excepted[c]; }),
        columns.end());
    return columns;
}

// A header being chosen from: its cells, trimmed; what its platform says of
// them; those that --except leaves out; which option chose each column; and
// the problems found.
class Header_choice {
  public:
    Header_choice(const Row& header, Platform platform, const Column_patterns& patterns,
                  const Option_names& names)
        : platform_(platform), names_(names), cells_(header_cells(header)),
          columns_(platform_columns(platform, cells_)),
          excepted_(matched_by_any(patterns.except, cells_, columns_.title)),
          chosen_by_(cells_.size(), nullptr) {}

    // The one column that pattern matches, for a one-column option; among
    // the platform's score columns only when scores_only.
    void choose_one(const std::string& option, const std::string& pattern, bool scores_only,
                    std::size_t& column) {
        const std::vector<std::size_t> found = matching(pattern, scores_only);
        if (found.empty()) {
            no_match(option, pattern);
        } else if (found.size() > 1) {
            problems_.push_back(option + " " + quote_pattern(pattern) + " matches " +
                                std::to_string(found.size()) +
                                " columns: " + listed(cells_, found));
        } else {
            column = found[0];
            chosen(column, option);
        }
    }

    // Every score column that any of patterns matches, each pattern one at
    // least, none that except matches.
    std::vector<std::size_t> choose_all(const std::string& option,
                                        const std::vector<std::string>& patterns,
                                        const std::vector<std::string>& except = {}) {
        const std::vector<bool> excepted = matched_by_any(except, cells_, columns_.title);
        std::vector<bool> taken(cells_.size(), false);
        for (const std::string& p : patterns) {
            const auto found = unexcepted(matching(p, true), excepted);
            if (found.empty())
                no_match(option, p);
            for (std::size_t i : found)
                taken[i] = true;
        }
        std::vector<std::size_t> all;
        for (std::size_t i = 0; i != taken.size(); ++i) {
            if (taken[i])
                chosen(i, option), all.push_back(i);
        }
        return all;
    }

    // The names: chosen by patterns when given, else the platform's columns.
    std::vector<std::size_t> choose_names(const std::vector<std::string>& patterns) {
        std::vector<std::size_t> names(patterns.size(), 0);
        for (std::size_t k = 0; k != patterns.size(); ++k)
            choose_one(names_.name, patterns[k], false, names[k]);
        if (!patterns.empty())
            return names;
        for (const std::string& missing : columns_.missing_names)
            problems_.push_back(no_name_column(missing, platform_, names_.name));
        for (std::size_t c : columns_.name)
            chosen(c, platform_name_option);
        return columns_.name;
    }

    // The columns a score could be chosen from, none chosen already.
    std::vector<std::size_t> offered_scores() const {
        std::vector<std::size_t> offered;
        for (std::size_t i = 0; i != cells_.size(); ++i) {
            if (is_score_column(i) && !excepted_[i] && chosen_by_[i] == nullptr)
                offered.push_back(i);
        }
        return offered;
    }

    // Into columns: the platform's titles, the header's cells, its identity columns.
    void describe(Columns& columns) const {
        columns.titles.assign(columns_.title.begin(), columns_.title.end());
        columns.headers.assign(cells_.begin(), cells_.end());
        columns.identity = columns_.identity;
    }

    // The problems of matching, then the columns chosen twice.
    std::vector<std::string> problems() const {
        std::vector<std::string> all = problems_;
        all.insert(all.end(), conflicts_.begin(), conflicts_.end());
        return all;
    }

  private:
    void no_match(const std::string& option, const std::string& pattern) {
        problems_.push_back(no_column_matches(option, pattern, platform_, names_, cells_,
                                              matching(pattern, false)));
    }
    bool is_score_column(std::size_t i) const {
        return platform_ == Platform::none || columns_.score[i];
    }
    // The columns, in the header's order, that pattern matches.
    std::vector<std::size_t> matching(const std::string& pattern, bool scores_only) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i != cells_.size(); ++i) {
            if ((!scores_only || is_score_column(i)) && !excepted_[i] &&
                column_matches(pattern, cells_[i], columns_.title[i]))
                found.push_back(i);
        }
        return found;
    }
    void chosen(std::size_t i, const std::string& option) {
        if (chosen_by_[i] != nullptr)
            conflicts_.push_back(chosen_twice(cells_[i], *chosen_by_[i], option));
        else
            chosen_by_[i] = &option;
    }

    Platform platform_;
    const Option_names& names_;
    std::vector<std::string_view> cells_;
    Platform_columns columns_;
    std::vector<bool> excepted_;
    std::vector<const std::string*> chosen_by_; // the option, as its messages name it
    std::vector<std::string> problems_, conflicts_;
};

} // namespace

bool choose_columns(const Row& header, const Column_patterns& patterns, Platform platform,
                    const Option_names& names, Columns& columns, std::vector<std::string>& problems,
                    const std::vector<Category_patterns>& categories) {
    Header_choice choice(header, platform, patterns, names);
    Columns c;
    c.homework_to_end = false;
    c.platform = platform;
    c.name = choice.choose_names(patterns.name);
    // A category's name labels its choice, as an option's name labels its own.
    std::vector<std::string> labels;
    for (const Category_patterns& category : categories)
        labels.push_back("category " + message_text(category.name));
    for (std::size_t k = 0; k != categories.size(); ++k)
        c.categories.push_back(
            choice.choose_all(labels[k], categories[k].columns, categories[k].except));
    for (const std::string& p : patterns.midterm)
        choice.choose_one(names.midterm, p, true, c.midterm);
    for (const std::string& p : patterns.final)
        choice.choose_one(names.final, p, true, c.final);
    c.homework = choice.choose_all(names.homework, patterns.homework);
    choice.describe(c);

    const std::vector<std::string> found = choice.problems();
    problems.insert(problems.end(), found.begin(), found.end());
    if (!found.empty())
        return false;
    columns = c;
    return true;
}

void offered_columns(const Row& header, const Column_patterns& patterns, Platform platform,
                     const Option_names& names, Columns& offered,
                     std::vector<std::string>& problems) {
    Header_choice choice(header, platform, patterns, names);
    offered.homework_to_end = false;
    offered.platform = platform;
    offered.name = choice.choose_names(patterns.name);
    offered.homework = choice.offered_scores();
    choice.describe(offered);
    const std::vector<std::string> found = choice.problems();
    problems.insert(problems.end(), found.begin(), found.end());
}
