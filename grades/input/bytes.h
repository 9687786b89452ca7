// Scanning text eight bytes at a time: its line feeds counted, its ASCII
// prefix found, where a byte-by-byte loop would cost several instructions a
// byte over files of hundreds of megabytes.
#ifndef GUARD_bytes_h
#define GUARD_bytes_h

#include <cstddef>

// The number of LF bytes in text[0, size).
std::size_t count_line_feeds(const char* text, std::size_t size);

// The length of text's prefix, in whole words of eight bytes, that is ASCII
// with no CR; its LFs are added to lf.
std::size_t ascii_lines(const char* text, std::size_t size, unsigned long& lf);

// The length of text's prefix in which none of the bytes a, b and c is.
std::size_t span_without(const char* text, std::size_t size, char a, char b, char c);

#endif
