// What each chosen score column is out of, for scores in points made percentages.
#ifndef GUARD_maxima_h
#define GUARD_maxima_h

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "columns.h"
#include "row.h"

// What each chosen score column is out of, so that scores in points become
// percentages. A column's maximum is the first of: a --max option whose
// pattern matches its header; its cell in the input's "Points Possible" row;
// the cell, in the same row, of the column headed as it is followed by
// " - Max Points"; a number in its header ("MaxPoints:10", "[Total Pts: 10",
// or "[10]" at the end), or 100 for a header that says the column is a
// percentage. An empty cell gives none: the next source is tried.

// A --max option: the columns PATTERN matches are out of max.
struct Max_option {
    std::string pattern;
    double max;
    std::string from = ""; // where it was given, when not on the command line: a course file
};

// Reads a --max value, PATTERN=N (split at the last '='), with N a score above 0.
bool parse_max_option(std::string_view text, Max_option& option);

// True when cell reads as a maximum: a score above 0.
bool parse_maximum(std::string_view cell, double& max);

// Where one column's maximum comes from.
struct Column_maximum {
    enum Kind { none, fixed, per_row };
    // What gave a fixed one: a --max (which nothing overrides), the Points
    // Possible row, the header's number, or a header that says the column is
    // a percentage already.
    enum Source { option, points_possible, header, percentage };
    Kind kind = none;
    Source source = header;
    double value = 0;       // for fixed; for per_row, the header's (0 when none)
    std::string from;       // for an option: where it was given, when not on the command line
    std::size_t column = 0; // for per_row: the " - Max Points" column
};

// The maxima of every chosen score column, by column index.
class Maxima {
  public:
    // From the header, the chosen columns (and their titles) and the --max
    // options, which the command line spells max_option.
    Maxima(const Row& header, const Columns& columns, const std::vector<Max_option>& options,
           const std::string& max_option);
    // The same for the score columns scores, whatever they are chosen for.
    Maxima(const Row& header, std::vector<std::size_t> scores,
           const std::vector<std::string>& titles, const std::vector<Max_option>& options,
           const std::string& max_option);

    // Takes the maxima of a Points Possible row for the columns no option
    // gives one; false, with the problem's text ("not a maximum for column
    // HEADER: TEXT"), when a cell there is neither empty nor a maximum.
    bool take_points_possible(const Row& row, std::string& problem);

    // False, with the problem's text, when a chosen column has no maximum
    // from any source: the first such column in the file's order.
    bool all_known(std::string& problem) const;

    // Marks the columns whose cells the maxima are read from in each row.
    void mark_read(std::vector<bool>& columns) const;

    // score as a percentage of column's maximum in row; false, with the
    // problem's text, when the row's Max Points cell is not a maximum, or is
    // empty and no other source gives one.
    bool to_percent(const Row& row, std::size_t column, double& score, std::string& problem) const;

    // The maximum column's score in row is out of; false when it has none
    // (or the row's cell for it is not one).
    bool maximum_in(const Row& row, std::size_t column, double& max) const;

    // What column is out of and where that comes from, for people: "10 (--max)",
    // "10 (Points Possible row)", "10 (HW1 - Max Points)" (its value in
    // first, the first student's row, when there is one), "10 (header)",
    // "100 (percentage column)", or "no maximum".
    std::string describe(std::size_t column, const Row* first) const;

  private:
    std::string no_maximum(std::size_t column) const;
    bool maximum(const Row& row, std::size_t column, double& max, std::string& problem) const;

    std::string max_option_;
    std::vector<std::string> headers_; // trimmed, for messages
    std::vector<std::size_t> chosen_;  // the score columns, in file order
    std::vector<Column_maximum> by_column_;
};

#endif
