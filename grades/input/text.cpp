// Text for messages and terminals, trimming, and case-blind comparison.
#include "text.h"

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

std::string_view trimmed(std::string_view text) {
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
