#include "csv.h"

#include <algorithm>
#include <cstring>

#include "lines.h"
#include "text.h"

namespace {

const std::size_t block_size = std::size_t(64) << 10;

enum class State { cell_start, unquoted, quoted, quote_in_quoted, after_quoted };

// The record being read into a row: where its cell stands, the blanks that
// may still end an unquoted cell, and its size so far for the bound.
class Record {
  public:
    Record(Row& row, char delimiter) : row_(row), delimiter_(delimiter) {}

    State state = State::cell_start;
    bool after_cr = false; // the last byte was a CR: with an LF, the line end

    // A blank around a cell; the delimiter never is one.
    bool blank(char c) const {
        return c != delimiter_ && is_cell_blank(c);
    }
    // A byte that starts an unquoted cell.
    bool plain(char c) const {
        return c != '"' && c != delimiter_ && c != '\n' && !blank(c);
    }
    // Counts n more bytes; past the bound even if a CR ends the record, its
    // text is given back at once and no more is kept.
    void count(std::size_t n) {
        size_ += n;
        if (size_ > max_record_size + 1 && !too_long_) {
            too_long_ = true;
            std::string().swap(row_.text);
            std::vector<std::uint32_t>().swap(row_.ends);
        }
    }
    // Adds unquoted text to the cell; blanks at its end stay only if more
    // text comes after them.
    void add_unquoted(const char* p, std::size_t n) {
        if (too_long_)
            return;
        std::size_t trailing = 0;
        while (trailing != n && blank(p[n - 1 - trailing]))
            ++trailing;
        row_.text.append(p, n);
        if (trailing != n)
            keep_ = row_.text.size() - trailing;
    }
    // Adds a byte that stays, blank or not.
    void add_kept(char c) {
        if (too_long_)
            return;
        row_.text += c;
        keep_ = row_.text.size();
    }
    void end_cell() {
        if (too_long_)
            return;
        row_.text.resize(keep_);
        row_.end_cell();
    }
    // Takes one byte that is not a line end and not part of a plain run.
    void take(char c);
    // Ends the record, at an LF outside quotes or at the end of the input.
    void end(bool at_line_end);

  private:
    Row& row_;
    char delimiter_;
    std::size_t keep_ = 0; // the cell's text without the blanks that may end it
    std::size_t size_ = 0; // bytes of the record so far, line ends inside quotes too
    bool too_long_ = false;
};

void Record::take(char c) {
    switch (state) {
    case State::cell_start: // a quote, a delimiter or a blank: plain text starts a run
        if (c == '"')
            state = State::quoted;
        else if (c == delimiter_)
            end_cell();
        break;
    case State::unquoted: // only the delimiter comes here; the run took the rest
        end_cell();
        state = State::cell_start;
        break;
    case State::quoted:
        if (c == '"')
            state = State::quote_in_quoted;
        else
            add_kept(c);
        break;
    case State::quote_in_quoted:
    case State::after_quoted:
        if (state == State::quote_in_quoted && c == '"') { // a doubled quote
            add_kept(c);
            state = State::quoted;
        } else if (c == delimiter_) {
            end_cell();
            state = State::cell_start;
        } else if (blank(c)) {
            state = State::after_quoted;
        } else {
            // Text after a closing quote is kept, as spreadsheets read it.
            add_kept(c);
            state = State::unquoted;
        }
        break;
    }
}

void Record::end(bool at_line_end) {
    // The line end, LF or CRLF, is not part of the record's text.
    if (size_ - (at_line_end && after_cr ? 1 : 0) > max_record_size)
        too_long_ = true;
    end_cell();
    if (too_long_)
        row_.problem = "record longer than 16 MiB";
    else if (state == State::quoted)
        row_.problem = "unclosed quote";
}

// Takes the run of plain text at data[pos, end) into the cell in one piece,
// and the delimiter that ends it, most often there too. False when there is
// no such text at pos.
bool take_run(const char* data, std::size_t& pos, std::size_t end, char delimiter, Record& r) {
    const char* p = data + pos;
    const char* last = data + end;
    const char* stop = p;
    while (stop != last && *stop != delimiter && *stop != '\n')
        ++stop;
    const std::size_t n = stop - p;
    if (n == 0)
        return false;
    r.count(n);
    r.add_unquoted(p, n);
    r.after_cr = stop[-1] == '\r';
    pos += n;
    if (pos != end && *stop == delimiter) {
        ++pos;
        r.count(1);
        r.after_cr = false;
        r.end_cell();
        r.state = State::cell_start;
    }
    return true;
}

} // namespace

Csv_reader::Csv_reader(Source& source, char delimiter)
    : source_(source), delimiter_(delimiter), buf_(block_size) {}

// Reads the next block; false at the end of the input.
bool Csv_reader::fill() {
    pos_ = 0;
    end_ = source_.read(buf_.data(), buf_.size());
    return end_ != 0;
}

bool Csv_reader::next(Row& row) {
    row.clear();
    if (!started_) {
        end_ = read_start(source_, buf_.data());
        started_ = true;
    }
    if (pos_ == end_ && !fill())
        return false;

    row.line = line_;
    Record r(row, delimiter_);
    while (pos_ != end_ || fill()) {
        if (r.state == State::cell_start && r.plain(buf_[pos_]))
            r.state = State::unquoted;
        if (r.state == State::unquoted && take_run(buf_.data(), pos_, end_, delimiter_, r))
            continue;
        const char c = buf_[pos_++];
        if (c == '\n') {
            ++line_;
            if (r.state != State::quoted) {
                r.end(true);
                return true;
            }
        }
        r.count(1);
        r.after_cr = c == '\r';
        r.take(c);
    }
    // The end of the input; a record that a failing source cut short is not
    // handed on.
    if (!source_.error().empty())
        return false;
    r.end(false);
    return true;
}

std::string csv_field(std::string_view text, char delimiter) {
    const bool plain =
        std::none_of(
            text.begin(), text.end(),
            [delimiter](char c) { return c == delimiter || c == '"' || c == '\r' || c == '\n'; }) &&
        (text.empty() || (!is_cell_blank(text.front()) && !is_cell_blank(text.back())));
    if (plain)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
