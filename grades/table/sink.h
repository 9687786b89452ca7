// Where the roster readers' results go.
#ifndef GUARD_sink_h
#define GUARD_sink_h

#include <cstddef>
#include <string>
#include <string_view>

// Takes each graded student and each problem of an input, as they are found,
// in the input's order. What is kept, how problems are reported and what is
// printed are the sink's business, never the reader's.
class Roster_sink {
  public:
    virtual ~Roster_sink() = default;
    // About how many records the input holds, when that is known before it
    // is read, so that room for them is made once.
    virtual void expect(std::size_t) {}
    // A student graded; name is valid for the call only.
    virtual void student(const std::string& name, double grade) = 0;
    // A record that could not be graded, at its line (from 1), or the input's
    // own problem (line 0). The message is valid for the call only; names
    // and cells in it are already made printable.
    virtual void problem(unsigned long line, std::string_view message) = 0;
    // The problem, at line, for which the whole input is dropped: nothing of
    // it is read after it.
    virtual void input_dropped(unsigned long line, std::string_view message) {
        problem(line, message);
    }
};

#endif
