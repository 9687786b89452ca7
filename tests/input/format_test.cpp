// Tests of telling an input's format and opening its reader.
#include "format.h"

#include <gtest/gtest.h>
#include <string>

#include "pipe.h"
#include "rows.h"
#include "text.h"

namespace {

const std::string zip("PK\3\4rest", 8);
const std::string xls("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1rest", 12);

// The format of an input called name that holds text.
Format format_of(const std::string& text, const std::string& name, bool csv = false) {
    Pipe pipe;
    pipe.write_text(text);
    pipe.close_write();
    Fd_source source(pipe.fds[0]);
    Read_options options;
    options.csv = csv;
    return detect_format(source, name, options);
}

TEST(FormatTest, ToldByTheFirstBytesThenTheOptionsThenTheName) {
    const struct {
        std::string text, name;
        bool csv;
        Format format;
    } cases[] = {
        {zip, "grades.csv", true, Format::spreadsheet}, // whatever the name and options
        {xls, "grades.xls", false, Format::legacy_workbook},
        {"Ann 70 80 90\n", "grades.txt", false, Format::lines},
        {"Ann 70 80 90\n", "-", true, Format::csv},
        {"Ann,70,80,90\n", "grades.CSV", false, Format::csv},
        {"Ann\t70\t80\t90\n", "grades.tsv", false, Format::csv},
        {"Ann,70,80,90\n", "csv", false, Format::lines},
        {"PK\3", "grades.txt", false, Format::lines}, // a zip's signature cut short
        {"", "-", false, Format::lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printable(c.text) + " named " + c.name);
        EXPECT_EQ(format_of(c.text, c.name, c.csv), c.format);
    }
}

// What opening text as format gives: its delimiter, decimal comma and rows,
// or its problem.
std::string opened(Format format, const std::string& text, const Read_options& options,
                   bool is_file = false) {
    Pipe pipe;
    pipe.write_text(text);
    pipe.close_write();
    Fd_source source(pipe.fds[0]);
    Opened_input input = open_input(format, source, "input", is_file, options);
    if (!input.rows)
        return "problem: " + input.problem;
    std::string out = std::string("delimiter ") + (input.delimiter ? input.delimiter : '0') +
                      (input.decimal_comma ? ", decimal comma" : "") + "\n";
    return out + rows_read(*input.rows);
}

TEST(FormatTest, OpenedAsItsFormatReadsIt) {
    Read_options none, semicolon, comma_decimal;
    semicolon.delimiter = ';';
    comma_decimal.delimiter = ',';
    comma_decimal.decimal_comma = true;
    const struct {
        Format format;
        std::string text;
        const Read_options& options;
        std::string out;
    } cases[] = {
        {Format::lines, "Ann 70 80\n\nBob 1\n", none, "delimiter 0\n1: Ann|70|80\n2:\n3: Bob|1\n"},
        // CSV's delimiter found in its first record, or given; not ',' means decimal commas
        {Format::csv, "a;b;c\n1;2,5;3\n", none,
         "delimiter ;, decimal comma\n1: a|b|c\n2: 1|2,5|3\n"},
        {Format::csv, "a,b;c\n", semicolon, "delimiter ;, decimal comma\n1: a,b|c\n"},
        {Format::csv, "a,\"1,5\"\n", comma_decimal, "delimiter ,, decimal comma\n1: a|1,5\n"},
        {Format::csv, "a,b\n", none, "delimiter ,\n1: a|b\n"},
        // text is decoded first: Windows-1252 into UTF-8
        {Format::lines, "Jos\xe9 1 2 3\n", none, "delimiter 0\n1: Jos\xc3\xa9|1|2|3\n"},
        {Format::legacy_workbook, xls, none,
         "problem: an Excel 97-2003 workbook (.xls) is not read: save it as .xlsx or CSV"},
        // a spreadsheet is read from its end: a pipe cannot be
        {Format::spreadsheet, zip, none, "problem: a workbook must be given as a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printable(c.text));
        EXPECT_EQ(opened(c.format, c.text, c.options), c.out);
    }
}

} // namespace
