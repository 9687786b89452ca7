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

struct Platform_columns;

// One column of a platform's import file: the student's name as the export
// writes it, or one of the identity columns.
struct Import_column {
    const char* header; // as the import names it; null: the export's own header
    int identity;       // the identity column's index, or -1 for the name
};

// The file a platform's gradebook import takes: its identity columns, then
// the grade (and the letter, where text is accepted there).
struct Platform_import {
    bool taken = false; // false: the platform takes no grade import
    // The columns before the grade; with first_present, only the first of
    // them that the export has (Moodle's email address, else its ID number).
    std::vector<Import_column> columns;
    bool first_present = false;
    // The identity columns an importer matches on, in the order it tries
    // them, and how a message names them ("SIS User ID or ID").
    std::vector<int> match;
    const char* match_words = "";
    const char* grade_end = "";   // after the title in the grade's header (" [100]")
    bool points_possible = false; // a "Points Possible" row of 100 after the header
    const char* end_of_line = ""; // a last column that holds "#" in every row, so headed
    bool quote_all = false;       // every field quoted
    bool letters = false;         // a letter column is accepted after the grade
};

// All that grades knows of one platform's export, in one entry a platform
// (platform.cpp's table, in the order exports are recognised in), which
// recognition, the columns, the maxima and the help all read. A new
// platform is one entry, with the functions it names.
struct Platform_descriptor {
    Platform platform;
    const char* word; // for --platform
    const char* name; // for people
    // True when a header (its cells trimmed) is this platform's export.
    bool (*recognise)(const std::vector<std::string_view>& header);
    // True when a header cell heads a score column; title is then its title:
    // the header without what the platform adds ("HW1 (501)" is "HW1" in Canvas).
    bool (*score_title)(std::string_view cell, const std::vector<std::string_view>& header,
                        std::string_view& title);
    // The name columns, found or missing.
    void (*names)(const std::vector<std::string_view>& header, Platform_columns& columns);
    // The headers of the columns that say who a student is, as the
    // platform's importer matches them; find_identity, when given, finds
    // identity column k in a header whatever its language.
    std::vector<const char*> identity;
    std::size_t (*find_identity)(const std::vector<std::string_view>& header, std::size_t k);
    // The names it gives rows that are not students (its test student).
    std::vector<const char*> non_students;
    // Its marks of homework not graded yet.
    std::vector<const char*> ungraded;
    // The maximum its score header states ("[Total Pts: 10 Score]"); null when
    // its headers state none.
    bool (*header_maximum)(std::string_view header, double& max);
    // True when its header says the scores are percentages already; null: never.
    bool (*percentage_header)(std::string_view header);
    // What ends the header of the column holding each row's maximum of
    // column X: X followed by it (" - Max Points"); null when it has none.
    const char* row_maximum_end;
    // The file its gradebook import takes.
    Platform_import import;
};

// The descriptor of platform; for none, one of no export.
const Platform_descriptor& platform_descriptor(Platform platform);

// "Canvas", "Gradescope", "D2L", "Blackboard", "Sakai", "Moodle"; "no platform".
const char* platform_name(Platform platform);

// The platform a --platform word names: canvas, gradescope, d2l, blackboard,
// sakai, moodle, or none for no platform.
bool parse_platform(std::string_view word, Platform& platform);

// The words parse_platform knows, as a usage error lists them:
// "canvas, gradescope, d2l, blackboard, sakai, moodle, none".
std::string platform_words();

// The platforms' names, as the help lists them: "Canvas, Gradescope, D2L,
// Blackboard, Sakai, Moodle".
std::string platform_names();

// The platform whose export has this header (its cells trimmed), by the
// cells each writes and the shape of its score columns, tried in the
// descriptors' order; none when no platform's.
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
    // By the descriptor's identity columns: where each is (npos for one the
    // header lacks), as platform_identity finds them.
    std::vector<std::size_t> identity;
};

// The name and score columns of header (its cells trimmed) as platform
// writes them; a score column's title is its header without what the
// platform adds ("HW1 (501)" is "HW1" in Canvas).
Platform_columns platform_columns(Platform platform, const std::vector<std::string_view>& header);

// Where each of the platform descriptor's identity columns is in header (its
// cells trimmed): npos for one it lacks.
std::vector<std::size_t> platform_identity(Platform platform,
                                           const std::vector<std::string_view>& header);

// True when a row's name is one the platform gives to rows that are not
// students: Canvas's test student.
bool is_platform_non_student(Platform platform, std::string_view name);

// True when a homework cell is one of the platform's marks for work not
// graded yet: Blackboard's "Needs Grading" and "In Progress".
bool is_platform_ungraded(Platform platform, std::string_view cell);

// The maximum a header states, as any platform's header states one
// ("MaxPoints:10", "[Total Pts: 10", or "[10]" at the end).
bool header_maximum(std::string_view header, double& max);

// True when a header says its column's scores are percentages already:
// "[Total Pts: 10 Percentage]".
bool is_percentage_header(std::string_view header);

// The headers a column holding each row's maximum of the column headed
// header would have, in any platform's export ("HW1 - Max Points").
std::vector<std::string> row_maximum_headers(std::string_view header);

#endif
