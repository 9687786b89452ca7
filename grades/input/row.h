// A record's cells as every reader hands them on, and the interface every format's reader
// implements.
#ifndef GUARD_row_h
#define GUARD_row_h

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One record of a table, as a reader hands it on: its cells' text, one after
// another, and where each cell ends. Four bytes a cell keep a record of
// millions of cells small, where a string a cell would take eight times that.
struct Row {
    unsigned long line = 0; // where the record starts, from 1
    // Why the record could not be read, if it could not; the row owns it.
    std::string problem;
    std::string text;
    std::vector<std::uint32_t> ends; // cell i is text[ends[i - 1], ends[i]), ends[-1] being 0

    std::size_t size() const {
        return ends.size();
    }
    // Cell i, or an empty cell when the row is shorter.
    std::string_view cell(std::size_t i) const {
        if (i >= ends.size())
            return std::string_view();
        const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text.data() + begin, ends[i] - begin);
    }
    // Ends the cell whose text was appended last.
    void end_cell() {
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    }
    void add_cell(std::string_view cell) {
        text.append(cell.data(), cell.size());
        end_cell();
    }
    // True when every cell is empty (or there is none).
    bool empty() const {
        return text.empty();
    }
    void clear() {
        problem.clear();
        text.clear();
        ends.clear();
    }
};

// Reads the records of one input as rows.
class Row_reader {
  public:
    virtual ~Row_reader() = default;
    // Reads the next record into row; false at the end of the input, or when
    // the input failed: then error() says why, and a record it cut short is
    // not handed on.
    virtual bool next(Row& row) = 0;
    // Why the input failed; empty when it did not.
    virtual std::string error() const = 0;
    // Says which columns the caller reads from here on (columns[i] for
    // column i; none past the end). A reader may then hand the others on
    // empty, when that costs it less to read; by default it does not.
    virtual void read_only(const std::vector<bool>&) {}
    // How far the reading is, in bytes: done of total, total 0 when unknown.
    // A workbook's reader counts the sheet's part as expanded; by default a
    // reader does not tell.
    struct Progress {
        std::uint64_t done = 0, total = 0;
    };
    virtual Progress progress() const {
        return Progress();
    }
    // The text of the record read last, as the input has it, for a reader
    // that keeps it (one of lines); by default empty.
    virtual std::string_view record_text() const {
        return std::string_view();
    }
};

#endif
