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
#ifdef __SSE2__
    // Sixteen bytes at a time where the processor has them side by side:
    // their high bits, CRs and LFs, each a mask of one bit a byte.
    const __m128i cr = _mm_set1_epi8('\r'), line_feed = _mm_set1_epi8('\n');
    for (; size - i >= 16; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (_mm_movemask_epi8(block) != 0 || _mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)) != 0)
            break;
        // Most blocks hold no LF or one: they are counted a bit at a time.
        for (unsigned feeds =
                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, line_feed)));
             feeds != 0; feeds &= feeds - 1)
            ++lf;
    }
#endif
    for (; size - i >= 8; i += 8) {
        const std::uint64_t word = word_at(text + i);
        if ((word & ~low7) != 0 || zero_bytes(word ^ ('\r' * ones)) != 0)
            break;
        lf += static_cast<unsigned long>(count_bytes(zero_bytes(word ^ ('\n' * ones))));
    }
    return i;
}

std::size_t span_without(const char* text, std::size_t size, char a, char b, char c) {
    std::size_t i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time where the processor has them side by side.
    for (; size - i >= 16; i += 16) {
        const std::size_t n = span_in_block(text + i, a, b, c, c);
        if (n != 16)
            return i + n;
    }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The first byte in memory is a word's lowest: the lowest bit set tells it.
    const std::uint64_t wa = static_cast<unsigned char>(a) * ones;
    const std::uint64_t wb = static_cast<unsigned char>(b) * ones;
    const std::uint64_t wc = static_cast<unsigned char>(c) * ones;
    for (; size - i >= 8; i += 8) {
        const std::uint64_t word = word_at(text + i);
        const std::uint64_t found =
            zero_bytes(word ^ wa) | zero_bytes(word ^ wb) | zero_bytes(word ^ wc);
        if (found != 0)
            return i + static_cast<std::size_t>(__builtin_ctzll(found)) / 8;
    }
#endif
    for (; i != size; ++i) {
        if (text[i] == a || text[i] == b || text[i] == c)
            return i;
    }
    return size;
}
