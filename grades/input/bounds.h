// The bounds every reader of grades keeps to, and the texts of the problems
// that name them.
#ifndef GUARD_bounds_h
#define GUARD_bounds_h

#include <cstddef>
#include <cstdint>
#include <string>

// The longest record an input may hold, in bytes, its line end (LF or CRLF)
// not counted: a line, a CSV record (its quoted line ends too) or a sheet's
// row. A longer one is named, not stored.
const std::size_t max_record_size = std::size_t(16) << 20;

// The size of the blocks an input is read in; a reader's buffer grows beyond
// it only for a record that does not fit.
const std::size_t block_size = std::size_t(64) << 10;

// bytes in the largest unit that writes it whole: "16 MiB", "64 KiB", "10 bytes".
std::string size_text(std::uint64_t bytes);

// "line longer than 16 MiB" and "record longer than 16 MiB", the size written
// from max_record_size.
const char* line_too_long();
const char* record_too_long();

#endif
