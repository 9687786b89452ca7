// What the readers of a spreadsheet's sheet share, Excel's and OpenDocument's:
// a spreadsheet's bounds, the sheet's XML part parsed a row at a time, the
// error that stops it, and how far it is.
#ifndef GUARD_sheet_stream_h
#define GUARD_sheet_stream_h

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "row.h"
#include "xml_archive.h"

// As many rows and columns as a spreadsheet program has.
const unsigned long max_sheet_rows = 1048576;
const std::size_t max_sheet_columns = 16384;

// "no sheet named 'NAME' (sheets: A, B)", every sheet listed.
std::string no_sheet_named(const std::string& name, const std::vector<std::string>& sheets);

// "not a readable workbook: every table is hidden (tables: A, B); choose one
// with SHEET_OPTION".
std::string every_table_hidden(const std::vector<std::string>& tables,
                               const std::string& sheet_option);

// A cell's reference: "D7" for column 3 (from 0) of row 7.
std::string cell_name(std::size_t column, unsigned long row);

// "no value saved for the WHAT in D7 (open and save the workbook in a
// spreadsheet program)": a formula, or a number cell, whose value the file
// does not hold.
std::string no_value_saved(const char* what, std::size_t column, unsigned long row);

// A reader of one sheet, parsed as a stream: its handler suspends the parse
// at the end of each row it hands on.
class Sheet_stream : public Row_reader {
  public:
    std::string error() const override {
        return error_;
    }
    Progress progress() const override;

  protected:
    // Parses the part called part of archive with handler, which is the
    // reader's own and outlives the stream.
    Sheet_stream(std::unique_ptr<Archive> archive, const std::string& part, Xml_handler& handler);

    // Parses on until the handler suspends (true), or the part ends or is
    // found damaged (false; error() then names the damage): after that,
    // nothing more is read.
    bool parse_on();
    // Ends the parse: nothing more is read; error(), when given, says why.
    void stop(std::string error = std::string());
    // The parser of the sheet's part; none once done.
    Part_parser* parser() const {
        return parser_.get();
    }

  private:
    std::unique_ptr<Archive> archive_;
    std::unique_ptr<Part_parser> parser_;
    std::string error_;
};

#endif
