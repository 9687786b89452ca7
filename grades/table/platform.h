// Course platforms' gradebook exports: telling which platform wrote a header,
// which of its columns are scores and what each is titled, where its names
// are, and the rows and cells it writes that are not students or scores.
#ifndef GUARD_platform_h
#define GUARD_platform_h

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class Platform { none, canvas, gradescope, d2l, blackboard, sakai, moodle };

// "Canvas", "Gradescope", "D2L", "Blackboard", "Sakai", "Moodle"; "no platform".
const char* platform_name(Platform platform);

// The platform a --platform word names: canvas, gradescope, d2l, blackboard,
// sakai, moodle, or none for no platform.
bool parse_platform(std::string_view word, Platform& platform);

// The words parse_platform knows, as a usage error lists them:
// "canvas, gradescope, d2l, blackboard, sakai, moodle, none".
std::string platform_words();

// The platform whose export has this header (its cells trimmed), by the
// cells each writes and the shape of its score columns, tried in the order of
// the enum; none when no platform's.
Platform recognise_platform(const std::vector<std::string_view>& header);

// True when header is Gradescope's export of one assignment's questions
// (Name, SID, Total Score, Max Points and Status columns), not a gradebook.
bool is_gradescope_assignment_export(const std::vector<std::string_view>& header);

// What a platform's header says of its columns.
struct Platform_columns {
    std::vector<std::size_t> name;          // joined in this order
    std::vector<std::string> missing_names; // name columns the header lacks
    std::vector<bool> score;                // by column: a score column
    std::vector<std::string_view> title;    // by column: a score column's title
};

// The name and score columns of header (its cells trimmed) as platform
// writes them; a score column's title is its header without what the
// platform adds ("HW1 (501)" is "HW1" in Canvas).
Platform_columns platform_columns(Platform platform, const std::vector<std::string_view>& header);

// True when a row's name is one the platform gives to rows that are not
// students: Canvas's test student.
bool is_platform_non_student(Platform platform, std::string_view name);

// True when a homework cell is one of the platform's marks for work not
// graded yet: Blackboard's "Needs Grading" and "In Progress".
bool is_platform_ungraded(Platform platform, std::string_view cell);

#endif
