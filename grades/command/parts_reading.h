// A large text file read in two parts, one a core, with the same results as
// read in one.
#ifndef GUARD_parts_reading_h
#define GUARD_parts_reading_h

#include <cstdint>

#include "format.h"
#include "options.h"
#include "sink.h"

// Reads the regular file fd, of size bytes and of format lines or csv, in two
// parts, the second on a thread of its own, and hands sink what reading it as
// a whole would: the same students in the same order, the same problems at
// the same lines in the same order, the same notes. Each part's results are
// held until both are read, then handed on, the first part's first.
//
// Returns false, having handed on nothing, when the file cannot be read so:
// no line end past its middle; text that is not UTF-8 as it stands before
// the second part (the decoding of what follows depends on it); CSV with a
// quote before the second part (which may then start inside quotes); or a
// first part that reaches no record (a roster) or no student (a table). The
// caller then reads the file as a whole.
bool read_in_parts(int fd, std::uint64_t size, Format format, const Options& options,
                   Roster_sink& sink);

#endif
