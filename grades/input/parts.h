// A large file read in two parts, one a core: where the second part starts.
#ifndef GUARD_parts_h
#define GUARD_parts_h

#include <cstddef>
#include <cstdint>

// Where the second part of the file fd (of size bytes) starts: just past the
// first LF at or after its middle, so that no line is cut. 0 when there is
// no LF there, or the file cannot be read.
std::uint64_t second_part_start(int fd, std::uint64_t size);

// True when the bytes [0, end) of the file fd hold a '"' (or cannot be
// read): a CSV record may then go on past end, inside quotes.
bool quote_before(int fd, std::uint64_t end);

// About how many lines the bytes [begin, end) of the file fd hold, told by
// its first block, a little over rather than under: enough to make room for
// once, without reading it all to count them. 0 when that block has none.
std::size_t estimated_lines(int fd, std::uint64_t begin, std::uint64_t end);

#endif
