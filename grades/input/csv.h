// The CSV format: its records as rows, and a text as one CSV field.
#ifndef GUARD_csv_h
#define GUARD_csv_h

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "row.h"
#include "source.h"

// CSV as RFC 4180 has it and spreadsheets write it: cells separated by a
// delimiter byte (a comma unless told otherwise); a cell in double quotes may
// hold delimiters, line breaks and doubled quotes; records end at LF, CR LF or
// a CR alone outside quotes, and inside them each counts as a line. Blanks
// (space, tab, but not the delimiter) around an unquoted cell are not part of
// it; text after a closing quote is kept ("ab"c is abc) and a quote inside an
// unquoted cell is text. A record's line is the line where it starts.
//
// A record is handed on with a problem instead of its cells when its text,
// its line end not counted, passes max_record_size (record_too_long(); it is
// not stored), or when a quote is still open at the end of the input
// ("unclosed quote": the record runs to the end, as RFC 4180 reads it).
class Csv_reader : public Row_reader {
  public:
    explicit Csv_reader(Source& source, char delimiter = ',');
    // A reader whose delimiter is the one sniff_delimiter finds in the
    // input's first record that is not empty (blanks only).
    static Csv_reader sniffing(Source& source);
    bool next(Row& row) override;
    char delimiter() const {
        return delimiter_;
    }
    std::string error() const override {
        return source_.error();
    }
    // The cells of other columns are handed on empty: their bytes are still
    // read, to find where cells and records end, but not kept.
    void read_only(const std::vector<bool>& columns) override {
        read_.assign(columns.begin(), columns.end());
        all_read_ = false;
    }

    // What a byte is to the reader, for the delimiter it was made with.
    // The classes a cell's text is made of come first, those that end a
    // cell's run after them, the line ends last of all, so that one
    // comparison tells each.
    enum class Byte : unsigned char { plain, blank, quote, delimiter, line_feed, carriage_return };
    // Where the record being read stands.
    enum class State { cell_start, unquoted, quoted, quote_in_quoted, after_quoted };
    class Record;

  private:
    Csv_reader(Source& source, bool sniff);
    void set_delimiter(char delimiter);
    void text_problem(Row& row, unsigned long last) const;
    bool fill();
    bool plain_line(Row& row);
    // Whether the text of column's cells is kept.
    bool column_read(std::size_t column) const {
        return all_read_ || (column < read_.size() && read_[column]);
    }
    bool scan(Record& record);
    const char* step(Byte b, const char* p, const char* end, Record& r);
    const char* unquoted_run(const char* p, const char* end, Record& r) const;
    const char* quoted_run(const char* p, const char* end, Record& r);
    void count_lines(const char* begin, const char* end, const char* buffer_end);
    Byte byte(char c) const {
        return classes_[static_cast<unsigned char>(c)];
    }

    Source& source_;
    char delimiter_ = ',';
    std::array<Byte, 256> classes_;
    std::vector<char> buf_; // the unread input is buf_[pos_, end_)
    std::size_t pos_ = 0, end_ = 0;
    unsigned long line_ = 1;
    bool quoted_cr_at_end_ = false;        // a CR inside quotes ended the last buffer
    std::vector<std::uint32_t> line_ends_; // and their ends, made at the first
    bool all_read_ = true;                 // until read_only says which columns are
    // Then read_[i] for column i, none past the end: a byte each, asked of
    // every cell, where a bit each costs a shift and a mask.
    std::vector<unsigned char> read_;
};

// The delimiter, of ',', ';', tab and '|', that occurs most often outside
// quotes in the first record of text that is not empty (blanks only); ties go
// in that order, and ',' when none occurs. A comma between two digits counts
// only in a record with none of the others: there it may be a decimal comma.
// A record cut short by the end of text counts as far as it goes.
char sniff_delimiter(std::string_view text);

// text as one CSV cell: in double quotes, its quotes doubled, when it holds
// the delimiter, a quote, a CR or an LF, or begins or ends with a blank, so
// that it reads back as it is; as it is otherwise.
std::string csv_field(std::string_view text, char delimiter = ',');
// True when text is a CSV cell as it is, csv_field giving it back unquoted.
bool csv_plain(std::string_view text, char delimiter = ',');

#endif
