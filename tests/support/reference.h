// Plain reference readers for the fuzz targets to check against.
#ifndef GUARD_reference_h
#define GUARD_reference_h

// Plain reference versions of what the roster readers decide, for the fuzz
// targets to check the readers against.
#include <cmath>
#include <cstdlib>
#include <string>

#include "text.h"

// Aborts, which libFuzzer reports as a finding, when a property fails.
inline void require(bool property) {
    if (!property)
        std::abort();
}

// x and y are the same value, zeros of the same sign and NaNs alike.
inline bool same_bits(double x, double y) {
    return x == y ? std::signbit(x) == std::signbit(y) : std::isnan(x) && std::isnan(y);
}

inline bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

inline bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The score grammar as a state machine over the characters of token.
inline bool reference_score(const std::string& token, double& value) {
    enum { start, sign, whole, point_first, fraction, exponent, exponent_sign, exponent_digits };
    int state = start;
    for (char c : token) {
        switch (state) {
        case start:
            state = c == '+' || c == '-' ? sign : digit(c) ? whole : c == '.' ? point_first : -1;
            break;
        case sign:
            state = digit(c) ? whole : c == '.' ? point_first : -1;
            break;
        case whole:
            state = digit(c) ? whole : c == '.' ? fraction : c == 'e' || c == 'E' ? exponent : -1;
            break;
        case point_first: // a point with no digit before it needs one after it
            state = digit(c) ? fraction : -1;
            break;
        case fraction:
            state = digit(c) ? fraction : c == 'e' || c == 'E' ? exponent : -1;
            break;
        case exponent:
            state = c == '+' || c == '-' ? exponent_sign : digit(c) ? exponent_digits : -1;
            break;
        case exponent_sign:
        case exponent_digits:
            state = digit(c) ? exponent_digits : -1;
            break;
        }
        if (state == -1)
            return false;
    }
    if (state != whole && state != fraction && state != exponent_digits)
        return false;
    value = std::strtod(token.c_str(), nullptr);
    return !std::isinf(value);
}

// A name or token as a message shows it: its first 64 bytes and "..." when
// longer, then made printable; a UTF-8 character the cut would split (the
// byte after the cut continues one begun at most three bytes before) is left
// out whole.
inline std::string reference_message_text(const std::string& text) {
    if (text.size() <= 64)
        return printable(text);
    auto continues = [&text](std::size_t i) { return (text[i] & 0xc0) == 0x80; };
    std::size_t cut = 64;
    if (continues(64)) {
        std::size_t start = 64;
        while (start > 61 && continues(start))
            --start;
        if (!continues(start))
            cut = start;
    }
    return printable(text.substr(0, cut)) + "...";
}

#endif
