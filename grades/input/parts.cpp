// A large file read in two parts: where the second part starts.
#include "parts.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "bounds.h"
#include "bytes.h"

namespace {

// Reads the bytes of fd from at, up to end and as many as buf holds, into
// buf: how many, 0 or less at the end or on a failure.
ssize_t read_block(int fd, std::uint64_t at, std::uint64_t end, std::vector<char>& buf) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buf.size(), end - at));
    return want == 0 ? 0 : pread(fd, buf.data(), want, static_cast<off_t>(at));
}

// Looks through the bytes of fd from begin to end, a block at a time, for
// byte: where it is, or end when it is not there. error is set when the file
// cannot be read.
std::uint64_t find_byte(int fd, std::uint64_t begin, std::uint64_t end, char byte, bool& error) {
    std::vector<char> buf(block_size);
    for (std::uint64_t at = begin; at < end;) {
        const ssize_t count = read_block(fd, at, end, buf);
        if (count <= 0) {
            error = true;
            return end;
        }
        if (const void* found = std::memchr(buf.data(), byte, static_cast<std::size_t>(count)))
            return at + static_cast<std::uint64_t>(static_cast<const char*>(found) - buf.data());
        at += static_cast<std::uint64_t>(count);
    }
    return end;
}

} // namespace

std::uint64_t second_part_start(int fd, std::uint64_t size) {
    bool error = false;
    const std::uint64_t lf = find_byte(fd, size / 2, size, '\n', error);
    return error || lf + 1 >= size ? 0 : lf + 1;
}

bool quote_before(int fd, std::uint64_t end) {
    bool error = false;
    return find_byte(fd, 0, end, '"', error) != end || error;
}

std::size_t estimated_lines(int fd, std::uint64_t begin, std::uint64_t end) {
    std::vector<char> buf(block_size);
    const ssize_t count = read_block(fd, begin, end, buf);
    if (count <= 0)
        return 0;
    const std::size_t lines = count_line_feeds(buf.data(), static_cast<std::size_t>(count));
    const double per_byte = static_cast<double>(lines) / static_cast<double>(count);
    return static_cast<std::size_t>(per_byte * static_cast<double>(end - begin) * 1.125) + 64;
}
