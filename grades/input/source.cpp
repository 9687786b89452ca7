// Sources: reading a file descriptor or a stream, and the byte order mark.
#include "source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <unistd.h>
#include <vector>

#include "bounds.h"
#include "bytes.h"
#include "text.h"

namespace {

// Runs a system read, call(), again while a signal interrupts it; on a
// failure, error is set to the system's reason and 0 returned.
template <class Read> std::size_t read_retried(Read call, std::string& error) {
    for (;;) {
        const ssize_t count = call();
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR) {
            error = std::strerror(errno);
            return 0;
        }
    }
}

// Gives up to size bytes of kept, bytes read already and not yet given.
std::size_t take_kept(std::string& kept, char* buf, std::size_t size) {
    const std::size_t n = std::min(size, kept.size());
    std::memcpy(buf, kept.data(), n);
    kept.erase(0, n);
    return n;
}

} // namespace

// read_some, counted.
std::size_t Source::read_counted(char* buf, std::size_t size) {
    const std::size_t n = read_some(buf, size);
    position_ += n;
    return n;
}

std::size_t Source::read(char* buf, std::size_t size) {
    if (!started_) {
        // As few first bytes as tell whether the mark is there: a pipe may
        // give them a few at a time, and a terminal line by line.
        started_ = true;
        char start[3];
        std::size_t n = 0;
        while (n != byte_order_mark.size() &&
               std::string_view(start, n) == byte_order_mark.substr(0, n)) {
            const std::size_t count = read_counted(start + n, byte_order_mark.size() - n);
            if (count == 0)
                break;
            n += count;
        }
        if (std::string_view(start, n) != byte_order_mark)
            start_.assign(start, n);
    }
    return !start_.empty() ? take_kept(start_, buf, size) : read_counted(buf, size);
}

std::size_t Fd_source::read_some(char* buf, std::size_t size) {
    return !peeked_.empty() ? take_kept(peeked_, buf, size) : read_fd(buf, size);
}

bool Fd_source::starts_with(std::string_view bytes) {
    for (std::size_t n = 1; n <= bytes.size(); ++n) {
        if (peek(n) != bytes.substr(0, n))
            return false;
    }
    return true;
}

// The first size bytes of the input (fewer when it is shorter or fails).
std::string Fd_source::peek(std::size_t size) {
    while (peeked_.size() < size) {
        char buf[64];
        const std::size_t n = read_fd(buf, std::min(sizeof buf, size - peeked_.size()));
        if (n == 0)
            break;
        peeked_.append(buf, n);
    }
    return peeked_.substr(0, size);
}

std::size_t Fd_source::read_fd(char* buf, std::size_t size) {
    if (!error_.empty())
        return 0;
    if (before_wait_)
        before_wait_();
    return read_retried([&] { return ::read(fd_, buf, size); }, error_);
}

std::size_t Fd_source::count_lines() {
    const off_t start = lseek(fd_, 0, SEEK_CUR);
    if (start < 0)
        return 0;
    std::size_t lines = count_line_feeds(peeked_.data(), peeked_.size());
    std::vector<char> buf(block_size);
    for (off_t at = start;;) {
        const ssize_t count = pread(fd_, buf.data(), buf.size(), at);
        // Whatever stops the count, the reading proper meets it again and reports it.
        if (count <= 0)
            return lines;
        lines += count_line_feeds(buf.data(), static_cast<std::size_t>(count));
        at += count;
    }
}

Range_source::Range_source(int fd, std::uint64_t begin, std::uint64_t end)
    : fd_(fd), at_(begin), end_(end) {
    if (begin != 0)
        after_start();
}

std::size_t Range_source::read_some(char* buf, std::size_t size) {
    if (!error_.empty())
        return 0;
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, end_ - at_));
    const std::size_t count =
        size == 0
            ? 0
            : read_retried([&] { return pread(fd_, buf, size, static_cast<off_t>(at_)); }, error_);
    at_ += count;
    return count;
}

std::size_t Stream_source::read_some(char* buf, std::size_t size) {
    if (!error_.empty())
        return 0;
    errno = 0;
    in_.read(buf, static_cast<std::streamsize>(size));
    if (in_.bad())
        error_ = errno != 0 ? std::strerror(errno) : "read error";
    return static_cast<std::size_t>(in_.gcount());
}
