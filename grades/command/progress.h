// The progress of a long read, as one line on a terminal.
#ifndef GUARD_progress_h
#define GUARD_progress_h

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "messages.h"
#include "row.h"

// "roster.txt: 45%" for done of total bytes, "-: 123456 bytes read" when the
// total is not known (0).
std::string progress_text(const std::string& name, std::uint64_t done, std::uint64_t total);

// One line on standard error, when it is a terminal, that says how far the
// reading of an input is: shown once the input has taken more than a second,
// updated in place at most ten times a second, and erased when the input ends
// or before a message of it.
class Progress_line {
  public:
    using Position = std::function<Row_reader::Progress()>;

    // name as messages show it; where tells how far the reading is.
    Progress_line(bool on_terminal, std::string name, Position where, Message_writer& messages);
    ~Progress_line() {
        erase();
    }
    Progress_line(const Progress_line&) = delete;
    Progress_line& operator=(const Progress_line&) = delete;

    // Redraws the line when it is time to.
    void tick();
    // Takes the line off the screen, if it is on it.
    void erase();

  private:
    using Clock = std::chrono::steady_clock;
    bool on_terminal_;
    std::string name_;
    Position where_;
    Message_writer& messages_;
    Clock::time_point start_, drawn_at_;
    bool shown_ = false;
};

#endif
