// What reads as a score, and what a table's score cell holds.
#ifndef GUARD_score_h
#define GUARD_score_h

#include <string_view>

// True when field reads as a score: an optional sign, digits with an optional
// point and fraction (or a point and digits), an optional exponent, and a
// value within the range of a double. Then value is the nearest double, as
// stream extraction gives it: an exponent too small gives 0 or a subnormal.
bool parse_score(std::string_view field, double& value);

// True when cell is a score followed by '%', with blanks (space, tab) allowed
// between ("80.00 %", "80%"); value is the score.
bool parse_percent(std::string_view cell, double& value);

// What a table's score cell holds: a score, a score written as a percentage,
// or neither. value is the number read.
enum class Score_cell { score, percent, other };
Score_cell read_score_cell(std::string_view cell, double& value);

// The same, where a decimal comma may be: with decimal_comma, a cell whose
// one comma stands between two digits reads with it as the point ("8,50" is
// 8.5, "80,5 %" a percentage); comma_read tells when one did.
Score_cell read_decimal_comma_cell(std::string_view cell, double& value, bool& comma_read);
inline Score_cell read_score_cell(std::string_view cell, double& value, bool decimal_comma,
                                  bool& comma_read) {
    return decimal_comma ? read_decimal_comma_cell(cell, value, comma_read)
                         : read_score_cell(cell, value);
}

#endif
