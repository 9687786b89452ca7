// Messages gathered into whole writes.
#include "messages.h"

#include <cerrno>
#include <charconv>
#include <unistd.h>

// The gathered text is flushed first when this message would overflow it, so every write holds
// only whole messages. A message longer than buffer_size then goes straight to fd_, after the
// earlier ones, which keeps the order in which messages were added.
void Message_writer::write(std::string_view message) {
    if (buffer_.size() + message.size() > buffer_size)
        flush();
    if (message.size() > buffer_size)
        write_all(fd_, message); // a message longer than the buffer goes alone
    else
        buffer_.append(message.data(), message.size());
}

// The sizes are summed first, so a message that fits is copied once into the buffer and never
// joined into a temporary string.
void Message_writer::write(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    // A message too long for the buffer is joined and passed to the single-message write, which
    // sends it alone.
    if (size > buffer_size) {
        std::string message;
        for (std::string_view part : parts)
            message.append(part.data(), part.size());
        write(message);
        return;
    }
    if (buffer_.size() + size > buffer_size)
        flush();
    for (std::string_view part : parts)
        buffer_.append(part.data(), part.size());
}

void Message_writer::problem(std::string_view input, unsigned long line, std::string_view message,
                             std::string_view end) {
    if (line == 0) {
        write({"grades: ", input, ": ", message, end, "\n"});
        return;
    }
    // 24 bytes hold any unsigned long in decimal: a 64-bit value has at most 20 digits.
    char number[24];
    const char* last = std::to_chars(number, number + sizeof number, line).ptr;
    write({"grades: ", input, ":", std::string_view(number, last - number), ": ", message, end,
           "\n"});
}

void Message_writer::flush() {
    if (buffer_.empty())
        return;
    write_all(fd_, buffer_);
    buffer_.clear();
}

// Stops quietly on any failure other than EINTR, and on a write of zero bytes. The rest of the
// bytes are then dropped.
void write_all(int fd, std::string_view bytes) {
    // A pipe takes a blocking write whole; a signal may still cut it short.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // nowhere left to say anything
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}
