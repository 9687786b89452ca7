// What each course platform's export looks like: its header, its score
// columns and their titles, its name columns.
#include "platform.h"

#include <algorithm>

#include "score.h"
#include "text.h"

namespace {

struct Known_platform {
    Platform platform;
    const char* word; // for --platform
    const char* name; // for people
};

const Known_platform platforms[] = {
    {Platform::canvas, "canvas", "Canvas"}, {Platform::gradescope, "gradescope", "Gradescope"},
    {Platform::d2l, "d2l", "D2L"},          {Platform::blackboard, "blackboard", "Blackboard"},
    {Platform::sakai, "sakai", "Sakai"},    {Platform::moodle, "moodle", "Moodle"},
};

using Header = std::vector<std::string_view>;

// The first column headed name, or header.size() when none is.
std::size_t find_column(const Header& header, std::string_view name) {
    for (std::size_t i = 0; i != header.size(); ++i) {
        if (equal_ignoring_case(header[i], name))
            return i;
    }
    return header.size();
}

bool has_column(const Header& header, std::string_view name) {
    return find_column(header, name) != header.size();
}

// Where needle starts in text, ASCII letters in either case; npos when nowhere.
std::size_t find_ignoring_case(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size())
        return std::string_view::npos;
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        if (equal_ignoring_case(text.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           equal_ignoring_case(text.substr(text.size() - end.size()), end);
}

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_number(std::string_view text) {
    double x;
    return parse_score(text, x);
}

const std::string_view max_points_end = " - Max Points";

// Canvas: "TITLE (DIGITS)".
bool canvas_title(std::string_view header, std::string_view& title) {
    const std::size_t open = header.rfind(" (");
    if (open == std::string_view::npos || header.back() != ')' ||
        !all_digits(header.substr(open + 2, header.size() - open - 3)))
        return false;
    title = header.substr(0, open);
    return true;
}

// D2L: "TITLE Points Grade <...".
bool d2l_title(std::string_view header, std::string_view& title) {
    const std::size_t at = find_ignoring_case(header, " Points Grade <");
    if (at == std::string_view::npos)
        return false;
    title = header.substr(0, at);
    return true;
}

// Blackboard: "TITLE [Total Pts: N Score]" or "... N Percentage]", N a number,
// and anything after the ']'.
bool blackboard_title(std::string_view header, std::string_view& title) {
    const std::string_view marker = " [Total Pts:";
    const std::size_t at = find_ignoring_case(header, marker);
    if (at == std::string_view::npos)
        return false;
    std::string_view rest = header.substr(at + marker.size());
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos)
        return false;
    rest = trimmed(rest.substr(0, close));
    // "N" alone is points out of N, as "N Score" is.
    const std::size_t blank = std::min(rest.find(' '), rest.size());
    if (!is_number(rest.substr(0, blank)))
        return false;
    const std::string_view kind = trimmed(rest.substr(blank));
    if (!kind.empty() && !equal_ignoring_case(kind, "Score") &&
        !equal_ignoring_case(kind, "Percentage"))
        return false;
    title = header.substr(0, at);
    return true;
}

bool has_total_points(std::string_view cell) {
    return find_ignoring_case(cell, "[Total Pts:") != std::string_view::npos;
}

// Sakai: "TITLE [N]", N a number, with a decimal comma in the locales that
// write one ("a1 [10,0]").
bool sakai_title(std::string_view header, std::string_view& title) {
    const std::size_t open = header.rfind(" [");
    double n;
    bool comma = false;
    if (open == std::string_view::npos || header.back() != ']' ||
        read_decimal_comma_cell(header.substr(open + 2, header.size() - open - 3), n, comma) !=
            Score_cell::score)
        return false;
    title = header.substr(0, open);
    return true;
}

// Moodle: "TYPE: TITLE (KIND)", none of the three empty.
bool moodle_title(std::string_view header, std::string_view& title) {
    const std::size_t colon = header.find(": ");
    const std::size_t open = header.rfind(" (");
    if (colon == 0 || colon == std::string_view::npos || open == std::string_view::npos ||
        open <= colon + 2 || header.back() != ')' || open + 3 >= header.size())
        return false;
    title = header.substr(colon + 2, open - colon - 2);
    return true;
}

// The X of Gradescope's "X - Max Points" columns.
std::vector<std::string_view> gradescope_max_points(const Header& header) {
    std::vector<std::string_view> titles;
    for (std::string_view cell : header) {
        if (cell.size() > max_points_end.size() && ends_with_ignoring_case(cell, max_points_end))
            titles.push_back(cell.substr(0, cell.size() - max_points_end.size()));
    }
    return titles;
}

// The number of header's cells that title(cell, ...) takes for a score column.
template <class Title> std::size_t count_titles(const Header& header, Title title) {
    std::string_view t;
    return static_cast<std::size_t>(std::count_if(
        header.begin(), header.end(), [&](std::string_view cell) { return title(cell, t); }));
}

// Moodle: two score columns of one kind at least ("Quiz: Q1 (Real)",
// "Quiz: Q2 (Real)"), so that one comment column such as "Note: late
// (yes/no)" does not make a table Moodle's.
bool moodle_shape(const Header& header) {
    std::vector<std::string_view> kinds;
    for (std::string_view cell : header) {
        std::string_view title;
        if (moodle_title(cell, title))
            kinds.push_back(cell.substr(cell.rfind(" (")));
    }
    std::sort(kinds.begin(), kinds.end());
    return std::adjacent_find(kinds.begin(), kinds.end()) != kinds.end();
}

// The name columns called names, each found or missing.
void name_columns(const Header& header, std::initializer_list<const char*> names,
                  Platform_columns& columns) {
    for (const char* name : names) {
        const std::size_t c = find_column(header, name);
        if (c == header.size())
            columns.missing_names.push_back(name);
        else
            columns.name.push_back(c);
    }
}

// The name columns at positions, counted from 0.
void name_positions(const Header& header, std::initializer_list<std::size_t> positions,
                    Platform_columns& columns) {
    for (std::size_t c : positions) {
        if (c < header.size())
            columns.name.push_back(c);
        else
            columns.missing_names.push_back("column " + std::to_string(c + 1));
    }
}

} // namespace

const char* platform_name(Platform platform) {
    for (const Known_platform& p : platforms) {
        if (p.platform == platform)
            return p.name;
    }
    return "no platform";
}

bool parse_platform(std::string_view word, Platform& platform) {
    if (word == "none") {
        platform = Platform::none;
        return true;
    }
    for (const Known_platform& p : platforms) {
        if (word == p.word) {
            platform = p.platform;
            return true;
        }
    }
    return false;
}

std::string platform_words() {
    std::string words;
    for (const Known_platform& p : platforms)
        words += std::string(p.word) + ", ";
    return words + "none";
}

bool is_gradescope_assignment_export(const Header& header) {
    for (const char* name : {"Name", "SID", "Total Score", "Max Points", "Status"}) {
        if (!has_column(header, name))
            return false;
    }
    return true;
}

Platform recognise_platform(const Header& header) {
    auto has = [&header](std::initializer_list<const char*> names) {
        return std::all_of(names.begin(), names.end(),
                           [&header](const char* n) { return has_column(header, n); });
    };
    // Each platform by its names and by the shape of its score columns, so
    // that a teacher's own table that shares a name or two is not taken for one.
    if (has({"Student", "ID", "SIS User ID", "SIS Login ID"}) && count_titles(header, canvas_title))
        return Platform::canvas;
    if (has({"SID", "Email"}) && !gradescope_max_points(header).empty())
        return Platform::gradescope;
    if (has({"OrgDefinedId"}))
        return Platform::d2l;
    if (has({"Username", "Last Name", "First Name"}) &&
        std::any_of(header.begin(), header.end(), has_total_points))
        return Platform::blackboard;
    if (header.size() >= 2 && equal_ignoring_case(header[0], "Student ID") &&
        (equal_ignoring_case(header[1], "Student Name") ||
         equal_ignoring_case(header[1], "Name")) &&
        count_titles(header, sakai_title))
        return Platform::sakai;
    if (moodle_shape(header))
        return Platform::moodle;
    return Platform::none;
}

namespace {

// True when cell is one of platform's score columns; title is then its title.
// max_points: Gradescope's X of its "X - Max Points" columns.
bool score_title(Platform platform, std::string_view cell,
                 const std::vector<std::string_view>& max_points, std::string_view& title) {
    title = cell;
    switch (platform) {
    case Platform::none:
        break;
    case Platform::canvas:
        return canvas_title(cell, title);
    case Platform::gradescope:
        return std::any_of(max_points.begin(), max_points.end(),
                           [&](std::string_view x) { return equal_ignoring_case(x, cell); });
    case Platform::d2l:
        return d2l_title(cell, title);
    case Platform::blackboard:
        return blackboard_title(cell, title);
    case Platform::sakai:
        return sakai_title(cell, title);
    case Platform::moodle:
        return moodle_title(cell, title);
    }
    return false;
}

} // namespace

Platform_columns platform_columns(Platform platform, const Header& header) {
    Platform_columns columns;
    columns.score.assign(header.size(), false);
    columns.title.assign(header.size(), std::string_view());
    const std::vector<std::string_view> max_points = platform == Platform::gradescope
                                                         ? gradescope_max_points(header)
                                                         : std::vector<std::string_view>();
    for (std::size_t i = 0; i != header.size(); ++i) {
        std::string_view title;
        columns.score[i] = score_title(platform, header[i], max_points, title);
        if (columns.score[i])
            columns.title[i] = trimmed(title);
    }

    switch (platform) {
    case Platform::none:
        break;
    case Platform::canvas:
        name_columns(header, {"Student"}, columns);
        break;
    case Platform::gradescope:
        if (has_column(header, "Name"))
            name_columns(header, {"Name"}, columns);
        else
            name_columns(header, {"First Name", "Last Name"}, columns);
        break;
    case Platform::d2l:
    case Platform::blackboard:
        name_columns(header, {"First Name", "Last Name"}, columns);
        break;
    case Platform::sakai:
        name_positions(header, {1}, columns);
        break;
    case Platform::moodle:
        name_positions(header, {0, 1}, columns);
        break;
    }
    return columns;
}

bool is_platform_non_student(Platform platform, std::string_view name) {
    if (platform != Platform::canvas)
        return false;
    name = trimmed(name);
    return equal_ignoring_case(name, "Student, Test") || equal_ignoring_case(name, "Test Student");
}

bool is_platform_ungraded(Platform platform, std::string_view cell) {
    return platform == Platform::blackboard &&
           (equal_ignoring_case(cell, "Needs Grading") || equal_ignoring_case(cell, "In Progress"));
}
