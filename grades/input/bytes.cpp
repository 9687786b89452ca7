// Words of eight bytes as sets of bytes: which are zero, and how many.
#include "bytes.h"

#include <cstdint>
#include <cstring>

namespace {

const std::uint64_t low7 = 0x7f7f7f7f7f7f7f7fu;
const std::uint64_t ones = 0x0101010101010101u;

// One bit a byte of word that is 0, its lowest.
std::uint64_t zero_bytes(std::uint64_t word) {
    return (~(((word & low7) + low7) | word) & ~low7) >> 7;
}

// The number of bits of bytes, one at most a byte, added up by a multiply.
std::size_t count_bytes(std::uint64_t bytes) {
    return bytes == 0 ? 0 : static_cast<std::size_t>((bytes * ones) >> 56);
}

std::uint64_t word_at(const char* text) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return word;
}

} // namespace

std::size_t count_line_feeds(const char* text, std::size_t size) {
    std::size_t lf = 0, i = 0;
    for (; size - i >= 8; i += 8)
        lf += count_bytes(zero_bytes(word_at(text + i) ^ ('\n' * ones)));
    for (; i != size; ++i)
        lf += text[i] == '\n';
    return lf;
}

std::size_t ascii_lines(const char* text, std::size_t size, unsigned long& lf) {
    std::size_t i = 0;
    for (; size - i >= 8; i += 8) {
        const std::uint64_t word = word_at(text + i);
        if ((word & ~low7) != 0 || zero_bytes(word ^ ('\r' * ones)) != 0)
            break;
        lf += static_cast<unsigned long>(count_bytes(zero_bytes(word ^ ('\n' * ones))));
    }
    return i;
}
