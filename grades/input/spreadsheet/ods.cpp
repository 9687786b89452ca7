// The OpenDocument table reader: content.xml's rows and cells, streamed one
// row at a time.
#include "ods.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "bounds.h"
#include "failed_reader.h"
#include "sheet_stream.h"
#include "shown_value.h"
#include "text.h"

namespace {

const std::string opendocument_prefix = "application/vnd.oasis.opendocument.";

// The count a repeat attribute gives, from 1; 1 when it gives none (or 0),
// limit + 1 past limit, and 0 when it is no count: a sign or anything but
// digits.
unsigned long repeat_count(const char* text, unsigned long limit) {
    if (text == nullptr)
        return 1;
    unsigned long n = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; ++p)
        n = std::min(n * 10 + static_cast<unsigned long>(*p - '0'), limit + 1);
    return p == text || *p != '\0' ? 0 : n == 0 ? 1 : n;
}

// The mimetype entry of an OpenDocument file ("application/vnd.oasis.
// opendocument.spreadsheet"); empty when the archive has none.
std::string mimetype(const Archive& archive) {
    if (!archive.has("mimetype"))
        return "";
    std::uint64_t size = 0;
    const Zip_file file = archive.open("mimetype", size);
    char text[128] = {};
    const zip_int64_t n = size < sizeof text ? zip_fread(file.get(), text, sizeof text) : -1;
    return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
}

// Why an OpenDocument file of this mimetype is no spreadsheet ("an
// OpenDocument text document, not a spreadsheet"); empty for a spreadsheet
// or its template.
std::string not_a_spreadsheet(const std::string& type) {
    const std::string kind = type.substr(std::min(type.size(), opendocument_prefix.size()));
    const std::string family = kind.substr(0, kind.find('-')); // "text-template" is text
    if (family == "spreadsheet")
        return "";
    const std::pair<const char*, const char*> named[] = {
        {"text", "text"},        {"presentation", "presentation"}, {"graphics", "drawing"},
        {"chart", "chart"},      {"formula", "formula"},           {"image", "image"},
        {"database", "database"}};
    for (const auto& n : named) {
        if (family == n.first)
            return std::string("not a readable workbook: an OpenDocument ") + n.second +
                   " document, not a spreadsheet";
    }
    return "not a readable workbook: an OpenDocument file of type " + message_text(type) +
           ", not a spreadsheet";
}

// Tells whether the manifest lists an entry as encrypted.
class Manifest_reader : public Xml_handler {
  public:
    bool encrypted = false;

  private:
    void start(const char* name, const XML_Char**) override {
        encrypted = encrypted || name_is(name, "encryption-data");
    }
    void end(const char*) override {}
};

bool is_encrypted(const Archive& archive) {
    if (!archive.has("META-INF/manifest.xml"))
        return false;
    Manifest_reader manifest;
    parse_part(archive, "META-INF/manifest.xml", manifest);
    return manifest.encrypted;
}

// "2026-09-10" from "2026-09-10", "2026-09-10 12:30" from "2026-09-10T12:30:00".
std::string date_text(const std::string& value) {
    const std::size_t t = value.find('T');
    if (t == std::string::npos)
        return value;
    const std::string time = value.substr(t + 1, 5);
    return time == "00:00" || time.size() != 5 ? value.substr(0, t)
                                               : value.substr(0, t) + " " + time;
}

// "12:30" from "PT12H30M00S".
std::string time_text(const std::string& value) {
    unsigned hours = 0, minutes = 0;
    if (std::sscanf(value.c_str(), "PT%uH%uM", &hours, &minutes) != 2)
        return value;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u", hours % 100000, minutes % 100);
    return text;
}

// What a cell holds, as its attributes say.
enum class Value { none, number, percentage, date, time, boolean, text, error };

// Where the reader stands; the text of a cell is told apart by its depth in
// paragraphs and notes.
enum class Position { before_table, in_table, in_row, in_cell, after_table };

class Ods_reader : private Xml_handler, public Sheet_stream {
  public:
    Ods_reader(std::unique_ptr<Archive> archive, const std::string& sheet,
               const std::string& sheet_option)
        : Sheet_stream(std::move(archive), "content.xml", *this), sheet_(sheet),
          sheet_option_(sheet_option) {}

    bool next(Row& row) override {
        row_ = &row;
        if (repeats_left_ != 0) { // the same row again, a line on
            --repeats_left_;
            const unsigned long line = repeated_.line + 1;
            row = repeated_;
            row.line = repeated_.line = line;
            return true;
        }
        row.clear();
        if (parse_on() && position_ != Position::after_table)
            return true;
        // Past the table read, nothing is.
        if (error().empty() && position_ == Position::before_table)
            stop(!sheet_.empty()   ? no_sheet_named(sheet_, tables_)
                 : tables_.empty() ? "not a readable workbook: no table in content.xml"
                                   : every_table_hidden(tables_, sheet_option_));
        else
            stop();
        return false;
    }
    void read_only(const std::vector<bool>& columns) override {
        read_only_ = columns;
    }

  private:
    void start(const char* name, const XML_Char** attributes) override;
    void end(const char* name) override;
    void text(const char* s, std::size_t size) override;
    void start_table(const XML_Char** attributes);
    void start_cell(const XML_Char** attributes);
    void end_cell();
    void end_row();
    bool repeats(unsigned long cells);
    bool is_read(std::size_t column) const;

    std::string sheet_, sheet_option_;
    Row* row_ = nullptr;

    std::vector<std::string> hidden_styles_; // of tables that are not shown
    std::string style_;                      // the table style being read
    std::vector<std::string> tables_;        // every table's name, in order
    Position position_ = Position::before_table;

    unsigned long line_ = 0;         // the last row's number
    unsigned long row_repeats_ = 1;  // of the row being read
    unsigned long repeats_left_ = 0; // of the row handed on
    Row repeated_;                   // that row, while it repeats
    std::size_t pending_empty_ = 0;  // empty cells not placed yet
    bool too_long_ = false;
    Value value_ = Value::none;
    bool formula_ = false, valued_ = false; // the cell has a formula, a value attribute
    std::string value_problem_;             // the row's first cell read without its value
    std::vector<bool> read_only_;           // the columns read; all when empty
    unsigned long repeated_cells_ = 0;      // what the repeats stood for so far
    std::string value_text_;                // from the cell's attributes
    std::string cell_text_;                 // from its paragraphs
    unsigned long cell_repeats_ = 1;
    int paragraph_depth_ = 0, note_depth_ = 0;
};

void Ods_reader::start(const char* name, const XML_Char** attributes) {
    switch (position_) {
    case Position::before_table:
        if (name_is(name, "style")) {
            const char* family = attribute(attributes, "family");
            const char* style = attribute(attributes, "name");
            style_ = family != nullptr && std::strcmp(family, "table") == 0 && style ? style : "";
        } else if (name_is(name, "table-properties") && !style_.empty()) {
            const char* display = attribute(attributes, "display");
            if (display != nullptr && std::strcmp(display, "false") == 0)
                hidden_styles_.push_back(style_);
        } else if (name_is(name, "table")) {
            start_table(attributes);
        }
        break;
    case Position::in_table:
        if (name_is(name, "table-row")) {
            const char* repeat = attribute(attributes, "number-rows-repeated");
            row_repeats_ = repeat_count(repeat, max_sheet_rows);
            if (row_repeats_ == 0)
                return parser()->fail("bad repeat count " + message_text(repeat));
            pending_empty_ = 0;
            too_long_ = false;
            value_problem_.clear();
            row_->clear();
            position_ = Position::in_row;
        }
        break;
    case Position::in_row:
        if (name_is(name, "table-cell") || name_is(name, "covered-table-cell"))
            start_cell(attributes);
        break;
    case Position::in_cell:
        if (name_is(name, "annotation")) {
            ++note_depth_;
        } else if (note_depth_ == 0 && name_is(name, "p")) {
            if (paragraph_depth_++ == 0 && !cell_text_.empty())
                cell_text_ += '\n'; // paragraphs are lines
        } else if (note_depth_ == 0 && paragraph_depth_ != 0 && name_is(name, "s")) {
            const char* count = attribute(attributes, "c");
            cell_text_.append(repeat_count(count, 1000), ' ');
        } else if (note_depth_ == 0 && paragraph_depth_ != 0 && name_is(name, "tab")) {
            cell_text_ += '\t';
        } else if (note_depth_ == 0 && paragraph_depth_ != 0 && name_is(name, "line-break")) {
            cell_text_ += '\n';
        }
        break;
    case Position::after_table: // the parse is suspended for good
        break;
    }
}

void Ods_reader::end(const char* name) {
    switch (position_) {
    case Position::before_table:
    case Position::after_table:
        break;
    case Position::in_table:
        if (name_is(name, "table")) {
            // The table read is done: nothing after it is.
            position_ = Position::after_table;
            parser()->suspend();
        }
        break;
    case Position::in_row:
        if (name_is(name, "table-row"))
            end_row();
        break;
    case Position::in_cell:
        if (name_is(name, "annotation"))
            --note_depth_;
        else if (note_depth_ == 0 && name_is(name, "p"))
            --paragraph_depth_;
        else if (name_is(name, "table-cell") || name_is(name, "covered-table-cell"))
            end_cell();
        break;
    }
}

void Ods_reader::text(const char* s, std::size_t size) {
    if (position_ == Position::in_cell && paragraph_depth_ != 0 && note_depth_ == 0 &&
        cell_text_.size() + size <= max_record_size)
        cell_text_.append(s, size);
}

void Ods_reader::start_table(const XML_Char** attributes) {
    const char* name = attribute(attributes, "name");
    const char* style = attribute(attributes, "style-name");
    const std::string table = name != nullptr ? name : "";
    bool hidden = false;
    for (const std::string& h : hidden_styles_)
        hidden = hidden || (style != nullptr && h == style);
    tables_.push_back(table);
    if (sheet_.empty() ? hidden : !equal_ignoring_letter_case(table, sheet_))
        return;
    position_ = Position::in_table;
}

void Ods_reader::start_cell(const XML_Char** attributes) {
    value_ = Value::none;
    value_text_.clear();
    cell_text_.clear();
    paragraph_depth_ = note_depth_ = 0;
    const char* repeat = attribute(attributes, "number-columns-repeated");
    cell_repeats_ = repeat_count(repeat, max_sheet_columns);
    if (cell_repeats_ == 0)
        return parser()->fail("bad repeat count " + message_text(repeat));
    const char *type = nullptr, *value = nullptr;
    bool error = false;
    formula_ = valued_ = false;
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
        const char* local = local_name(a[0]);
        if (std::strcmp(a[0], "calcext:value-type") == 0)
            error = std::strcmp(a[1], "error") == 0;
        else if (std::strcmp(local, "value-type") == 0)
            type = a[1];
        else if (std::strcmp(local, "formula") == 0)
            formula_ = true;
        else if (std::strcmp(local, "string-value") == 0)
            valued_ = true;
        else if (std::strcmp(local, "value") == 0 || std::strcmp(local, "date-value") == 0 ||
                 std::strcmp(local, "time-value") == 0 || std::strcmp(local, "boolean-value") == 0)
            value = a[1];
    }
    valued_ = valued_ || value != nullptr;
    const std::string t = type != nullptr ? type : "";
    value_ = error                             ? Value::error
             : t == "float" || t == "currency" ? Value::number
             : t == "percentage"               ? Value::percentage
             : t == "date"                     ? Value::date
             : t == "time"                     ? Value::time
             : t == "boolean"                  ? Value::boolean
                                               : Value::text;
    if (value != nullptr)
        value_text_ = value;
    position_ = Position::in_cell;
}

void Ods_reader::end_cell() {
    position_ = Position::in_row;
    const std::size_t column = row_->size() + pending_empty_;
    // A cell whose value the file does not hold cannot be read as empty: the
    // spreadsheet shows a value there.
    const bool number = value_ == Value::number || value_ == Value::percentage;
    if (value_problem_.empty() && !valued_ && (formula_ || number) && trimmed(cell_text_).empty() &&
        is_read(column))
        value_problem_ = no_value_saved(formula_ ? "formula" : "cell", column, line_ + 1);
    std::string shown;
    switch (value_) {
    case Value::number:
        shown = value_text_;
        break;
    case Value::percentage:
        shown = value_text_.empty() ? "" : as_percentage(value_text_);
        break;
    case Value::date:
        shown = date_text(value_text_);
        break;
    case Value::time:
        shown = time_text(value_text_);
        break;
    case Value::boolean:
        shown = value_text_ == "true" ? "TRUE" : value_text_ == "false" ? "FALSE" : value_text_;
        break;
    case Value::none:
    case Value::text:
    case Value::error:
        shown = std::string(trimmed(cell_text_));
        break;
    }
    if (shown.empty()) {
        pending_empty_ += cell_repeats_; // placed only if a cell with content follows
        return;
    }
    if (row_->size() + pending_empty_ + cell_repeats_ > max_sheet_columns)
        return parser()->fail("more than " + std::to_string(max_sheet_columns) +
                              " columns in a row");
    if (!repeats(pending_empty_ + cell_repeats_ - 1))
        return;
    for (; pending_empty_ != 0; --pending_empty_)
        row_->end_cell();
    for (unsigned long k = 0; k != cell_repeats_ && !too_long_; ++k) {
        if (row_->text.size() + shown.size() > max_record_size)
            too_long_ = true;
        else
            row_->add_cell(shown);
    }
}

// A row with content is handed on, as many times as it repeats; a run of
// empty rows only moves the row number on.
void Ods_reader::end_row() {
    position_ = Position::in_table;
    const unsigned long first = line_ + 1;
    line_ += row_repeats_;
    if (line_ > max_sheet_rows)
        return parser()->fail("more than " + std::to_string(max_sheet_rows) + " rows in a table");
    if (row_->empty() && !too_long_ && value_problem_.empty())
        return;
    if (!repeats((row_repeats_ - 1) * std::max<std::size_t>(row_->size(), 1)))
        return;
    if (too_long_ || !value_problem_.empty()) {
        row_->clear();
        row_->problem = too_long_ ? record_too_long() : value_problem_;
    }
    row_->line = first;
    repeats_left_ = row_repeats_ - 1;
    if (repeats_left_ != 0)
        repeated_ = *row_;
    parser()->suspend();
}

// Counts cells that repeats stand for beyond those written; false, with the
// file failed, past max_repeated_cells.
bool Ods_reader::repeats(unsigned long cells) {
    repeated_cells_ += std::min(cells, max_repeated_cells + 1);
    if (repeated_cells_ <= max_repeated_cells)
        return true;
    parser()->fail("repeated rows and cells stand for more than " +
                   std::to_string(max_repeated_cells) + " cells");
    return false;
}

bool Ods_reader::is_read(std::size_t column) const {
    return read_only_.empty() || (column < read_only_.size() && read_only_[column]);
}

} // namespace

std::string opendocument_type(const Archive& archive) {
    const std::string type = mimetype(archive);
    return type.compare(0, opendocument_prefix.size(), opendocument_prefix) == 0 ? type : "";
}

std::unique_ptr<Row_reader> open_ods(std::unique_ptr<Archive> archive, const std::string& type,
                                     const std::string& sheet, const std::string& sheet_option) {
    const std::string other = not_a_spreadsheet(type);
    if (!other.empty())
        return std::unique_ptr<Row_reader>(new Failed_reader(other));
    if (is_encrypted(*archive))
        return std::unique_ptr<Row_reader>(
            new Failed_reader("not a readable workbook: encrypted; save it without a password"));
    return std::unique_ptr<Row_reader>(new Ods_reader(std::move(archive), sheet, sheet_option));
}
