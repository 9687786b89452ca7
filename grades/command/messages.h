// Messages to standard error, written as they come, each whole.
#ifndef GUARD_messages_h
#define GUARD_messages_h

#include <initializer_list>
#include <string>
#include <string_view>

// Writes all of bytes to fd, a write cut short by a signal taken up again, as
// far as it can: nothing is left to say where writing fails.
void write_all(int fd, std::string_view bytes);

// Writes messages to a file descriptor as they come, each whole: gathered
// into writes of up to buffer_size bytes, never split between two writes.
// Memory stays the same however many messages there are.
class Message_writer {
  public:
    static const std::size_t buffer_size = 4096;

    explicit Message_writer(int fd) : fd_(fd) {
        buffer_.reserve(buffer_size);
    }
    ~Message_writer() {
        flush();
    }
    Message_writer(const Message_writer&) = delete;
    Message_writer& operator=(const Message_writer&) = delete;

    // Adds one message, its line end included.
    void write(std::string_view message);
    // Adds one message made of these parts, without first joining them.
    void write(std::initializer_list<std::string_view> parts);
    // Adds "grades: INPUT:LINE: MESSAGE" and end, or "grades: INPUT: MESSAGE"
    // and end for line 0 (a problem of the input as a whole).
    void problem(std::string_view input, unsigned long line, std::string_view message,
                 std::string_view end = std::string_view());
    // Writes what is gathered.
    void flush();

  private:
    int fd_;
    std::string buffer_;
};

#endif
