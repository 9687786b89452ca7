// Parsing a sheet's part a row at a time.
#include "sheet_stream.h"

#include "text.h"

namespace {

// The names of sheets, for a message: "A, B".
std::string listed(const std::vector<std::string>& sheets) {
    std::string list;
    for (const std::string& s : sheets)
        list += (list.empty() ? "" : ", ") + message_text(s);
    return list;
}

} // namespace

std::string no_sheet_named(const std::string& name, const std::vector<std::string>& sheets) {
    return "no sheet named '" + message_text(name) + "' (sheets: " + listed(sheets) + ")";
}

std::string every_table_hidden(const std::vector<std::string>& tables,
                               const std::string& sheet_option) {
    return "not a readable workbook: every table is hidden (tables: " + listed(tables) +
           "); choose one with " + sheet_option;
}

std::string cell_name(std::size_t column, unsigned long row) {
    std::string letters;
    // Column letters are counted in base 26 with no zero digit, built from the right: column 27
    // gives c = 28, which adds 'B' (27 % 26 = 1), then c = 1 adds 'A', so "AB".
    for (std::size_t c = column + 1; c != 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

std::string no_value_saved(const char* what, std::size_t column, unsigned long row) {
    return std::string("no value saved for the ") + what + " in " + cell_name(column, row) +
           " (open and save the workbook in a spreadsheet program)";
}

Sheet_stream::Sheet_stream(std::unique_ptr<Archive> archive, const std::string& part,
                           Xml_handler& handler)
    : archive_(std::move(archive)), parser_(new Part_parser(*archive_, part, handler)) {}

void Sheet_stream::stop(std::string error) {
    parser_.reset();
    // An empty error keeps whatever error an earlier failure recorded.
    if (!error.empty())
        error_ = std::move(error);
}

Row_reader::Progress Sheet_stream::progress() const {
    Progress p;
    // Once the parse has ended, the progress stays as Progress's defaults.
    if (parser_ != nullptr) {
        p.done = parser_->expanded();
        p.total = parser_->size();
    }
    return p;
}

bool Sheet_stream::parse_on() {
    if (parser_ == nullptr)
        return false;
    try {
        if (parser_->run())
            return true;
    } catch (const Unreadable& e) {
        // Only Unreadable is turned into error(); any other exception passes through and leaves
        // the parser in place.
        error_ = "not a readable workbook: " + std::string(e.what());
    }
    // The parser is dropped, so every later call returns false at once.
    parser_.reset(); // the end, or damage: nothing more is read
    return false;
}
