/*
 * Picks a table's columns by matching its header cells against wildcard patterns. pattern_matches
 * compares bytes with '*' and '?', folding only ASCII capitals. is_positional_header guesses from
 * the second and third cells whether a first row is a header rather than a record. choose_columns
 * trims every header cell and hides the cells that any except pattern matches. It then gives each
 * name, midterm and final pattern exactly one column, and homework every column that any of its
 * patterns matches. Its problems are appended to the caller's list, and columns is written only
 * when none were added.
 */
#include "columns.h"

#include "score.h"
#include "text.h"

namespace {

// Bytes outside A to Z, non-ASCII ones included, compare unchanged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string quote_pattern(const std::string& pattern) {
    return "'" + printable(pattern) + "'";
}

} // namespace

bool pattern_matches(std::string_view pattern, std::string_view text) {
    // Greedy with one step back: on a mismatch, the last '*' takes one more
    // byte. Linear in practice, at worst pattern size times text size.
    std::size_t p = 0, t = 0;
    // star is the pattern index of the last '*' seen and star_text the text position it began at;
    // while star is npos, a mismatch fails.
    std::size_t star = std::string_view::npos, star_text = 0;
    while (t != text.size()) {
        if (p != pattern.size() && pattern[p] == '*') {
            star = p++;
            star_text = t;
        } else if (p != pattern.size() &&
                   (pattern[p] == '?' || lower(pattern[p]) == lower(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // For "a*c" against "abbc", the '*' at index 1 grows over "b" and then "bb" until 'c'
            // meets 'c'.
            p = star + 1;
            t = ++star_text;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "hw*" matches "hw".
    while (p != pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool is_positional_header(const Row& first) {
    auto is_score = [](std::string_view cell) {
        double x;
        return parse_score(cell, x) || parse_percent(cell, x);
    };
    const std::string_view mid = first.cell(1), fin = first.cell(2);
    // An empty second or third cell means the row is not taken as a header.
    return !mid.empty() && !fin.empty() && !is_score(mid) && !is_score(fin);
}

bool choose_columns(const Row& header, const Column_patterns& patterns, Columns& columns,
                    std::vector<std::string>& problems) {
    const std::size_t width = header.size();
    std::vector<std::string_view> cells(width);
    // An excepted column is invisible to every option, so it can neither match nor conflict.
    std::vector<bool> excepted(width, false);
    for (std::size_t i = 0; i != width; ++i) {
        cells[i] = trimmed(header.cell(i));
        for (const std::string& p : patterns.except)
            excepted[i] = excepted[i] || pattern_matches(p, cells[i]);
    }
    auto matches = [&](const std::string& pattern) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i != width; ++i) {
            if (!excepted[i] && pattern_matches(pattern, cells[i]))
                found.push_back(i);
        }
        return found;
    };
    auto column_list = [&](const std::vector<std::size_t>& found) {
        std::string list;
        for (std::size_t i : found)
            list += (list.empty() ? "" : ", ") + printable(cells[i]);
        return list;
    };

    // Which option chose each column, for the columns chosen twice.
    std::vector<const char*> chosen_by(width, nullptr);
    std::vector<std::string> conflicts;
    // The first option to choose a column keeps it; a later one only records a conflict.
    auto choose = [&](std::size_t i, const char* option) {
        if (chosen_by[i] != nullptr)
            conflicts.push_back("column " + printable(cells[i]) + " is chosen by both " +
                                chosen_by[i] + " and " + option);
        else
            chosen_by[i] = option;
    };
    // Success is judged by growth from this size, so problems already in the list do not fail this
    // call.
    const std::size_t before = problems.size();
    // One column for each pattern of a one-column option.
    auto choose_one = [&](const char* option, const std::string& pattern, std::size_t& column) {
        const std::vector<std::size_t> found = matches(pattern);
        if (found.empty()) {
            problems.push_back("no column matches " + std::string(option) + " " +
                               quote_pattern(pattern));
        } else if (found.size() > 1) {
            problems.push_back(std::string(option) + " " + quote_pattern(pattern) + " matches " +
                               std::to_string(found.size()) + " columns: " + column_list(found));
        } else {
            column = found[0];
            choose(column, option);
        }
    };

    Columns c;
    // One slot per name pattern, in pattern order; slots whose pattern failed stay 0, but then c
    // is dropped.
    c.name.assign(patterns.name.size(), 0);
    for (std::size_t k = 0; k != patterns.name.size(); ++k)
        choose_one("--name", patterns.name[k], c.name[k]);
    for (const std::string& p : patterns.midterm)
        choose_one("--midterm", p, c.midterm);
    for (const std::string& p : patterns.final)
        choose_one("--final", p, c.final);

    c.homework_to_end = false;
    // Homework columns keep header order, and a column that several homework patterns match is
    // taken once.
    for (std::size_t i = 0; i != width; ++i) {
        bool chosen = false;
        for (const std::string& p : patterns.homework)
            chosen = chosen || (!excepted[i] && pattern_matches(p, cells[i]));
        if (chosen) {
            c.homework.push_back(i);
            choose(i, "--homework");
        }
    }
    // The homework patterns together must find at least one column.
    if (c.homework.empty()) {
        std::string options;
        for (const std::string& p : patterns.homework)
            options += (options.empty() ? "--homework " : " --homework ") + quote_pattern(p);
        problems.push_back("no column matches " + options);
    }

    // Conflicts are listed after every unmatched pattern.
    problems.insert(problems.end(), conflicts.begin(), conflicts.end());
    if (problems.size() != before)
        return false;
    // On failure the caller's columns is left as it was.
    columns = c;
    return true;
}
