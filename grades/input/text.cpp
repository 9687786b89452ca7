// Text for messages and terminals, trimming, and case-blind comparison.
#include "text.h"

#include <locale.h>
#include <wctype.h>

std::string printable(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) {
            result += "\\x";
            result += hex[b >> 4];
            result += hex[b & 0xf];
        } else {
            result += c;
        }
    }
    return result;
}

std::string message_text(std::string_view text) {
    if (text.size() <= message_text_size)
        return printable(text);
    // A UTF-8 character that the cut would split is left out whole: the cut
    // goes back to its first byte (three continuation bytes at the most, so
    // that bytes that are not UTF-8 are cut where they are).
    std::size_t cut = message_text_size;
    for (int back = 0; back != 3 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80; ++back)
        --cut;
    if ((static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        cut = message_text_size;
    return printable(text.substr(0, cut)) + "...";
}

std::string_view trimmed_blanks(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first != last && is_cell_blank(text[first]))
        ++first;
    while (last != first && is_cell_blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i != a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    }
    return true;
}

namespace {

// The next character of text from at, as a code point, and at past it; a
// byte that does not start a well-formed UTF-8 character is itself, negated,
// so that it equals no character.
long next_character(std::string_view text, std::size_t& at) {
    const unsigned char first = static_cast<unsigned char>(text[at++]);
    const int length = first < 0x80                    ? 1
                       : first >= 0xc2 && first < 0xe0 ? 2
                       : first >= 0xe0 && first < 0xf0 ? 3
                       : first >= 0xf0 && first < 0xf5 ? 4
                                                       : 0;
    if (length == 1)
        return first;
    long c = length == 0 ? 0 : first & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        if (at == text.size() || (static_cast<unsigned char>(text[at]) & 0xc0) != 0x80)
            return -static_cast<long>(first);
        c = c << 6 | (static_cast<unsigned char>(text[at++]) & 0x3f);
    }
    return length == 0 ? -static_cast<long>(first) : c;
}

} // namespace

bool equal_ignoring_letter_case(std::string_view a, std::string_view b) {
    // The C library's UTF-8 locale knows every script's cases; without it,
    // ASCII's are still told.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t());
    auto lower = [](long c) -> long {
        if (c < 0)
            return c;
        if (utf8 == locale_t())
            return c < 0x80 ? ascii_lower(static_cast<char>(c)) : c;
        return static_cast<long>(towlower_l(static_cast<wint_t>(c), utf8));
    };
    std::size_t i = 0, j = 0;
    while (i != a.size() && j != b.size()) {
        if (lower(next_character(a, i)) != lower(next_character(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}
