// The blank-separated format: a record a line, its cells separated by blanks.
#ifndef GUARD_lines_h
#define GUARD_lines_h

#include <cstddef>
#include <string_view>
#include <vector>

#include "row.h"
#include "source.h"

// Rosters of one record a line, whose cells are separated by runs of blanks
// (space, tab, CR, vertical tab, form feed).

// Appends the blank-separated cells of line to row.
void split_line(std::string_view line, Row& row);

// Reads a source line by line, each line a row: one with no cells for a line
// of blanks, one whose problem is line_too_long() for a line over
// max_record_size, which is skipped as it is read rather than stored. A line
// ends at LF, CR LF, or a CR alone (as old Macs wrote); the last one need not
// end at all.
class Line_reader : public Row_reader {
  public:
    explicit Line_reader(Source& source);
    bool next(Row& row) override;
    std::string error() const override {
        return source_.error();
    }
    // The text of the line last handed on, its line end left out: valid
    // until the next call of next(). Empty for a line too long.
    std::string_view record_text() const override {
        return last_line_;
    }

  private:
    // Hands on the line buf_[begin_, line_end), and the LF or CR after it
    // when line_break, as row.
    void take_line(Row& row, std::size_t line_end, bool line_break);
    std::size_t next_cr();

    Source& source_;
    std::vector<char> buf_; // the unread input is buf_[begin_, end_)
    std::size_t begin_ = 0, end_ = 0;
    bool at_end_ = false, skipping_ = false;
    unsigned long line_ = 0;
    std::string_view last_line_;
    std::size_t cr_ = 1; // the next CR at or after begin_ (end_: none), when within the buffer
};

#endif
