// Telling an input's format and opening its reader.
#include "format.h"

#include <string_view>

#include "csv.h"
#include "encoding.h"
#include "lines.h"
#include "spreadsheet.h"
#include "text.h"

namespace {

// The first bytes of a zip archive, which a spreadsheet is.
const std::string_view zip_signature("PK\3\4", 4);
// The first bytes of an Excel 97-2003 workbook: a compound file.
const std::string_view compound_file_signature("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8);

// True when a file's name says it holds a table: it ends in .csv or .tsv,
// letters in either case.
bool is_table_name(const std::string& name) {
    if (name.size() < 4)
        return false;
    const std::string end = name.substr(name.size() - 4);
    return equal_ignoring_case(end, ".csv") || equal_ignoring_case(end, ".tsv");
}

} // namespace

Opened_input open_text(Format format, Source& text, const Read_options& options, bool count) {
    Opened_input input;
    input.format = format;
    // Counting the records first costs a read of a file from the page cache,
    // where growing the students a step at a time would touch twice their memory.
    input.records = count ? text.count_lines() : 0;
    if (format == Format::lines) {
        input.rows = std::make_unique<Line_reader>(text);
        return input;
    }
    auto csv = std::make_unique<Csv_reader>(
        options.delimiter != 0 ? Csv_reader(text, options.delimiter) : Csv_reader::sniffing(text));
    input.delimiter = csv->delimiter();
    input.decimal_comma = options.decimal_comma || input.delimiter != ',';
    input.rows = std::move(csv);
    return input;
}

Format detect_format(Fd_source& source, const std::string& name, const Read_options& options) {
    if (source.starts_with(compound_file_signature))
        return Format::legacy_workbook;
    if (source.starts_with(zip_signature))
        return Format::spreadsheet;
    if (options.csv || is_table_name(name))
        return Format::csv;
    return Format::lines;
}

Opened_input open_input(Format format, Fd_source& source, const std::string& path, bool is_file,
                        const Read_options& options) {
    Opened_input input;
    input.format = format;
    switch (format) {
    case Format::lines:
    case Format::csv: {
        auto text = std::make_unique<Decoding_source>(source, options.encoding);
        input = open_text(format, *text, options);
        input.text = std::move(text);
        break;
    }
    case Format::spreadsheet:
        if (!is_file) {
            input.problem = "a workbook must be given as a file";
            break;
        }
        input.rows = open_spreadsheet(path, options.sheet, options.sheet_option);
        input.delimiter = options.delimiter != 0 ? options.delimiter : ',';
        input.decimal_comma = options.decimal_comma;
        break;
    case Format::legacy_workbook:
        input.problem = "an Excel 97-2003 workbook (.xls) is not read: save it as .xlsx or CSV";
        break;
    }
    return input;
}
