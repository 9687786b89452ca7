// The worksheet reader: a sheet's rows and cells, streamed one row at a
// time, on the package and the XML plumbing below it.
#include "xlsx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bounds.h"
#include "failed_reader.h"
#include "package.h"
#include "sheet_stream.h"
#include "shown_value.h"
#include "text.h"
#include "xml_archive.h"

namespace {

// The whole number text writes, when it is all digits (one at least) and
// below limit; limit when it is not. Read digit by digit, and only as far as
// it can still be below limit, so that no text overflows it.
std::size_t number_below(std::string_view text, std::size_t limit) {
    std::size_t n = 0, i = 0;
    for (; i != text.size() && text[i] >= '0' && text[i] <= '9' && n < limit; ++i)
        n = n * 10 + static_cast<std::size_t>(text[i] - '0');
    return i != 0 && i == text.size() && n < limit ? n : limit;
}

// The row number text gives, from 1 to max_sheet_rows; 0 when it is none.
unsigned long row_number(const char* text) {
    const std::size_t n = number_below(text, max_sheet_rows + 1);
    return n <= max_sheet_rows ? n : 0;
}

} // namespace

namespace {

// A cell's type, as its t attribute gives it: inline strings, a formula's
// string, errors and dates are text as they stand.
enum class Cell_type { number, shared_string, boolean, text };

Cell_type cell_type(const char* t) {
    if (t == nullptr || name_is(t, "n"))
        return Cell_type::number;
    if (name_is(t, "s"))
        return Cell_type::shared_string;
    if (name_is(t, "b"))
        return Cell_type::boolean;
    return Cell_type::text;
}

// Where the reader stands in <row r="7"><c r="C7" t="s" s="2"><v>0</v></c></row>;
// the text of an inline string's runs is told apart by an Item_text.
enum class Position { between_rows, in_row, in_cell, in_value };

// The XML handler is its first base, so that the parser's calls, one an element,
// reach it without a thunk to adjust the object's address.
class Sheet_reader : private Xml_handler, public Sheet_stream {
  public:
    // The sheet parts.sheet of archive, whose package parts are.
    Sheet_reader(std::unique_ptr<Archive> archive, Sheet_parts parts)
        : Sheet_stream(std::move(archive), parts.sheet, *this), parts_(std::move(parts)) {}
    bool next(Row& row) override {
        row_ = &row;
        row.clear();
        position_ = Position::between_rows;
        return parse_on();
    }
    void read_only(const std::vector<bool>& columns) override {
        read_only_.assign(columns.begin(), columns.end());
    }

  private:
    void start(const char* name, const XML_Char** attributes) override;
    void end(const char* name) override;
    void text(const char* s, std::size_t size) override;
    void start_row(const XML_Char** attributes);
    void end_row();
    void start_cell(const XML_Char** attributes);
    bool place_cell(const char* ref);
    void end_cell();
    void replace_value(std::string_view text);

    Sheet_parts parts_;

    Row* row_ = nullptr;
    unsigned long line_ = 0;
    Position position_ = Position::between_rows;
    Item_text item_;
    Cell_type type_ = Cell_type::number;
    Shown_as shown_ = Shown_as::number; // as the cell's style shows a number
    bool too_long_ = false;
    bool formula_ = false;        // the cell has a formula
    std::string formula_problem_; // the row's first formula cell read with no value
    std::vector<char> read_only_; // the columns read; all when empty
    bool cell_read_ = true;       // the cell's column is one of them
    std::size_t value_start_ = 0; // where the cell's value starts in the row's text
};

void Sheet_reader::start(const char* name, const XML_Char** attributes) {
    switch (position_) {
    case Position::between_rows:
        if (name_is(name, "row"))
            start_row(attributes);
        break;
    case Position::in_row:
        if (name_is(name, "c"))
            start_cell(attributes);
        break;
    case Position::in_cell:
        if (name_is(name, "v"))
            position_ = Position::in_value;
        else if (name_is(name, "f"))
            formula_ = true;
        else
            item_.start(name);
        break;
    case Position::in_value:
        break;
    }
}

void Sheet_reader::end(const char* name) {
    switch (position_) {
    case Position::between_rows:
        break;
    case Position::in_row:
        if (name_is(name, "row"))
            end_row();
        break;
    case Position::in_cell:
        if (name_is(name, "c"))
            end_cell();
        else
            item_.end(name);
        break;
    case Position::in_value:
        if (name_is(name, "v"))
            position_ = Position::in_cell;
        break;
    }
}

// A cell's value is gathered where the cell's text goes, at the end of the
// row's text, so that a number, most cells, is never copied.
void Sheet_reader::text(const char* s, std::size_t size) {
    const bool collecting =
        position_ == Position::in_value || (position_ == Position::in_cell && item_.collecting());
    // A cell no one reads is not gathered, but for a shared string's index,
    // which is checked all the same.
    if (!collecting || too_long_ || (!cell_read_ && type_ != Cell_type::shared_string))
        return;
    if (row_->text.size() + size > max_record_size)
        too_long_ = true;
    else
        row_->text.append(s, size);
}

void Sheet_reader::start_row(const XML_Char** attributes) {
    const char* r = attribute(attributes, "r");
    const unsigned long line = r != nullptr ? row_number(r) : line_ + 1;
    if (line == 0 || line > max_sheet_rows) {
        parser()->fail("bad row number " + message_text(r != nullptr ? r : std::to_string(line)));
        return;
    }
    line_ = line;
    row_->line = line_;
    position_ = Position::in_row;
    too_long_ = false;
    formula_problem_.clear();
}

// The row is handed on: the parse stops until the next is asked for.
void Sheet_reader::end_row() {
    position_ = Position::between_rows;
    if (too_long_ || !formula_problem_.empty()) {
        row_->clear();
        row_->line = line_;
        row_->problem = too_long_ ? record_too_long() : formula_problem_;
    }
    parser()->suspend();
}

void Sheet_reader::start_cell(const XML_Char** attributes) {
    // A cell has a handful of attributes: one pass finds them all.
    const char *ref = nullptr, *type = nullptr, *style = nullptr;
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
        const char* name = a[0][0] != '\0' && a[0][1] == '\0' ? a[0] : local_name(a[0]);
        if (name[0] != '\0' && name[1] == '\0') {
            if (name[0] == 'r')
                ref = a[1];
            else if (name[0] == 't')
                type = a[1];
            else if (name[0] == 's')
                style = a[1];
        }
    }
    if (!place_cell(ref))
        return;
    const std::size_t column = row_->size();
    cell_read_ = read_only_.empty() || (column < read_only_.size() && read_only_[column]);
    type_ = cell_type(type);
    // The style's index, read as far as it is one of the styles there are.
    std::size_t s = 0;
    for (const char* p = style; p != nullptr && *p >= '0' && *p <= '9' && s < parts_.styles.size();
         ++p)
        s = s * 10 + static_cast<std::size_t>(*p - '0');
    shown_ = s < parts_.styles.size() ? parts_.styles[s] : Shown_as::number;
    formula_ = false;
    value_start_ = row_->text.size();
    item_.reset();
    position_ = Position::in_cell;
}

// Puts the empty cells the file leaves out before the cell at ref (C7; the
// next cell when there is no reference). False when the reference is bad
// or goes back: then the parse fails.
bool Sheet_reader::place_cell(const char* ref) {
    std::size_t column = row_->size();
    if (ref != nullptr) {
        column = 0;
        const char* p = ref;
        for (; *p >= 'A' && *p <= 'Z' && column <= max_sheet_columns; ++p)
            column = column * 26 + static_cast<std::size_t>(*p - 'A' + 1);
        if (p == ref || column > max_sheet_columns || row_number(p) == 0) {
            parser()->fail("bad cell reference " + message_text(ref));
            return false;
        }
        --column;
    }
    if (column < row_->size()) {
        parser()->fail("cells out of order in row " + std::to_string(line_) + " of " +
                       message_text(parser()->part()));
        return false;
    }
    while (row_->size() < column)
        row_->end_cell();
    return true;
}

void Sheet_reader::end_cell() {
    position_ = Position::in_row;
    if (too_long_)
        return;
    if (!cell_read_ && type_ != Cell_type::shared_string) {
        row_->end_cell(); // nothing was gathered
        return;
    }
    const std::string_view value = std::string_view(row_->text).substr(value_start_);
    if (formula_ && value.empty() && formula_problem_.empty())
        formula_problem_ = no_value_saved("formula", row_->size(), line_);
    switch (type_) {
    case Cell_type::shared_string: {
        const std::size_t index = number_below(value, parts_.shared_strings.size());
        if (index == parts_.shared_strings.size()) {
            parser()->fail("no shared string " + message_text(value) + " for a cell of " +
                           message_text(parser()->part()));
            return;
        }
        replace_value(cell_read_ ? trimmed(parts_.shared_strings[index]) : std::string_view());
        break;
    }
    case Cell_type::boolean:
        if (value == "1" || value == "0")
            replace_value(value == "1" ? "TRUE" : "FALSE");
        break;
    case Cell_type::number:
        if (shown_ == Shown_as::percentage && !value.empty()) {
            replace_value(as_percentage(std::string(value)));
        } else if ((shown_ == Shown_as::date || shown_ == Shown_as::time) && !value.empty()) {
            // A date is no score: the sheet's text of it makes its message.
            const std::string date =
                serial_date_text(std::strtod(std::string(value).c_str(), nullptr),
                                 shown_ == Shown_as::time, parts_.date1904);
            if (!date.empty())
                replace_value(date);
        }
        break;
    case Cell_type::text: {
        const std::string_view kept = trimmed(value);
        row_->text.resize(value_start_ + static_cast<std::size_t>(kept.data() - value.data()) +
                          kept.size());
        row_->text.erase(value_start_, static_cast<std::size_t>(kept.data() - value.data()));
        break;
    }
    }
    if (!too_long_)
        row_->end_cell();
}

// The cell's value, as gathered, becomes text.
void Sheet_reader::replace_value(std::string_view text) {
    row_->text.resize(value_start_);
    if (row_->text.size() + text.size() > max_record_size)
        too_long_ = true;
    else
        row_->text.append(text.data(), text.size());
}

} // namespace

std::unique_ptr<Row_reader> open_xlsx(std::unique_ptr<Archive> archive, const std::string& sheet) {
    Sheet_parts parts;
    read_package(*archive, sheet, parts);
    if (parts.sheet.empty())
        return std::make_unique<Failed_reader>(no_sheet_named(sheet, parts.worksheets));
    return std::make_unique<Sheet_reader>(std::move(archive), std::move(parts));
}
