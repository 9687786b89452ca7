// The progress line: when to draw it, and its text.
#include "progress.h"

#include <unistd.h>

namespace {

// Back to the start of the line, and the line cleared to its end.
const char erase_line[] = "\r\x1b[K";

} // namespace

std::string progress_text(const std::string& name, std::uint64_t done, std::uint64_t total) {
    if (total == 0)
        return name + ": " + std::to_string(done) + " bytes read";
    const std::uint64_t percent = done >= total ? 100 : done * 100 / total;
    return name + ": " + std::to_string(percent) + "%";
}

Progress_line::Progress_line(bool on_terminal, std::string name, Position where,
                             Message_writer& messages)
    : on_terminal_(on_terminal), name_(std::move(name)), where_(std::move(where)),
      messages_(messages), start_(Clock::now()) {}

void Progress_line::tick() {
    if (!on_terminal_)
        return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) ||
        (shown_ && now - drawn_at_ < std::chrono::milliseconds(100)))
        return;
    const Row_reader::Progress at = where_();
    messages_.flush(); // the messages so far come before the line
    write_all(STDERR_FILENO, erase_line + progress_text(name_, at.done, at.total));
    shown_ = true;
    drawn_at_ = now;
}

void Progress_line::erase() {
    if (!shown_)
        return;
    messages_.flush();
    write_all(STDERR_FILENO, erase_line);
    shown_ = false;
}
