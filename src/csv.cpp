#include "csv.h"

#include <algorithm>
#include <cstring>

#include "lines.h"
#include "text.h"

namespace {

const std::size_t block_size = std::size_t(64) << 10;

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
        // The first bytes may come a few at a time from a pipe.
        std::size_t n = 0;
        for (;;) {
            const std::size_t count = source_.read(buf_.data() + n, byte_order_mark.size() - n);
            n += count;
            if (count == 0 || n == byte_order_mark.size() ||
                std::string_view(buf_.data(), n) != byte_order_mark.substr(0, n))
                break;
        }
        started_ = true;
        end_ = n;
        pos_ = std::string_view(buf_.data(), n) == byte_order_mark ? n : 0;
    }
    if (pos_ == end_ && !fill())
        return false;

    const char delimiter = delimiter_;
    auto blank = [delimiter](char c) { return c != delimiter && is_cell_blank(c); };
    enum State { cell_start, unquoted, quoted, quote_in_quoted, after_quoted };
    State state = cell_start;
    std::string& text = row.text;
    std::size_t keep = 0;        // text's size without the blanks that may end the cell
    std::size_t record_size = 0; // bytes of the record so far, line ends inside quotes too
    bool too_long = false, after_cr = false;
    row.line = line_;

    auto end_cell = [&] {
        if (too_long)
            return;
        text.resize(keep);
        row.end_cell();
    };
    auto count = [&](std::size_t n) {
        record_size += n;
        if (record_size > max_record_size + 1 && !too_long) {
            // Past the bound even if a CR ends it: give the memory back now.
            too_long = true;
            std::string().swap(text);
            std::vector<std::uint32_t>().swap(row.ends);
        }
    };
    auto append = [&](const char* p, std::size_t n) {
        if (!too_long)
            text.append(p, n);
    };

    for (;;) {
        if (pos_ == end_ && !fill())
            break;
        if (state == cell_start) {
            // A cell that starts with plain text is an unquoted one.
            const char c = buf_[pos_];
            if (c != '"' && c != delimiter && c != '\n' && !blank(c))
                state = unquoted;
        }
        if (state == unquoted) {
            // The common case, a run of plain text, goes in one piece.
            const char* p = buf_.data() + pos_;
            const char* stop = p;
            const char* last = buf_.data() + end_;
            while (stop != last && *stop != delimiter && *stop != '\n')
                ++stop;
            const std::size_t n = stop - p;
            if (n != 0) {
                count(n);
                append(p, n);
                std::size_t trailing = 0;
                while (trailing != n && blank(*(stop - 1 - trailing)))
                    ++trailing;
                if (trailing != n && !too_long)
                    keep = text.size() - trailing;
                after_cr = *(stop - 1) == '\r';
                pos_ += n;
                if (pos_ != end_ && *stop == delimiter) {
                    // and so, most often, does the delimiter that ends it
                    ++pos_;
                    count(1);
                    after_cr = false;
                    end_cell();
                    keep = text.size();
                    state = cell_start;
                }
                continue;
            }
        }
        const char c = buf_[pos_++];
        if (c == '\n') {
            ++line_;
            if (state != quoted) {
                // The record's end: LF, or CRLF, is not part of its text.
                if (record_size - (after_cr ? 1 : 0) > max_record_size)
                    too_long = true;
                end_cell();
                if (too_long)
                    row.problem = "record longer than 16 MiB";
                return true;
            }
        }
        count(1);
        after_cr = c == '\r';
        switch (state) {
        case cell_start:
            if (c == '"') {
                state = quoted;
            } else if (c == delimiter) {
                end_cell();
                keep = text.size();
            } else if (!blank(c)) {
                append(&c, 1);
                keep = text.size();
                state = unquoted;
            }
            break;
        case unquoted: // only the delimiter comes here; the run took the rest
            end_cell();
            keep = text.size();
            state = cell_start;
            break;
        case quoted:
            if (c == '"') {
                state = quote_in_quoted;
            } else {
                append(&c, 1);
                keep = text.size();
            }
            break;
        case quote_in_quoted:
        case after_quoted:
            if (state == quote_in_quoted && c == '"') { // a doubled quote
                append(&c, 1);
                keep = text.size();
                state = quoted;
            } else if (c == delimiter) {
                end_cell();
                keep = text.size();
                state = cell_start;
            } else if (blank(c)) {
                state = after_quoted;
            } else {
                // Text after a closing quote is kept, as spreadsheets read it.
                append(&c, 1);
                keep = text.size();
                state = unquoted;
            }
            break;
        }
    }

    // The end of the input. A record that a failing source cut short is not
    // handed on, nor is a record that never began.
    if (!source_.error().empty() || (record_size == 0 && row.ends.empty() && state == cell_start))
        return false;
    if (record_size > max_record_size)
        too_long = true;
    end_cell();
    if (too_long)
        row.problem = "record longer than 16 MiB";
    else if (state == quoted)
        row.problem = "unclosed quote";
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
