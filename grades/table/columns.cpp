// Header patterns, and choosing a table's columns by them or by position.
#include "columns.h"

#include "score.h"
#include "text.h"

namespace {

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
    mark_column(columns, midterm);
    mark_column(columns, final);
    for (std::size_t c : homework)
        mark_column(columns, c);
    return columns;
}

void mark_column(std::vector<bool>& columns, std::size_t c) {
    if (columns.size() <= c)
        columns.resize(c + 1);
    columns[c] = true;
}

bool is_positional_header(const Row& first) {
    auto is_score = [](std::string_view cell) {
        double x;
        return read_score_cell(cell, x) != Score_cell::other;
    };
    const std::string_view mid = first.cell(1), fin = first.cell(2);
    return !mid.empty() && !fin.empty() && !is_score(trimmed(mid)) && !is_score(trimmed(fin));
}

namespace {

// A header being chosen from: its cells, trimmed; those that --except leaves
// out; which option chose each column; and the problems found.
class Header_choice {
  public:
    Header_choice(const Row& header, const std::vector<std::string>& except)
        : cells_(header.size()), excepted_(header.size(), false),
          chosen_by_(header.size(), nullptr) {
        for (std::size_t i = 0; i != cells_.size(); ++i) {
            cells_[i] = trimmed(header.cell(i));
            for (const std::string& p : except)
                excepted_[i] = excepted_[i] || pattern_matches(p, cells_[i]);
        }
    }

    // The one column that pattern matches, for a one-column option.
    void choose_one(const char* option, const std::string& pattern, std::size_t& column) {
        const std::vector<std::size_t> found = matching({pattern});
        if (found.empty()) {
            problems_.push_back("no column matches " + std::string(option) + " " +
                                quote_pattern(pattern));
        } else if (found.size() > 1) {
            problems_.push_back(std::string(option) + " " + quote_pattern(pattern) + " matches " +
                                std::to_string(found.size()) + " columns: " + listed(found));
        } else {
            column = found[0];
            chosen(column, option);
        }
    }

    // Every column that any of patterns matches, one at least.
    std::vector<std::size_t> choose_all(const char* option,
                                        const std::vector<std::string>& patterns) {
        const std::vector<std::size_t> found = matching(patterns);
        for (std::size_t i : found)
            chosen(i, option);
        if (found.empty()) {
            std::string given;
            for (const std::string& p : patterns)
                given += " " + std::string(option) + " " + quote_pattern(p);
            problems_.push_back("no column matches" + given);
        }
        return found;
    }

    // The problems of matching, then the columns chosen twice.
    std::vector<std::string> problems() const {
        std::vector<std::string> all = problems_;
        all.insert(all.end(), conflicts_.begin(), conflicts_.end());
        return all;
    }

  private:
    // The columns, in the header's order, that any of patterns matches.
    std::vector<std::size_t> matching(const std::vector<std::string>& patterns) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i != cells_.size(); ++i) {
            bool match = false;
            for (const std::string& p : patterns)
                match = match || pattern_matches(p, cells_[i]);
            if (match && !excepted_[i])
                found.push_back(i);
        }
        return found;
    }
    void chosen(std::size_t i, const char* option) {
        if (chosen_by_[i] != nullptr)
            conflicts_.push_back("column " + message_text(cells_[i]) + " is chosen by both " +
                                 chosen_by_[i] + " and " + option);
        else
            chosen_by_[i] = option;
    }
    std::string listed(const std::vector<std::size_t>& columns) const {
        std::string list;
        for (std::size_t i : columns)
            list += (list.empty() ? "" : ", ") + message_text(cells_[i]);
        return list;
    }

    std::vector<std::string_view> cells_;
    std::vector<bool> excepted_;
    std::vector<const char*> chosen_by_;
    std::vector<std::string> problems_, conflicts_;
};

} // namespace

bool choose_columns(const Row& header, const Column_patterns& patterns, Columns& columns,
                    std::vector<std::string>& problems) {
    Header_choice choice(header, patterns.except);
    Columns c;
    c.homework_to_end = false;
    c.name.assign(patterns.name.size(), 0);
    for (std::size_t k = 0; k != patterns.name.size(); ++k)
        choice.choose_one("--name", patterns.name[k], c.name[k]);
    for (const std::string& p : patterns.midterm)
        choice.choose_one("--midterm", p, c.midterm);
    for (const std::string& p : patterns.final)
        choice.choose_one("--final", p, c.final);
    c.homework = choice.choose_all("--homework", patterns.homework);

    const std::vector<std::string> found = choice.problems();
    problems.insert(problems.end(), found.begin(), found.end());
    if (!found.empty())
        return false;
    columns = c;
    return true;
}
