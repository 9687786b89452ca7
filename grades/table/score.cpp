// What reads as a score, and a table's score cell.
#include "score.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits at p and returns how many there were.
std::size_t skip_digits(const char*& p, const char* end) {
    const char* start = p;
    while (p != end && is_digit(*p))
        ++p;
    return p - start;
}

// True when [p, end) is a decimal number as a score's grammar has it.
bool is_decimal(const char* p, const char* end) {
    if (p != end && (*p == '+' || *p == '-'))
        ++p;
    std::size_t digits = skip_digits(p, end);
    if (p != end && *p == '.') {
        ++p;
        digits += skip_digits(p, end);
    }
    if (digits == 0)
        return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (skip_digits(p, end) == 0)
            return false;
    }
    return p == end;
}

} // namespace

bool parse_percent(std::string_view cell, double& value) {
    if (cell.empty() || cell.back() != '%')
        return false;
    cell.remove_suffix(1);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t'))
        cell.remove_suffix(1);
    return parse_score(cell, value);
}

Score_cell read_score_cell(std::string_view cell, double& value) {
    if (parse_score(cell, value))
        return Score_cell::score;
    if (parse_percent(cell, value))
        return Score_cell::percent;
    return Score_cell::other;
}

Score_cell read_decimal_comma_cell(std::string_view cell, double& value, bool& comma_read) {
    const std::size_t comma = cell.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == cell.size() ||
        !is_digit(cell[comma - 1]) || !is_digit(cell[comma + 1]) ||
        cell.find(',', comma + 1) != std::string_view::npos)
        return read_score_cell(cell, value);
    std::string pointed(cell);
    pointed[comma] = '.';
    const Score_cell kind = read_score_cell(pointed, value);
    comma_read = comma_read || kind != Score_cell::other;
    return kind;
}

bool parse_score(std::string_view field, double& value) {
    // Most scores are a few digits, some with a fraction ("81.5"). Their
    // digits, at most 14 of them, make a whole number below 2^53, exact as a
    // double, and so is the power of ten with as many zeros as the fraction
    // has digits: the one rounding of their quotient is then the nearest
    // double to the decimal, which is what from_chars gives.
    if (!field.empty() && field.size() <= 15) {
        static const double powers_of_ten[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
        std::uint64_t digits = 0;
        std::size_t i = 0;
        while (i != field.size() && is_digit(field[i]))
            digits = digits * 10 + static_cast<std::uint64_t>(field[i++] - '0');
        std::size_t fraction = 0;
        if (i != 0 && i + 1 < field.size() && field[i] == '.') {
            for (++i; i != field.size() && is_digit(field[i]); ++i, ++fraction)
                digits = digits * 10 + static_cast<std::uint64_t>(field[i] - '0');
        }
        if (i == field.size()) {
            // Below 10^15, the digits convert as a signed number, without the
            // test an unsigned one needs; a whole number needs no division,
            // whose wait the next use of the score would share.
            const double whole = static_cast<double>(static_cast<std::int64_t>(digits));
            value = fraction == 0 ? whole : whole / powers_of_ten[fraction];
            return true;
        }
    }

    const char* first = field.data();
    const char* end = first + field.size();
    if (!is_decimal(first, end))
        return false;

    // from_chars is exact and fast, but takes no leading '+' and calls an
    // underflow out of range, where the stream gives 0 or a subnormal.
    const char* number = *first == '+' ? first + 1 : first;
    std::from_chars_result result = std::from_chars(number, end, value);
    if (result.ec == std::errc() && result.ptr == end)
        return true;

    // strtod tells an overflow (infinity: not a score) from an underflow.
    const std::string text(field);
    const double v = std::strtod(text.c_str(), nullptr);
    if (std::isinf(v))
        return false;
    value = v;
    return true;
}
