// Which cells of a table's rows hold each part of a record: by position or by header patterns.
#ifndef GUARD_columns_h
#define GUARD_columns_h

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"
#include "row.h"

// Which cells of a table's rows hold a student's name, midterm, final and
// homework: by position, or chosen from the header by patterns.

// True when text matches pattern as a whole: '*' matches any run of bytes
// (none too), '?' any one byte, and every other byte itself, ASCII letters in
// either case. '[', ']' and '\' are plain bytes, as headers such as "HW1 [10]"
// need.
bool pattern_matches(std::string_view pattern, std::string_view text);

// How the command line spells the options a table's messages tell the user
// to give, so that the table layer spells none itself: the command passes
// them down with the patterns and maxima they came with.
struct Option_names {
    std::string name, midterm, final, homework, max, platform, csv;
};

// A course's category as its columns are chosen: its name, which its
// messages give, its patterns and its exceptions.
struct Category_patterns {
    std::string name;
    std::vector<std::string> columns, except;
};

// The patterns given for each part of a record; empty when not given.
struct Column_patterns {
    std::vector<std::string> name;     // one column each, joined in this order
    std::vector<std::string> midterm;  // one pattern, one column
    std::vector<std::string> final;    // one pattern, one column
    std::vector<std::string> homework; // every column any of them matches, each one at least
    std::vector<std::string> except;   // columns no choice above takes

    // True when any of name, midterm, final and homework is given.
    bool given() const {
        return !name.empty() || !midterm.empty() || !final.empty() || !homework.empty();
    }
    // True when the scores are all chosen: midterm, final and homework.
    bool scores_given() const {
        return !midterm.empty() && !final.empty() && !homework.empty();
    }
};

// Where the parts of a record are.
struct Columns {
    std::vector<std::size_t> name; // chosen by header: joined by one space, each trimmed,
                                   // empty ones left out
    std::size_t midterm = 1, final = 2;
    std::vector<std::size_t> homework;
    // Under a course's categories, instead of the three above: each
    // category's score columns, in the header's order.
    std::vector<std::vector<std::size_t>> categories;
    // By position: the homework is every cell from the fourth on, and the name
    // is its cell as it is. A row is as wide as the table (width, the header's
    // or else the first record's cells up to the last that is not empty), its
    // cells past its end empty, and empty cells past the table's width are not
    // there: a row that stops short, as a workbook's does, reads as the same
    // row with its empty cells written out.
    bool homework_to_end = true;
    std::size_t width = 0;
    // Chosen by header: every header cell, trimmed, for the details of a
    // grade; and by the platform descriptor's identity columns, where each is
    // (npos for one the header lacks).
    std::vector<std::string> headers;
    std::vector<std::size_t> identity;
    // The platform whose export the table is, and by column the title of
    // each of its score columns (empty for any other column).
    Platform platform = Platform::none;
    std::vector<std::string> titles;

    // Which columns hold a part of a record or who the student is: by
    // position, none is told (empty).
    std::vector<bool> used() const;

    // name, midterm, final, then the homework: by position.
    static Columns positional() {
        Columns c;
        c.name = {0};
        return c;
    }
};

// Marks column c in columns (columns[c] for column c), growing it as needed.
void mark_column(std::vector<bool>& columns, std::size_t c);

// True when the first row of a table read by position is a header: its second
// and third cells are both non-empty and neither is a score (or a percentage;
// with decimal_comma, one that has a decimal comma), and, when its first cell
// is not empty, no cell after those is a score either.
bool is_positional_header(const Row& first, bool decimal_comma = false);

// The number of cells of row up to its last that is not empty (blanks only).
std::size_t cells_written(const Row& row);

// The cells of a header, trimmed.
std::vector<std::string_view> header_cells(const Row& header);

// True when pattern matches a column: its header, or its title when it has one.
bool column_matches(std::string_view pattern, std::string_view header, std::string_view title);

// Chooses the columns that patterns give in the header row, in the export of
// platform. Under a platform, the scores are chosen among its score columns
// only, a pattern matches a column by its header or its title, and the names
// are the platform's name columns unless patterns name them. Returns false,
// with one message each in problems, when an option matches no column (each
// homework pattern must match one), a one-column option matches more than
// one, one column is chosen twice, or a platform's name column is missing.
// With a course's categories, their columns are chosen as homework is, each
// category's among the columns its exceptions leave.
bool choose_columns(const Row& header, const Column_patterns& patterns, Platform platform,
                    const Option_names& names, Columns& columns, std::vector<std::string>& problems,
                    const std::vector<Category_patterns>& categories = {});

// The columns a header offers, for a listing of them: the name columns
// (chosen by patterns.name when given, else the platform's) in offered.name,
// and in offered.homework every other column the scores could be chosen from
// (the platform's score columns, or every column without a platform), none
// that patterns.except leaves out; with their titles. Problems as
// choose_columns gives them for the names.
void offered_columns(const Row& header, const Column_patterns& patterns, Platform platform,
                     const Option_names& names, Columns& offered,
                     std::vector<std::string>& problems);

#endif
