// Scanning text eight or sixteen bytes at a time: its line feeds counted,
// its ASCII prefix found, runs without given bytes, where a byte-by-byte loop
// would cost several instructions a byte over files of hundreds of megabytes.
#ifndef GUARD_bytes_h
#define GUARD_bytes_h

#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The number of LF bytes in text[0, size).
std::size_t count_line_feeds(const char* text, std::size_t size);

// The length of text's prefix, in whole words of eight bytes, that is ASCII
// with no CR; its LFs are added to lf.
std::size_t ascii_lines(const char* text, std::size_t size, unsigned long& lf);

// The length of text's prefix in which none of the bytes a, b and c is.
std::size_t span_without(const char* text, std::size_t size, char a, char b, char c);

// The number of bytes before the first of the sixteen at text that is a, b, c
// or d; 16 when none is. All sixteen must be readable.
inline std::size_t span_in_block(const char* text, char a, char b, char c, char d) {
#ifdef __SSE2__
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const int found =
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(a)),
                                                    _mm_cmpeq_epi8(block, _mm_set1_epi8(b))),
                                       _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(c)),
                                                    _mm_cmpeq_epi8(block, _mm_set1_epi8(d)))));
    return found == 0 ? 16 : static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found)));
#else
    std::size_t i = 0;
    while (i != 16 && text[i] != a && text[i] != b && text[i] != c && text[i] != d)
        ++i;
    return i;
#endif
}

#endif
