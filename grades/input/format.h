// The formats grades reads: telling an input's format, once, from its first
// bytes, its name and the reading options, and opening a reader of its rows.
// A new format is one value of Format, one line of detect_format and one
// reader of its own.
#ifndef GUARD_format_h
#define GUARD_format_h

#include <cstddef>
#include <memory>
#include <string>

#include "row.h"
#include "source.h"

enum class Format {
    lines,          // blank-separated records, one a line
    csv,            // a table of delimited text
    spreadsheet,    // a zip archive: an Excel workbook or an OpenDocument spreadsheet
    legacy_workbook // Excel 97-2003 (.xls), which is refused
};

// How inputs are read, apart from what is made of their rows.
struct Read_options {
    bool csv = false;           // text is a table, whatever its name
    std::string encoding;       // of text; told by each input when empty
    std::string sheet;          // of a spreadsheet; the first shown when empty
    std::string sheet_option;   // the option that names one, as the command line spells it
    char delimiter = 0;         // of CSV; found in each input's first record when 0
    bool decimal_comma = false; // a score cell with one comma between digits ("8,50") has one
};

// The format of the input called name ("-" for standard input), whose first
// bytes source gives: a spreadsheet or a legacy workbook by its signature,
// whatever its name; else CSV when the options say so or the name ends in
// .csv or .tsv (letters in either case); else lines.
Format detect_format(Fd_source& source, const std::string& name, const Read_options& options);

// An input opened for reading in its format.
struct Opened_input {
    Format format = Format::lines;
    std::unique_ptr<Source> text;     // text formats: the decoded source read
    std::unique_ptr<Row_reader> rows; // none when the input cannot be read: problem says why
    std::string problem;
    char delimiter = 0;         // a table's: CSV's own; a spreadsheet's, which has none,
                                // the one the options give (',' when none); 0 for lines
    bool decimal_comma = false; // score cells read with a decimal comma: as the options
                                // say, and always so in CSV whose delimiter is not ','
    std::size_t records = 0;    // text formats: about how many records, counted before
};

// Opens text, a source of format lines or csv as it is (decoded already),
// for reading: its records counted first (unless count is false), then its
// reader made (CSV's with the delimiter the options give, or else the one
// its first record shows).
Opened_input open_text(Format format, Source& text, const Read_options& options, bool count = true);

// Opens source, whose format is format, for reading: text decoded as the
// options say, then open_text. A spreadsheet is read
// from the file at path, which is_file says is a regular file ("a workbook
// must be given as a file" when it is not: its archive is read from its end);
// a legacy workbook is the problem "an Excel 97-2003 workbook (.xls) is not
// read: save it as .xlsx or CSV".
Opened_input open_input(Format format, Fd_source& source, const std::string& path, bool is_file,
                        const Read_options& options);

#endif
