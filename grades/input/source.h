// Sources: where an input's bytes come from (a file descriptor, a stream),
// its byte order mark dropped.
#ifndef GUARD_source_h
#define GUARD_source_h

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

// Where a reader's bytes come from.
class Source {
  public:
    virtual ~Source() = default;
    // Reads up to size bytes into buf and returns how many: fewer when fewer
    // are there yet, 0 at the end of the input or on a failure, which error()
    // then names. A UTF-8 byte order mark at the start of the input (editors
    // and spreadsheets write one) is dropped: no reader ever sees it.
    std::size_t read(char* buf, std::size_t size);
    // The number of line ends from here to the end, with the position kept;
    // 0 when that cannot be known without consuming the input (a pipe).
    virtual std::size_t count_lines() {
        return 0;
    }
    // Why the input failed; empty while it has not.
    const std::string& error() const {
        return error_;
    }
    // The bytes read so far, a byte order mark too.
    std::uint64_t position() const {
        return position_;
    }
    // A problem of the text of lines first to last (from 1) that its readers
    // must hand on instead of their records: bytes that could not be made
    // text. Valid while the source is; nullptr when there is none.
    virtual const char* problem_in(unsigned long, unsigned long) const {
        return nullptr;
    }
    // True once problem_in may give one: readers ask only then.
    bool has_problems() const {
        return has_problems_;
    }

  protected:
    // The input's own bytes, as read() describes them, the mark included.
    virtual std::size_t read_some(char* buf, std::size_t size) = 0;
    // For a source of bytes after the input's start: no mark is looked for.
    void after_start() {
        started_ = true;
    }
    std::string error_;
    bool has_problems_ = false;

  private:
    std::size_t read_counted(char* buf, std::size_t size);
    std::uint64_t position_ = 0;
    bool started_ = false;
    std::string start_; // the first bytes, read to look for the mark and not yet given
};

// A file descriptor, read with one system call a read, so that a reader of a
// pipe works on what has come so far instead of waiting for a full buffer.
class Fd_source : public Source {
  public:
    // before_wait, when given, runs before every system read: that is where
    // the program may wait for input.
    explicit Fd_source(int fd, std::function<void()> before_wait = nullptr)
        : fd_(fd), before_wait_(std::move(before_wait)) {}
    std::size_t count_lines() override;
    // True when the input starts with bytes, which read() then gives again.
    // They are looked at one at a time, so that a line typed at a terminal
    // is never kept waiting for more.
    bool starts_with(std::string_view bytes);

  private:
    std::size_t read_some(char* buf, std::size_t size) override;
    std::string peek(std::size_t size);
    std::size_t read_fd(char* buf, std::size_t size);
    int fd_;
    std::function<void()> before_wait_;
    std::string peeked_; // read already, not yet given
};

// The bytes [begin, end) of a file, read with pread, so that sources of
// several parts of one file never move each other's place in it. A part
// after the file's start drops no byte order mark: the mark is only one at
// the start.
class Range_source : public Source {
  public:
    Range_source(int fd, std::uint64_t begin, std::uint64_t end);

  private:
    std::size_t read_some(char* buf, std::size_t size) override;
    int fd_;
    std::uint64_t at_, end_;
};

// An input stream, for text already in memory and for tests.
class Stream_source : public Source {
  public:
    explicit Stream_source(std::istream& in) : in_(in) {}

  private:
    std::size_t read_some(char* buf, std::size_t size) override;
    std::istream& in_;
};

#endif
