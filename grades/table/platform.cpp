// What each course platform's export looks like: its header, its score
// columns and their titles, its name columns.
#include "platform.h"

#include <algorithm>

#include "score.h"
#include "text.h"

namespace {

using Header = std::vector<std::string_view>;

// The first column headed name, or header.size() when none is.
std::size_t find_column(const Header& header, std::string_view name) {
    // A plain left-to-right scan, so when two cells match the name the first one wins; each cell
    // is compared whole, not searched.
    for (std::size_t i = 0; i != header.size(); ++i) {
        if (equal_ignoring_case(header[i], name))
            return i;
    }
    // header.size() stands for "not found" because it is one past the last index; has_column and
    // name_columns test against it, and platform_identity turns it into npos.
    return header.size();
}

bool has_column(const Header& header, std::string_view name) {
    return find_column(header, name) != header.size();
}

// Where needle starts in text, ASCII letters in either case; npos when nowhere.
std::size_t find_ignoring_case(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size())
        return std::string_view::npos;
    // Tries each start position in turn: " Points Grade <" in "Quiz 1 Points Grade <Numeric>" is
    // found at 6, which leaves the title "Quiz 1".
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        if (equal_ignoring_case(text.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
    // The size test has to come first: for a text shorter than end, text.size() - end.size() would
    // wrap around to a huge start.
    return text.size() >= end.size() &&
           equal_ignoring_case(text.substr(text.size() - end.size()), end);
}

bool all_digits(std::string_view text) {
    // An empty text fails, so that "HW1 ()" does not count as a Canvas score header.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only whether parse_score accepts the text matters; the parsed value is thrown away.
bool is_number(std::string_view text) {
    double x;
    return parse_score(text, x);
}

const std::string_view max_points_end = " - Max Points";

// Canvas: "TITLE (DIGITS)".
bool canvas_title(std::string_view header, std::string_view& title) {
    // rfind takes the last " (", so "Quiz (Part 2) (501)" gives the title "Quiz (Part 2)" and the
    // digits "501". The length size - open - 3 leaves out the " (" and the closing ")".
    const std::size_t open = header.rfind(" (");
    // rfind on an empty header returns npos, so back() is reached only when the header is not
    // empty.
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

// What Blackboard's score headers hold: "[Total Pts: 10 Score]".
const std::string_view total_points = "[Total Pts:";

// Blackboard: "TITLE [Total Pts: N Score]" or "... N Percentage]", N a number,
// and anything after the ']'.
bool blackboard_title(std::string_view header, std::string_view& title) {
    // The leading blank keeps it out of the title: in "HW1 [Total Pts: 10 Score]", at points to
    // the blank after "HW1", so the title is "HW1".
    const std::string marker = " " + std::string(total_points);
    const std::size_t at = find_ignoring_case(header, marker);
    if (at == std::string_view::npos)
        return false;
    // rest starts just after the colon; the text after ']' is ignored.
    std::string_view rest = header.substr(at + marker.size());
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos)
        return false;
    // For "HW1 [Total Pts: 10 Score]", rest is now "10 Score"; blank is then 2 and kind is
    // "Score".
    rest = trimmed(rest.substr(0, close));
    // "N" alone is points out of N, as "N Score" is.
    const std::size_t blank = std::min(rest.find(' '), rest.size());
    if (!is_number(rest.substr(0, blank)))
        return false;
    // An empty kind means the bare "[Total Pts: 10]" form.
    const std::string_view kind = trimmed(rest.substr(blank));
    if (!kind.empty() && !equal_ignoring_case(kind, "Score") &&
        !equal_ignoring_case(kind, "Percentage"))
        return false;
    title = header.substr(0, at);
    return true;
}

// Recognition only needs one cell that holds the marker anywhere, whether or not blackboard_title
// accepts that cell.
bool has_total_points(std::string_view cell) {
    return find_ignoring_case(cell, total_points) != std::string_view::npos;
}

// Sakai: "TITLE [N]", N a number, with a decimal comma in the locales that
// write one ("a1 [10,0]").
bool sakai_title(std::string_view header, std::string_view& title) {
    // For "a1 [10,0]", open is 2 and the text between the brackets is "10,0"; comma is an output
    // of the read that is not used here.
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
    // find takes the first ": " and rfind the last " (". For "Quiz: Q1 (Real)", colon is 4 and
    // open is 8, which gives the title "Q1".
    const std::size_t colon = header.find(": ");
    const std::size_t open = header.rfind(" (");
    // colon == 0 rejects an empty TYPE, open <= colon + 2 an empty TITLE, and open + 3 >= size an
    // empty KIND, because the " (" and ")" take three characters.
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
        // The strict size test keeps a bare " - Max Points" cell from adding an empty title.
        if (cell.size() > max_points_end.size() && ends_with_ignoring_case(cell, max_points_end))
            titles.push_back(cell.substr(0, cell.size() - max_points_end.size()));
    }
    return titles;
}

// The number of header's cells that title(cell, ...) takes for a score column.
template <class Title> std::size_t count_titles(const Header& header, Title title) {
    // t only receives titles that are thrown away; callers compare the count with zero.
    std::string_view t;
    return static_cast<std::size_t>(std::count_if(
        header.begin(), header.end(), [&](std::string_view cell) { return title(cell, t); }));
}

// Moodle: two score columns of one kind at least ("Quiz: Q1 (Real)",
// "Quiz: Q2 (Real)"), so that one comment column such as "Note: late
// (yes/no)" does not make a table Moodle's.
bool moodle_shape(const Header& header) {
    // Each entry keeps the " (KIND)" suffix, such as " (Real)". Sorting brings equal suffixes
    // together, so adjacent_find finds a pair; columns that all have different kinds fail.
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
    // Names are handled in the order given, so the name vector keeps the join order (first name,
    // then last name) whatever order the header uses.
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
    // A position past the header is reported 1-based: position 1 missing becomes "column 2".
    for (std::size_t c : positions) {
        if (c < header.size())
            columns.name.push_back(c);
        else
            columns.missing_names.push_back("column " + std::to_string(c + 1));
    }
}

// The number after marker in header, up to a blank or one of stops.
bool number_after(std::string_view header, std::string_view marker, std::string_view stops,
                  double& max) {
    // Unlike the other searches here, this find is case-sensitive. Only the characters in stops
    // end the number: in "Numeric MaxPoints:10 Weight", rest is cut at the blank to "10".
    const std::size_t at = header.find(marker);
    if (at == std::string_view::npos)
        return false;
    std::string_view rest = header.substr(at + marker.size());
    rest = rest.substr(0, std::min(rest.find_first_of(stops), rest.size()));
    double x;
    // !(x > 0) rejects zero, negative values and NaN; max is written only when the function
    // succeeds.
    if (!parse_score(rest, x) || !(x > 0))
        return false;
    max = x;
    return true;
}

// Each platform's recognition, score titles, name columns and header maxima.

bool canvas_export(const Header& header) {
    // Canvas needs all four fixed columns plus at least one "TITLE (DIGITS)" column.
    return has_column(header, "Student") && has_column(header, "ID") &&
           has_column(header, "SIS User ID") && has_column(header, "SIS Login ID") &&
           count_titles(header, canvas_title) != 0;
}
bool canvas_score(std::string_view cell, const Header&, std::string_view& title) {
    return canvas_title(cell, title);
}
void canvas_names(const Header& header, Platform_columns& columns) {
    name_columns(header, {"Student"}, columns);
}

bool gradescope_export(const Header& header) {
    return has_column(header, "SID") && has_column(header, "Email") &&
           !gradescope_max_points(header).empty();
}
// A column X with an "X - Max Points" column beside it.
bool gradescope_score(std::string_view cell, const Header& header, std::string_view& title) {
    // title is set to the whole cell even when the cell is not a score. The "X - Max Points"
    // lookup does not care about case.
    title = cell;
    return !cell.empty() && has_column(header, std::string(cell) + std::string(max_points_end));
}
void gradescope_names(const Header& header, Platform_columns& columns) {
    // One Name column is used when there is one; otherwise the first and last name columns are
    // joined.
    if (has_column(header, "Name"))
        name_columns(header, {"Name"}, columns);
    else
        name_columns(header, {"First Name", "Last Name"}, columns);
}

bool d2l_export(const Header& header) {
    // OrgDefinedId alone is enough; because of the table order, Canvas and Gradescope are tried
    // before this check.
    return has_column(header, "OrgDefinedId");
}
bool d2l_score(std::string_view cell, const Header&, std::string_view& title) {
    return d2l_title(cell, title);
}
void first_and_last_names(const Header& header, Platform_columns& columns) {
    name_columns(header, {"First Name", "Last Name"}, columns);
}
// "... Points Grade <Numeric MaxPoints:10 ...>".
bool d2l_maximum(std::string_view header, double& max) {
    // In "<Numeric MaxPoints:10 Weight:1>", reading stops at the blank and gives 10; '>' ends a
    // number that comes last.
    return number_after(header, "MaxPoints:", " \t>", max);
}

bool blackboard_export(const Header& header) {
    // These three names plus one "[Total Pts:" cell are enough.
    return has_column(header, "Username") && has_column(header, "Last Name") &&
           has_column(header, "First Name") &&
           std::any_of(header.begin(), header.end(), has_total_points);
}
bool blackboard_score(std::string_view cell, const Header&, std::string_view& title) {
    return blackboard_title(cell, title);
}
bool blackboard_maximum(std::string_view header, double& max) {
    // The trailing blank in the marker puts rest right at the number: "[Total Pts: 10 Score]"
    // gives "10", and ']' ends the bare form.
    return number_after(header, std::string(total_points) + " ", " \t]", max);
}
// "[Total Pts: 10 Percentage]": the column's scores are percentages already.
bool blackboard_percentage(std::string_view header) {
    // When at is npos, find(']', npos) also returns npos, so the single check below covers both
    // cases.
    const std::size_t at = header.find(std::string(total_points) + " ");
    const std::size_t close = header.find(']', at);
    if (at == std::string_view::npos || close == std::string_view::npos)
        return false;
    const std::string_view inside = trimmed(header.substr(at, close - at));
    const std::string_view kind = " Percentage";
    // inside runs from '[' to just before ']', for example "[Total Pts: 10 Percentage", and only
    // its end is tested, without regard to case.
    return inside.size() > kind.size() &&
           equal_ignoring_case(inside.substr(inside.size() - kind.size()), kind);
}

bool sakai_export(const Header& header) {
    // Sakai is recognised by the first two cells' positions, not just their presence, and by at
    // least one "TITLE [N]" column.
    return header.size() >= 2 && equal_ignoring_case(header[0], "Student ID") &&
           (equal_ignoring_case(header[1], "Student Name") ||
            equal_ignoring_case(header[1], "Name")) &&
           count_titles(header, sakai_title) != 0;
}
bool sakai_score(std::string_view cell, const Header&, std::string_view& title) {
    return sakai_title(cell, title);
}
void sakai_names(const Header& header, Platform_columns& columns) {
    name_positions(header, {1}, columns);
}
// "[N]" at the end, written with a decimal comma in some locales: "[10,0]".
bool sakai_maximum(std::string_view header, double& max) {
    // Unlike sakai_title, no blank is needed before '['. Because header_maximum tries every
    // platform, any header ending in "[10]" yields 10.
    if (header.empty() || header.back() != ']')
        return false;
    const std::size_t open = header.rfind('[');
    double x;
    bool comma = false;
    if (open == std::string_view::npos ||
        read_decimal_comma_cell(header.substr(open + 1, header.size() - open - 2), x, comma) !=
            Score_cell::score ||
        !(x > 0))
        return false;
    max = x;
    return true;
}

bool moodle_score(std::string_view cell, const Header&, std::string_view& title) {
    return moodle_title(cell, title);
}
void moodle_names(const Header& header, Platform_columns& columns) {
    // Moodle's first two columns, whatever language their headers are in.
    name_positions(header, {0, 1}, columns);
}

// Moodle's identity columns, in any language: its email address (the first
// column whose header has "mail" in it, "Email address", "E-Mail-Adresse"),
// and its ID number ("ID number", "ID-Nummer": a header that starts "ID").
std::size_t moodle_identity(const Header& header, std::size_t k) {
    // Score columns are skipped, so "Quiz: Email etiquette (Real)" is never taken for the email
    // column.
    for (std::size_t i = 0; i != header.size(); ++i) {
        const std::string_view h = header[i];
        std::string_view title;
        if (moodle_title(h, title))
            continue; // a score column
        // When k is 1, the header must start with "ID" followed by a blank or '-', so "ID number"
        // and "ID-Nummer" match but "IDs" does not.
        if (k == 0 ? find_ignoring_case(h, "mail") != std::string_view::npos
                   : h.size() > 2 && equal_ignoring_case(h.substr(0, 2), "ID") &&
                         (h[2] == ' ' || h[2] == '-'))
            return i;
    }
    // header.size() means not found; platform_identity turns it into npos.
    return header.size();
}

// The import files, one a platform that takes one.
Platform_import canvas_import() {
    Platform_import i;
    i.taken = true;
    // The index in each column refers to the descriptor's identity list: 0 is "ID" and 3 is
    // "Section"; -1 is the student's name.
    i.columns = {
        {"Student", -1}, {"ID", 0}, {"SIS User ID", 1}, {"SIS Login ID", 2}, {"Section", 3}};
    // match holds indices into the same identity list.
    i.match = {0, 1};
    i.match_words = "SIS User ID or ID";
    i.points_possible = true;
    i.letters = true;
    return i;
}
Platform_import moodle_import() {
    Platform_import i;
    i.taken = true;
    // A null header means the file reuses the export's own header. The two entries are identity 0
    // (email) and identity 1 (ID number), and first_present keeps only the first one found.
    i.columns = {{nullptr, 0}, {nullptr, 1}};
    i.first_present = true;
    i.match = {0, 1};
    i.match_words = "email address or ID number";
    i.letters = true;
    return i;
}
Platform_import d2l_import() {
    Platform_import i;
    i.taken = true;
    i.columns = {{"OrgDefinedId", 0}, {"Username", 1}};
    i.match = {0, 1};
    i.match_words = "OrgDefinedId or Username";
    i.grade_end = " Points Grade";
    i.end_of_line = "End-of-Line Indicator";
    return i;
}
Platform_import blackboard_import() {
    Platform_import i;
    i.taken = true;
    i.columns = {{"Username", 0}};
    i.match = {0};
    i.match_words = "Username";
    i.quote_all = true;
    return i;
}
Platform_import sakai_import() {
    Platform_import i;
    i.taken = true;
    i.columns = {{"Student ID", 0}, {"Student Name", -1}};
    i.match = {0};
    i.match_words = "Student ID";
    // The grade column is headed with the title followed by " [100]".
    i.grade_end = " [100]";
    i.letters = true;
    return i;
}

// Every platform, in the order their exports are recognised in: each by its
// names and by the shape of its score columns, so that a teacher's own table
// that shares a name or two is not taken for one.
const Platform_descriptor descriptors[] = {
    {Platform::canvas,
     "canvas",
     "Canvas",
     canvas_export,
     canvas_score,
     canvas_names,
     {"ID", "SIS User ID", "SIS Login ID", "Section"},
     nullptr,
     {"Student, Test", "Test Student"},
     {},
     nullptr,
     nullptr,
     nullptr,
     canvas_import()},
    {Platform::gradescope,
     "gradescope",
     "Gradescope",
     gradescope_export,
     gradescope_score,
     gradescope_names,
     {"SID", "Email"},
     nullptr,
     {},
     {},
     nullptr,
     nullptr,
     max_points_end.data(),
     Platform_import()},
    {Platform::d2l,
     "d2l",
     "D2L",
     d2l_export,
     d2l_score,
     first_and_last_names,
     {"OrgDefinedId", "Username"},
     nullptr,
     {},
     {},
     d2l_maximum,
     nullptr,
     nullptr,
     d2l_import()},
    {Platform::blackboard,
     "blackboard",
     "Blackboard",
     blackboard_export,
     blackboard_score,
     first_and_last_names,
     {"Username"},
     nullptr,
     {},
     {"Needs Grading", "In Progress"},
     blackboard_maximum,
     blackboard_percentage,
     nullptr,
     blackboard_import()},
    {Platform::sakai,
     "sakai",
     "Sakai",
     sakai_export,
     sakai_score,
     sakai_names,
     {"Student ID"},
     nullptr,
     {},
     {},
     sakai_maximum,
     nullptr,
     nullptr,
     sakai_import()},
    {Platform::moodle,
     "moodle",
     "Moodle",
     moodle_shape,
     moodle_score,
     moodle_names,
     {"Email address", "ID number"},
     moodle_identity,
     {},
     {},
     nullptr,
     nullptr,
     nullptr,
     moodle_import()},
};

// Without a platform: no export, no score column of its own, no names.
const Platform_descriptor no_platform = {
    Platform::none, "none",  "no platform", nullptr,          nullptr, nullptr, {}, nullptr, {}, {},
    nullptr,        nullptr, nullptr,       Platform_import()};

// Each word must equal the whole text, without regard to case; with no words the result is false.
bool is_one_of(const std::vector<const char*>& words, std::string_view text) {
    return std::any_of(words.begin(), words.end(),
                       [text](const char* w) { return equal_ignoring_case(text, w); });
}

} // namespace

// Platform::none, and any value not in the table, falls through to no_platform.
const Platform_descriptor& platform_descriptor(Platform platform) {
    for (const Platform_descriptor& d : descriptors) {
        if (d.platform == platform)
            return d;
    }
    return no_platform;
}

const char* platform_name(Platform platform) {
    return platform_descriptor(platform).name;
}

bool parse_platform(std::string_view word, Platform& platform) {
    // The comparison is exact and case-sensitive: "Canvas" is not accepted.
    if (word == no_platform.word) {
        platform = Platform::none;
        return true;
    }
    for (const Platform_descriptor& d : descriptors) {
        if (word == d.word) {
            platform = d.platform;
            return true;
        }
    }
    return false;
}

std::string platform_words() {
    std::string words;
    for (const Platform_descriptor& d : descriptors)
        words += std::string(d.word) + ", ";
    // "none" is appended last with no comma after it, matching the list in the header file's
    // comment.
    return words + no_platform.word;
}

std::string platform_names() {
    std::string names;
    for (const Platform_descriptor& d : descriptors)
        names += (names.empty() ? "" : ", ") + std::string(d.name);
    return names;
}

bool is_gradescope_assignment_export(const Header& header) {
    // Every one of the five columns must be present; the first missing one ends the check.
    for (const char* name : {"Name", "SID", "Total Score", "Max Points", "Status"}) {
        if (!has_column(header, name))
            return false;
    }
    return true;
}

Platform recognise_platform(const Header& header) {
    // The first descriptor that recognises the header wins, so table order decides when more than
    // one would match.
    for (const Platform_descriptor& d : descriptors) {
        if (d.recognise(header))
            return d.platform;
    }
    return Platform::none;
}

Platform_columns platform_columns(Platform platform, const Header& header) {
    const Platform_descriptor& d = platform_descriptor(platform);
    Platform_columns columns;
    // Both vectors get one entry per column before any early return, so callers can index them
    // even for none.
    columns.score.assign(header.size(), false);
    columns.title.assign(header.size(), std::string_view());
    // Identity is filled in before the return below, so it is set for every platform, including
    // none (an empty list).
    columns.identity = platform_identity(platform, header);
    if (d.score_title == nullptr)
        return columns;
    for (std::size_t i = 0; i != header.size(); ++i) {
        // Only score columns store a trimmed title; every other column keeps an empty view.
        std::string_view title = header[i];
        columns.score[i] = d.score_title(header[i], header, title);
        if (columns.score[i])
            columns.title[i] = trimmed(title);
    }
    // none returns earlier, so names is only called for table entries, each of which supplies it.
    d.names(header, columns);
    return columns;
}

std::vector<std::size_t> platform_identity(Platform platform, const Header& header) {
    const Platform_descriptor& d = platform_descriptor(platform);
    std::vector<std::size_t> identity;
    for (std::size_t k = 0; k != d.identity.size(); ++k) {
        // k is the identity's position in the descriptor: for Moodle, 0 is the email column and 1
        // is the ID number.
        const std::size_t c = d.find_identity != nullptr ? d.find_identity(header, k)
                                                         : find_column(header, d.identity[k]);
        // Any result that is not a column, such as the header.size() sentinel, becomes npos.
        identity.push_back(c < header.size() ? c : std::string::npos);
    }
    return identity;
}

bool is_platform_non_student(Platform platform, std::string_view name) {
    // Asked of every row: most platforms have no such row, and are done at once.
    const std::vector<const char*>& names = platform_descriptor(platform).non_students;
    return !names.empty() && is_one_of(names, trimmed(name));
}

bool is_platform_ungraded(Platform platform, std::string_view cell) {
    // The cell is compared as given, without trimming, unlike the name check above.
    return is_one_of(platform_descriptor(platform).ungraded, cell);
}

bool header_maximum(std::string_view header, double& max) {
    // The header is trimmed once, then D2L, Blackboard and Sakai are tried in table order; the
    // first that reads a maximum wins, and max is left untouched when none does.
    header = trimmed(header);
    for (const Platform_descriptor& d : descriptors) {
        if (d.header_maximum != nullptr && d.header_maximum(header, max))
            return true;
    }
    return false;
}

bool is_percentage_header(std::string_view header) {
    // Only Blackboard supplies a percentage check, so the other platforms are skipped.
    for (const Platform_descriptor& d : descriptors) {
        if (d.percentage_header != nullptr && d.percentage_header(header))
            return true;
    }
    return false;
}

std::vector<std::string> row_maximum_headers(std::string_view header) {
    std::vector<std::string> headers;
    for (const Platform_descriptor& d : descriptors) {
        // Only Gradescope has an ending, so "HW1" yields the single header "HW1 - Max Points".
        if (d.row_maximum_end != nullptr)
            headers.push_back(std::string(header) + d.row_maximum_end);
    }
    return headers;
}
