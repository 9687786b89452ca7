// Feeds arbitrary headers and column options to the platform recognition and
// the choice of columns, and checks both against a reference written plainly
// from the rules: which platform a header is, which of its columns are scores
// and their titles, and which columns each option takes or which problems it
// has. Any difference aborts (a finding).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "columns.h"
#include "platform.h"
#include "reference.h"
#include "spelled.h"

namespace {

// Only A to Z are folded; every other byte, UTF-8 included, is left as it is, so matching ignores
// case for ASCII letters only.
std::string lower(std::string s) {
    for (char& c : s)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return s;
}

// Trims the same blanks as the reader's CSV: space, tab and carriage return; an all-blank cell
// gives the empty string.
std::string trim(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool number(const std::string& s) {
    double x;
    return reference_score(s, x);
}

using Cells = std::vector<std::string>;

// Whole-cell equality ignoring case; main passes cells already trimmed.
bool has(const Cells& cells, const std::string& name) {
    for (const std::string& c : cells) {
        if (lower(c) == lower(name))
            return true;
    }
    return false;
}

// lower keeps a string's length, so the suffix is cut from the original and compared without case.
bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && lower(s.substr(s.size() - end.size())) == lower(end);
}

// Each rule of a platform's score columns: the title, or false.
bool canvas(const std::string& c, std::string& title) {
    // From the end: ')', digits, then " (".
    if (c.empty() || c.back() != ')')
        return false;
    // k walks back over the digits before ')': "Quiz 1 (1234)" stops with k at the '1' after the
    // parenthesis, finds " (" before it, and gives the title "Quiz 1".
    std::size_t k = c.size() - 1;
    while (k > 0 && digit(c[k - 1]))
        --k;
    // k == c.size() - 1 rejects "Quiz ()", with no digits; k < 2 keeps the compare within the
    // cell.
    if (k == c.size() - 1 || k < 2 || c.compare(k - 2, 2, " (") != 0)
        return false;
    title = c.substr(0, k - 2);
    return true;
}

// A column is a score when another cell is its text, ignoring case, followed by " - Max Points"
// (13 characters), as "HW1" with "HW1 - Max Points"; the length test needs a non-empty stem. No
// title is set here.
bool gradescope(const Cells& cells, const std::string& c) {
    for (const std::string& other : cells) {
        if (other.size() > 13 && ends_with(other, " - Max Points") &&
            lower(other.substr(0, other.size() - 13)) == lower(c))
            return true;
    }
    return false;
}

bool d2l(const std::string& c, std::string& title) {
    // The position is found in the lowered copy and used on the original, which lower leaves at
    // the same length: "Lab 2 Points Grade <...>" gives "Lab 2".
    const std::size_t k = lower(c).find(" points grade <");
    if (k == std::string::npos)
        return false;
    title = c.substr(0, k);
    return true;
}

bool blackboard(const std::string& c, std::string& title) {
    // " [total pts:" is 12 characters, the skip at 720; "Exam [Total Pts: 100 Score]" gives the
    // inside "100 Score", the number "100", the kind "score" and the title "Exam".
    const std::size_t k = lower(c).find(" [total pts:");
    if (k == std::string::npos)
        return false;
    const std::size_t close = c.find(']', k);
    if (close == std::string::npos)
        return false;
    const std::string inside = trim(c.substr(k + 12, close - k - 12));
    // With no space the whole inside must be the number and the kind is empty, which is accepted.
    const std::size_t space = std::min(inside.find(' '), inside.size());
    if (!number(inside.substr(0, space)))
        return false;
    const std::string kind = lower(trim(inside.substr(space)));
    if (!kind.empty() && kind != "score" && kind != "percentage")
        return false;
    title = c.substr(0, k);
    return true;
}

// A number, or one with its one comma between two digits as its point.
bool comma_number(std::string text) {
    // Exactly one comma with a digit on each side becomes a point, so "12,5" is read as 12.5;
    // "1,2,3" and ",5" are left as they are for number to judge.
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos && comma > 0 &&
        comma + 1 < text.size() && digit(text[comma - 1]) && digit(text[comma + 1]))
        text[comma] = '.';
    return number(text);
}

bool sakai(const std::string& c, std::string& title) {
    // When " [" is found the cell is not empty, so back() is valid; the bracket's contents must be
    // a comma_number, as "Essay [12,5]" with the title "Essay".
    const std::size_t k = c.rfind(" [");
    if (k == std::string::npos || c.back() != ']' ||
        !comma_number(c.substr(k + 2, c.size() - k - 3)))
        return false;
    title = c.substr(0, k);
    return true;
}

// The title lies between the first ": " and the last " (": "Quiz: Week 1 (Real)" gives "Week 1".
// open >= colon + 3 keeps the title non-empty, and c.size() - open >= 4 needs at least one
// character between " (" and ')'.
bool moodle(const std::string& c, std::string& title) {
    const std::size_t colon = c.find(": ");
    const std::size_t open = c.rfind(" (");
    if (colon == std::string::npos || colon == 0 || open == std::string::npos || open < colon + 3 ||
        c.back() != ')' || c.size() - open < 4)
        return false;
    title = c.substr(colon + 2, open - colon - 2);
    return true;
}

// The cells rule takes for score columns.
template <class Rule> std::size_t titles(const Cells& cells, Rule rule) {
    // Counts the cells the rule accepts; the titles it writes are overwritten each call and never
    // used.
    std::size_t n = 0;
    std::string title;
    for (const std::string& c : cells)
        n += rule(c, title) ? 1 : 0;
    return n;
}

// The platforms are tried in a fixed order and the first that fits wins, so a header meeting both
// the Gradescope and D2L tests is Gradescope.
Platform reference_platform(const Cells& cells) {
    if (has(cells, "Student") && has(cells, "ID") && has(cells, "SIS User ID") &&
        has(cells, "SIS Login ID") && titles(cells, canvas) != 0)
        return Platform::canvas;
    bool max_points = false;
    for (const std::string& c : cells)
        max_points = max_points || (c.size() > 13 && ends_with(c, " - Max Points"));
    if (has(cells, "SID") && has(cells, "Email") && max_points)
        return Platform::gradescope;
    if (has(cells, "OrgDefinedId"))
        return Platform::d2l;
    bool total_points = false;
    for (const std::string& c : cells)
        total_points = total_points || lower(c).find("[total pts:") != std::string::npos;
    if (has(cells, "Username") && has(cells, "Last Name") && has(cells, "First Name") &&
        total_points)
        return Platform::blackboard;
    // Sakai, unlike the others, needs its two identity columns in the first two places.
    if (cells.size() >= 2 && lower(cells[0]) == "student id" &&
        (lower(cells[1]) == "student name" || lower(cells[1]) == "name") &&
        titles(cells, sakai) != 0)
        return Platform::sakai;
    // Two Moodle columns of one kind: the text from the last " (" on.
    std::vector<std::string> kinds;
    std::string title;
    for (const std::string& c : cells) {
        if (moodle(c, title))
            kinds.push_back(c.substr(c.rfind(" (")));
    }
    // Kinds are compared exactly, case included: "A: x (Real)" and "B: y (Real)" make Moodle,
    // while one such column alone does not.
    for (std::size_t i = 0; i != kinds.size(); ++i) {
        for (std::size_t j = i + 1; j != kinds.size(); ++j) {
            if (kinds[i] == kinds[j])
                return Platform::moodle;
        }
    }
    return Platform::none;
}

// The score columns of a platform's header and their titles (empty for none).
void reference_scores(Platform p, const Cells& cells, std::vector<bool>& score, Cells& titles) {
    // Under none every column is a score with an empty title; under a platform each is set by that
    // platform's rule.
    score.assign(cells.size(), p == Platform::none);
    titles.assign(cells.size(), "");
    for (std::size_t i = 0; i != cells.size(); ++i) {
        // The title starts as the cell, so Gradescope, whose rule sets none, gets the cell itself,
        // trimmed.
        std::string title = cells[i];
        bool s = false;
        if (p == Platform::canvas)
            s = canvas(cells[i], title);
        else if (p == Platform::gradescope)
            s = gradescope(cells, cells[i]);
        else if (p == Platform::d2l)
            s = d2l(cells[i], title);
        else if (p == Platform::blackboard)
            s = blackboard(cells[i], title);
        else if (p == Platform::sakai)
            s = sakai(cells[i], title);
        else if (p == Platform::moodle)
            s = moodle(cells[i], title);
        if (p != Platform::none) {
            score[i] = s;
            titles[i] = s ? trim(title) : "";
        }
    }
}

// The platform's name columns, or the names it lacks as problems.
std::vector<std::size_t> reference_names(Platform p, const Cells& cells, Cells& missing) {
    // find takes the first cell equal to the name ignoring case; an absent name is kept as written
    // here, for the message.
    std::vector<std::size_t> names;
    auto find = [&](const char* name) {
        for (std::size_t i = 0; i != cells.size(); ++i) {
            if (lower(cells[i]) == lower(name)) {
                names.push_back(i);
                return;
            }
        }
        missing.push_back(name);
    };
    // Positional names: a one-cell Moodle header gives the name column 0 and the missing "column
    // 2".
    auto at = [&](std::size_t i) {
        if (i < cells.size())
            names.push_back(i);
        else
            missing.push_back("column " + std::to_string(i + 1));
    };
    if (p == Platform::canvas) {
        find("Student");
    } else if (p == Platform::gradescope) {
        // Gradescope's names come from "Name" when present, else from both "First Name" and "Last
        // Name"; under none, nothing is found and nothing is missing.
        if (has(cells, "Name")) {
            find("Name");
        } else {
            find("First Name");
            find("Last Name");
        }
    } else if (p == Platform::d2l || p == Platform::blackboard) {
        find("First Name");
        find("Last Name");
    } else if (p == Platform::sakai) {
        at(1);
    } else if (p == Platform::moodle) {
        at(0);
        at(1);
    }
    return names;
}

std::string quoted(const std::string& pattern) {
    return "'" + printable(pattern) + "'";
}

// What choose_columns should give: the columns, or every problem in order.
struct Reference_choice {
    // Held by reference: the cells must outlive the choice.
    const Cells& cells;
    Platform platform;
    // Columns matched by any "x:" pattern, which candidates never offers to any option.
    std::vector<bool> score, excepted;
    // Conflicts are kept apart because every conflict is reported after every problem.
    Cells titles, problems, conflicts;
    // The option that took each column, empty while none has; a second taker makes a conflict.
    std::vector<std::string> by;

    Reference_choice(const Cells& c, Platform p, const Cells& except)
        : cells(c), platform(p), excepted(c.size(), false), by(c.size()) {
        // Scores and titles come first, since matches, used for the exceptions, looks at the
        // titles.
        reference_scores(p, c, score, titles);
        for (std::size_t i = 0; i != c.size(); ++i) {
            for (const std::string& x : except)
                excepted[i] = excepted[i] || matches(x, i);
        }
    }
    // A pattern may match a score column's title as well as its cell: "Quiz 1" picks the Canvas
    // column "Quiz 1 (1234)".
    bool matches(const std::string& pattern, std::size_t i) const {
        return pattern_matches(pattern, cells[i]) ||
               (!titles[i].empty() && pattern_matches(pattern, titles[i]));
    }
    // Candidates come in column order, which both the list in the message and the taking rely on.
    std::vector<std::size_t> candidates(const std::string& pattern, bool scores_only) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i != cells.size(); ++i) {
            if ((!scores_only || score[i]) && !excepted[i] && matches(pattern, i))
                found.push_back(i);
        }
        return found;
    }
    // The first taker keeps the column: one taken by --midterm and then by --homework gives one
    // conflict naming both.
    void take(std::size_t i, const std::string& option) {
        if (by[i].empty())
            by[i] = option;
        else
            conflicts.push_back("column " + reference_message_text(cells[i]) +
                                " is chosen by both " + by[i] + " and " + option);
    }
    // The message of a pattern that matches no score column; under a
    // platform, it names the first other column the pattern matches.
    std::string no_match(const std::string& option, const std::string& pattern) const {
        const std::string message = "no column matches " + option + " " + quoted(pattern);
        // The other columns are sought among all, scores or not, but excepted ones are still left
        // out.
        const std::vector<std::size_t> other = candidates(pattern, false);
        if (platform == Platform::none || other.empty())
            return message;
        return message + " among the " + platform_name(platform) + " export's score columns (" +
               quoted(cells[other[0]]) + " is not one; --platform none reads the header as it is)";
    }
    // Exactly one candidate is needed; on either problem the column is left as it was.
    void one(const std::string& option, const std::string& pattern, bool scores_only,
             std::size_t& column) {
        const std::vector<std::size_t> found = candidates(pattern, scores_only);
        if (found.empty()) {
            problems.push_back(no_match(option, pattern));
        } else if (found.size() > 1) {
            std::string list;
            for (std::size_t i : found)
                list += (list.empty() ? "" : ", ") + reference_message_text(cells[i]);
            problems.push_back(option + " " + quoted(pattern) + " matches " +
                               std::to_string(found.size()) + " columns: " + list);
        } else {
            column = found[0];
            take(column, option);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses the platform (7: the one recognised); then lines:
    // "n:", "m:", "f:", "h:", "x:" and a pattern for an option, any other a
    // header cell.
    if (size == 0 || size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Row header;
    Cells cells;
    Column_patterns patterns;
    std::size_t start = 0;
    // The test is <= so that an empty text, or one ending in a newline, still gives one last empty
    // line, which becomes an empty header cell.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::string kind = line.substr(0, 2);
        const std::string pattern = line.size() > 2 ? line.substr(2) : "";
        // Only the first "m:" and the first "f:" are options; a later one falls through to the
        // last branch and becomes a header cell.
        if (kind == "n:")
            patterns.name.push_back(pattern);
        else if (kind == "m:" && patterns.midterm.empty())
            patterns.midterm.push_back(pattern);
        else if (kind == "f:" && patterns.final.empty())
            patterns.final.push_back(pattern);
        else if (kind == "h:")
            patterns.homework.push_back(pattern);
        else if (kind == "x:")
            patterns.except.push_back(pattern);
        else {
            // The reader's header gets the line as it is and the reference its trimmed form, so
            // the checks pass only where the two agree on trimming.
            header.add_cell(line);
            cells.push_back(trim(line));
        }
    }
    // Values 0 to 6 of the low three bits are cast straight to a platform; 7, which the % 7 would
    // make 0, is replaced by the recognised one.
    Platform platform = static_cast<Platform>(data[0] % 8 % 7);
    if (data[0] % 8 == 7) {
        platform = reference_platform(cells);
        require(recognise_platform(header_cells(header)) == platform);
    }

    // The platform's own columns, as the reference finds them.
    const Platform_columns found = platform_columns(platform, header_cells(header));
    Reference_choice expected(cells, platform, patterns.except);
    Cells missing;
    const std::vector<std::size_t> names = reference_names(platform, cells, missing);
    // Under none there are no platform columns to check: scores all hold by the rule at 807, and
    // names are never sought.
    if (platform != Platform::none) {
        for (std::size_t i = 0; i != cells.size(); ++i) {
            require(found.score[i] == expected.score[i]);
            require(std::string(found.title[i]) == expected.titles[i]);
        }
        require(found.name == names);
        require(found.missing_names == missing);
    }

    // The choice.
    Columns chosen;
    chosen.homework_to_end = false;
    // Each stays 0 unless one finds its pattern's single column.
    std::vector<std::size_t> name_columns(patterns.name.size(), 0);
    for (std::size_t k = 0; k != patterns.name.size(); ++k)
        expected.one("--name", patterns.name[k], false, name_columns[k]);
    // Without --name the platform's own names are used, each missing one a problem; under none the
    // list is empty, so nothing is taken.
    if (patterns.name.empty()) {
        for (const std::string& m : missing)
            expected.problems.push_back("no column " + quoted(m) + " for a " +
                                        platform_name(platform) + " export's names (give --name)");
        for (std::size_t c : names)
            expected.take(c, "the platform's name");
        name_columns = names;
    }
    // At most one pattern each, from the parsing above, and only score columns are candidates.
    for (const std::string& p : patterns.midterm)
        expected.one("--midterm", p, true, chosen.midterm);
    for (const std::string& p : patterns.final)
        expected.one("--final", p, true, chosen.final);
    std::vector<bool> homework(cells.size(), false);
    // Homework takes every candidate of every pattern; only a pattern matching none is a problem.
    for (const std::string& p : patterns.homework) {
        const std::vector<std::size_t> any = expected.candidates(p, true);
        if (any.empty())
            expected.problems.push_back(expected.no_match("--homework", p));
        for (std::size_t i : any)
            homework[i] = true;
    }
    // Taking in column order, after all patterns, takes a column matched by two homework patterns
    // once, so homework never conflicts with itself.
    for (std::size_t i = 0; i != cells.size(); ++i) {
        if (homework[i]) {
            expected.take(i, "--homework");
            chosen.homework.push_back(i);
        }
    }
    // Expected order: the name problems, then midterm, final and homework problems, then every
    // conflict.
    Cells all = expected.problems;
    all.insert(all.end(), expected.conflicts.begin(), expected.conflicts.end());

    Columns columns;
    std::vector<std::string> problems;
    const bool ok =
        choose_columns(header, patterns, platform, spelled_options(), columns, problems);
    require(problems == all);
    require(ok == all.empty());
    // The chosen columns are compared only when the choice succeeded.
    if (ok) {
        require(columns.name == name_columns);
        require(columns.midterm == chosen.midterm && columns.final == chosen.final);
        require(columns.homework == chosen.homework);
    }
    return 0;
}
