// The CSV reader's state machine, and CSV fields for output.
#include "csv.h"

#include <algorithm>
#include <cstring>

#include "bounds.h"
#include "bytes.h"
#include "text.h"

namespace {

// The longest line split at once, in room made for its every byte a cell.
const std::size_t plain_line_size = 16 * 1024;

// Room past a block read for the sixteen bytes at a time that a plain line's
// columns not read are passed over by.
const std::size_t block_slack = 16;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The first record of text with a byte other than a blank (space, tab):
// records end at an LF or a CR outside quotes, where every '"' opens or
// closes them. ended tells whether its line end is in text; empty when text
// has no such record.
std::string_view first_record(std::string_view text, bool& ended) {
    std::size_t start = 0;
    bool quoted = false, content = false;
    for (std::size_t i = 0; i != text.size(); ++i) {
        const char c = text[i];
        quoted = quoted != (c == '"');
        if (!quoted && (c == '\n' || c == '\r')) {
            if (content) {
                ended = true;
                return text.substr(start, i - start);
            }
            start = i + 1;
        } else {
            content = content || (c != ' ' && c != '\t');
        }
    }
    ended = false;
    return content ? text.substr(start) : std::string_view();
}

} // namespace

// The record being read into a row: its state, the cell's text with the
// blanks that may still end an unquoted cell, and its size for the bound.
class Csv_reader::Record {
  public:
    Record(Row& row, const Csv_reader& reader) : row_(row), reader_(reader) {}

    State state = State::cell_start;
    bool last_was_cr = false; // the last byte taken: with an LF, the line end
    bool cr_at_end = false;   // a CR outside quotes ended the last buffer

    // Counts the bytes [begin, end) of the record; past the bound even if a
    // CR ends it, its text is given back at once and no more is kept.
    void count(const char* begin, const char* end) {
        if (begin != end)
            last_was_cr = end[-1] == '\r';
        size_ += end - begin;
        if (size_ > max_record_size + 1 && !too_long_) {
            too_long_ = true;
            std::string().swap(row_.text);
            std::vector<std::uint32_t>().swap(row_.ends);
        }
    }
    // Adds unquoted text whose last trailing blanks stay only if more text
    // comes after them.
    void add_unquoted(const char* p, std::size_t n, std::size_t trailing_blanks) {
        if (too_long_ || !kept())
            return;
        row_.text.append(p, n);
        if (trailing_blanks != n)
            keep_ = row_.text.size() - trailing_blanks;
    }
    // Adds text that stays, blanks and all.
    void add_kept(const char* p, std::size_t n) {
        if (too_long_ || !kept())
            return;
        row_.text.append(p, n);
        keep_ = row_.text.size();
    }
    void end_cell() {
        if (too_long_)
            return;
        row_.text.resize(keep_);
        row_.end_cell();
    }
    // Ends the record, at an LF outside quotes or at the end of the input.
    void end(bool at_line_end) {
        // The line end, LF or CRLF, is not part of the record's text.
        if (size_ - (at_line_end && last_was_cr ? 1 : 0) > max_record_size)
            too_long_ = true;
        end_cell();
        if (too_long_)
            row_.problem = record_too_long();
        else if (state == State::quoted)
            row_.problem = "unclosed quote";
    }

  private:
    // Whether the text of the cell being read is kept.
    bool kept() const {
        return reader_.column_read(row_.ends.size());
    }

    Row& row_;
    const Csv_reader& reader_;
    std::size_t keep_ = 0; // the cell's text without the blanks that may end it
    std::size_t size_ = 0; // bytes of the record so far, line ends inside quotes too
    bool too_long_ = false;
};

Csv_reader::Csv_reader(Source& source, char delimiter)
    : source_(source), buf_(block_size + block_slack) {
    set_delimiter(delimiter);
}

Csv_reader::Csv_reader(Source& source, bool) : source_(source), buf_(block_size + block_slack) {
    // The first record that is not empty is read ahead, as far as a block
    // holds, to find its delimiter; the reading proper then starts at the top.
    bool ended = false;
    while (end_ != block_size && !ended) {
        const std::size_t count = source_.read(buf_.data() + end_, block_size - end_);
        if (count == 0)
            break;
        end_ += count;
        first_record(std::string_view(buf_.data(), end_), ended);
    }
    set_delimiter(sniff_delimiter(std::string_view(buf_.data(), end_)));
}

Csv_reader Csv_reader::sniffing(Source& source) {
    return Csv_reader(source, true);
}

void Csv_reader::set_delimiter(char delimiter) {
    delimiter_ = delimiter;
    classes_.fill(Byte::plain);
    for (char c : {' ', '\t'})
        classes_[static_cast<unsigned char>(c)] = Byte::blank;
    classes_['"'] = Byte::quote;
    classes_['\n'] = Byte::line_feed;
    classes_['\r'] = Byte::carriage_return;
    // The delimiter is never a blank, even a tab or a space.
    classes_[static_cast<unsigned char>(delimiter)] = Byte::delimiter;
}

char sniff_delimiter(std::string_view text) {
    bool ended;
    const std::string_view record = first_record(text, ended);
    const char candidates[] = {',', ';', '\t', '|'};
    std::size_t counts[4] = {};
    std::size_t decimal_commas = 0; // commas between two digits, of counts[0]
    bool quoted = false;
    for (std::size_t i = 0; i != record.size(); ++i) {
        const char c = record[i];
        quoted = quoted != (c == '"');
        for (std::size_t k = 0; k != 4; ++k)
            counts[k] += !quoted && c == candidates[k];
        decimal_commas += !quoted && c == ',' && i != 0 && i + 1 != record.size() &&
                          is_digit(record[i - 1]) && is_digit(record[i + 1]);
    }
    // A comma between digits may be a decimal comma: it counts as a delimiter
    // only where no other candidate is in the record.
    if (counts[1] + counts[2] + counts[3] != 0)
        counts[0] -= decimal_commas;
    std::size_t best = 0;
    for (std::size_t k = 1; k != 4; ++k)
        best = counts[k] > counts[best] ? k : best;
    return candidates[best]; // a comma when none occurs, or in no record at all
}

// Reads the next block; false at the end of the input.
bool Csv_reader::fill() {
    pos_ = 0;
    end_ = source_.read(buf_.data(), block_size);
    return end_ != 0;
}

// Takes the run of unquoted text at p, up to a delimiter or a line end, in
// one piece; returns where it ends.
const char* Csv_reader::unquoted_run(const char* p, const char* end, Record& r) const {
    // Up to a delimiter or a line end, eight bytes at a time; then the blanks
    // that end the run, which stay only if more of the cell comes.
    const char* run = p;
    p += span_without(p, static_cast<std::size_t>(end - p), delimiter_, '\n', '\r');
    std::size_t trailing = 0;
    while (run + trailing != p &&
           byte(p[-1 - static_cast<std::ptrdiff_t>(trailing)]) == Byte::blank)
        ++trailing;
    r.add_unquoted(run, static_cast<std::size_t>(p - run), trailing);
    return p;
}

// Takes the run of quoted text at p, up to a quote, line ends too.
const char* Csv_reader::quoted_run(const char* p, const char* end, Record& r) {
    const char* run = p;
    p = std::find(p, end, '"');
    count_lines(run, p, end);
    r.add_kept(run, p - run);
    return p;
}

// Counts the line ends of quoted text [begin, end) as an editor shows them:
// LF, CR LF and a CR alone. A CR last in the buffer, which ends at
// buffer_end, waits for the next byte.
void Csv_reader::count_lines(const char* begin, const char* end, const char* buffer_end) {
    line_ += static_cast<unsigned long>(std::count(begin, end, '\n'));
    for (const char* cr = begin; (cr = std::find(cr, end, '\r')) != end; ++cr) {
        if (cr + 1 == buffer_end)
            quoted_cr_at_end_ = true;
        else
            line_ += cr[1] != '\n';
    }
}

// The record's state machine: takes the byte b at p (of class b), or a run
// from it, and returns where the next byte is.
inline const char* Csv_reader::step(Byte b, const char* p, const char* end, Record& r) {
    switch (r.state) {
    case State::cell_start: // a blank before the cell is not part of it
        if (b == Byte::plain)
            r.state = State::unquoted; // the byte is the run's first
        else if (b == Byte::quote)
            r.state = State::quoted;
        else if (b == Byte::delimiter)
            r.end_cell();
        return p + (b == Byte::plain ? 0 : 1);
    case State::unquoted: // a quote in an unquoted cell is text
        if (b != Byte::delimiter)
            return unquoted_run(p, end, r);
        r.end_cell();
        r.state = State::cell_start;
        return p + 1;
    case State::quoted:
        if (b != Byte::quote)
            return quoted_run(p, end, r);
        r.state = State::quote_in_quoted;
        return p + 1;
    case State::quote_in_quoted: // a doubled quote, or the closing one
        if (b == Byte::quote)
            r.add_kept(p++, 1);
        r.state = b == Byte::quote ? State::quoted : State::after_quoted;
        return p;
    case State::after_quoted: // text after a closing quote is kept, as spreadsheets read it
        if (b == Byte::delimiter)
            r.end_cell();
        else if (b != Byte::blank)
            r.add_kept(p, 1);
        r.state = b == Byte::delimiter ? State::cell_start
                  : b == Byte::blank   ? State::after_quoted
                                       : State::unquoted;
        return p + 1;
    }
    return p + 1;
}

// Runs the record's state machine over the buffered bytes: true when a line
// end outside quotes ends the record (then consumed), false when the buffer
// runs out first. Line ends are told here, every other transition in step().
bool Csv_reader::scan(Record& r) {
    const char* const begin = buf_.data() + pos_;
    const char* const end = buf_.data() + end_;
    const char* p = begin;
    bool ended = false;
    if (quoted_cr_at_end_) {
        quoted_cr_at_end_ = false;
        line_ += *p != '\n';
    }
    if (r.cr_at_end) {
        // The last buffer ended with a CR: a line end of its own, unless an
        // LF follows to make the pair.
        r.cr_at_end = false;
        if (*p != '\n') {
            pos_ = 0;
            return true;
        }
    }
    while (p != end && !ended) {
        const Byte b = byte(*p);
        if (b < Byte::line_feed || r.state == State::quoted) { // no line end, or inside quotes
            p = step(b, p, end, r);
        } else if (b == Byte::carriage_return && p + 1 == end) {
            r.cr_at_end = true; // what comes next is not read yet
            ++p;
            break;
        } else if (b == Byte::carriage_return && p[1] == '\n') {
            ++p; // CR LF: the LF ends the record
        } else {
            ended = true; // an LF, or a CR alone
        }
    }
    r.count(begin, p);
    pos_ = p - buf_.data() + (ended ? 1 : 0); // the line end that ended the record
    return ended;
}

bool Csv_reader::next(Row& row) {
    row.clear();
    if (pos_ == end_ && !fill())
        return false;
    if (!quoted_cr_at_end_ && plain_line(row))
        return true;
    row.line = line_;
    Record r(row, *this);
    while (pos_ != end_ || fill()) {
        if (scan(r)) {
            r.end(true);
            text_problem(row, line_++);
            return true;
        }
    }
    // The end of the input; a record that a failing source cut short is not
    // handed on.
    if (!source_.error().empty())
        return false;
    r.end(false);
    text_problem(row, line_);
    return true;
}

// Most records are a line with no quote and no CR but the one of its CR LF:
// such a record of up to plain_line_size bytes, when the buffer holds it, is split at each
// delimiter in one pass, its cells trimmed of the blanks around them, which is what the state
// machine makes of it. False, with nothing taken, for any other.
bool Csv_reader::plain_line(Row& row) {
    const char* const begin = buf_.data() + pos_;
    const void* lf = std::memchr(begin, '\n', end_ - pos_);
    if (lf == nullptr)
        return false;
    const char* const line_end = static_cast<const char*>(lf);
    const char* text_end = line_end;
    if (text_end != begin && text_end[-1] == '\r')
        --text_end;
    const std::size_t size = static_cast<std::size_t>(text_end - begin);
    if (size > plain_line_size)
        return false;
    // The cells' text goes straight to the row, which the line's size bounds;
    // their ends to the reader's own room, made once for the longest such
    // line (at most a cell a byte, and one more).
    if (line_ends_.empty())
        line_ends_.resize(plain_line_size + 1);
    std::uint32_t* const ends = line_ends_.data();
    row.text.resize(size);
    char* const text = &row.text[0];
    char* out = text;
    std::size_t column = 0;
    // The line's CR or LF at text_end is neither blank nor plain: it stops
    // the runs of those as the line's end. A column not read is passed over
    // sixteen bytes at a time, to its first delimiter, quote, CR or LF: the
    // bytes read past it lie within the buffer's slack.
    for (const char* p = begin;; ++column) {
        char* const cell = out;
        if (column_read(column)) {
            while (byte(*p) == Byte::blank)
                ++p;
            for (; byte(*p) <= Byte::blank; ++p)
                *out++ = *p;
            while (out != cell && byte(out[-1]) == Byte::blank)
                --out;
        } else {
            for (std::size_t n = 16; n == 16; p += n)
                n = span_in_block(p, delimiter_, '"', '\r', '\n');
        }
        if (p != text_end && *p != delimiter_) { // a quote, or a CR within the line
            row.text.clear();
            return false;
        }
        ends[column] = static_cast<std::uint32_t>(out - text);
        if (p == text_end)
            break;
        ++p; // the delimiter
    }
    row.line = line_;
    row.ends.assign(ends, ends + column + 1);
    row.text.resize(static_cast<std::size_t>(out - text));
    pos_ = static_cast<std::size_t>(line_end - buf_.data()) + 1;
    text_problem(row, line_++);
    return true;
}

// A record whose text the source could not make (lines row.line to last)
// is handed on with that problem instead of its cells.
void Csv_reader::text_problem(Row& row, unsigned long last) const {
    if (!row.problem.empty() || !source_.has_problems())
        return;
    if (const char* problem = source_.problem_in(row.line, last)) {
        row.clear();
        row.problem = problem;
    }
}

bool csv_plain(std::string_view text, char delimiter) {
    return std::none_of(text.begin(), text.end(),
                        [delimiter](char c) {
                            return c == delimiter || c == '"' || c == '\r' || c == '\n';
                        }) &&
           (text.empty() || (!is_cell_blank(text.front()) && !is_cell_blank(text.back())));
}

std::string csv_field(std::string_view text, char delimiter) {
    if (csv_plain(text, delimiter))
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
