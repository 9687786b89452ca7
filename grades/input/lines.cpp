// Reading blank-separated lines into rows.
#include "lines.h"

#include <algorithm>
#include <cstring>

#include "bounds.h"

namespace {

// Lines up to this long are split in room made for them at once.
const std::size_t short_line_size = 4096;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The next run of bytes from p that are not blanks, p then past it; empty at
// the end of the line.
std::string_view next_cell(const char*& p, const char* end) {
    while (p != end && is_blank(*p))
        ++p;
    const char* start = p;
    while (p != end && !is_blank(*p))
        ++p;
    return std::string_view(start, static_cast<std::size_t>(p - start));
}

} // namespace

void split_line(std::string_view line, Row& row) {
    const char* p = line.data();
    const char* const end = p + line.size();
    // A line has at most a cell every two bytes. A usual line's room is made
    // at once and filled in place, without an append a cell; a long one's
    // cells are appended, so that its room is never twice its size.
    if (line.size() > short_line_size) {
        for (std::string_view cell; !(cell = next_cell(p, end)).empty();)
            row.add_cell(cell);
        return;
    }
    std::size_t size = row.text.size();
    const std::size_t cells = row.ends.size();
    row.text.resize(size + line.size());
    row.ends.resize(cells + line.size() / 2 + 1);
    char* text = &row.text[0];
    std::uint32_t* ends = row.ends.data() + cells;
    for (std::string_view cell; !(cell = next_cell(p, end)).empty();) {
        std::memcpy(text + size, cell.data(), cell.size());
        size += cell.size();
        *ends++ = static_cast<std::uint32_t>(size);
    }
    row.text.resize(size);
    row.ends.resize(static_cast<std::size_t>(ends - row.ends.data()));
}

Line_reader::Line_reader(Source& source) : source_(source), buf_(block_size) {}

bool Line_reader::next(Row& row) {
    row.clear();
    for (;;) {
        const char* data = buf_.data();
        const void* found = std::memchr(data + begin_, '\n', end_ - begin_);
        const std::size_t lf = found ? static_cast<const char*>(found) - data : end_;
        // A CR ends a line too, but for the one right before an LF: that
        // pair is one line end.
        const std::size_t cr = std::min(next_cr(), lf);
        if (cr != lf && (cr + 1 < lf || (cr + 1 == end_ && at_end_))) {
            take_line(row, cr, true);
            return true;
        }
        if (found != nullptr) {
            take_line(row, lf, true);
            return true;
        }
        if (at_end_) {
            // The last line of an input need not end with a line break; a
            // source that failed cuts its line short, so that one is not read.
            if (!source_.error().empty() || (begin_ == end_ && !skipping_))
                return false;
            take_line(row, end_, false);
            return true;
        }
        // What is left is the start of a line; past the bound (and a CR)
        // it is dropped as it is read.
        skipping_ = skipping_ || end_ - begin_ > max_record_size + 1;
        if (skipping_) {
            begin_ = end_ = 0;
        } else {
            // Keep the start of the unfinished line, at the front of the buffer.
            std::copy(buf_.begin() + begin_, buf_.begin() + end_, buf_.begin());
            end_ -= begin_;
            begin_ = 0;
            if (end_ == buf_.size())
                buf_.resize(std::min(2 * buf_.size(), max_record_size + block_size));
        }
        const std::size_t count = source_.read(buf_.data() + end_, buf_.size() - end_);
        at_end_ = count == 0;
        end_ += count;
        cr_ = end_ + 1; // the buffer moved: looked for again
    }
}

// Where the next CR from begin_ is in the buffer, end_ when there is none:
// looked for once, and again only once the lines have passed it.
std::size_t Line_reader::next_cr() {
    if (cr_ < begin_ || cr_ > end_) {
        const void* found = std::memchr(buf_.data() + begin_, '\r', end_ - begin_);
        cr_ = found ? static_cast<const char*>(found) - buf_.data() : end_;
    }
    return cr_;
}

void Line_reader::take_line(Row& row, std::size_t line_end, bool line_break) {
    const char* data = buf_.data();
    std::size_t size = line_end - begin_;
    if (line_break && size != 0 && data[line_end] == '\n' && data[line_end - 1] == '\r')
        --size; // CRLF: the CR is part of the line end
    row.line = ++line_;
    last_line_ = std::string_view();
    const char* text_problem = source_.has_problems() ? source_.problem_in(line_, line_) : nullptr;
    if (skipping_ || size > max_record_size)
        row.problem = line_too_long();
    else if (text_problem != nullptr)
        row.problem = text_problem;
    else
        split_line(last_line_ = std::string_view(data + begin_, size), row);
    skipping_ = false;
    begin_ = line_end + (line_break ? 1 : 0);
}
