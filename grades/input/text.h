// Text for messages and terminals, trimming, and case-blind comparison.
#ifndef GUARD_text_h
#define GUARD_text_h

#include <cstddef>
#include <string>
#include <string_view>

// text with every byte below 0x20 and 0x7f written as \xHH (hex, lower case),
// so that it can go to a terminal without acting on it.
std::string printable(std::string_view text);

// The longest name or token a message repeats whole, in bytes.
const std::size_t message_text_size = 64;

// text for a message: printable, and cut to its first message_text_size bytes
// followed by "..." when it is longer, so that one bad cell of megabytes
// cannot make a message of megabytes; the cut never splits a UTF-8 character.
std::string message_text(std::string_view text);

// True when c is a blank around a cell of a table: space, tab or CR.
inline bool is_cell_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// c in lower case when it is an ASCII capital letter; as it is otherwise.
inline char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// text without the cell blanks at either end. Most cells have none: as
// every blank is below '!', two compares tell them, small enough for every
// caller to have them inline.
std::string_view trimmed_blanks(std::string_view text);
inline std::string_view trimmed(std::string_view text) {
    if (text.empty() || (static_cast<unsigned char>(text.front()) > ' ' &&
                         static_cast<unsigned char>(text.back()) > ' '))
        return text;
    return trimmed_blanks(text);
}

// The UTF-8 byte order mark that editors and spreadsheets may start a file with.
const std::string_view byte_order_mark = "\xef\xbb\xbf";

// True when a and b are equal, ASCII letters compared in either case.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// True when a and b, UTF-8, are equal with letters of any script compared in
// either case (as spreadsheets compare their sheets' names). Bytes that are
// not UTF-8 compare as themselves.
bool equal_ignoring_letter_case(std::string_view a, std::string_view b);

#endif
