// Tests of tables read from spreadsheets: a sheet's cells as a table's
// records, as the same table's CSV would be read.
#include "table_reading.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "collected.h"
#include "spelled.h"
#include "spreadsheet.h"
#include "workbook_parts.h"

namespace {

// The same one-student table is read from CSV and from a one-sheet workbook, and both must give
// the grade 50.
TEST(SpreadsheetTableTest, APercentageCellUnderPercentIsAPercentageAsInCsv) {
    // Stored 0.5 and shown 50%: not divided by its column's maximum.
    Table_options options = spelled_table_options();
    options.percent = true;
    options.columns.name = {"Name"};
    options.columns.midterm = {"Mid"};
    options.columns.final = {"Final"};
    options.columns.homework = {"HW*"};
    // Maxima are 50, 100, 10 and 10; Ann has 50% in Mid and HW1, 50 of 100 and 5 of 10, so every
    // column is at half and the grade is 50 whatever the weights.
    const std::string csv = "Name,Mid,Final,HW1,HW2\nPoints Possible,50,100,10,10\n"
                            "Ann,50%,50,50%,5\n";
    std::istringstream in(csv);
    Stream_source source(in);
    Collected from_csv;
    read_text_as(Format::csv, source, from_csv, Read_options(), options);

    // Style 0 uses number format 0 and style 1 the built-in format 9, the percent format of
    // SpreadsheetML, so a cell with s="1" shows as a percentage.
    const std::string percent = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"9\"/></cellXfs>";
    auto cell = [](const char* v, bool as_percent = false) {
        return std::string("<c") + (as_percent ? " s=\"1\"" : "") + "><v>" + v + "</v></c>";
    };
    // A shared-string cell: its value is the index into the string list given to one_sheet, so
    // text(5) is "Points Possible".
    auto text = [](int i) { return "<c t=\"s\"><v>" + std::to_string(i) + "</v></c>"; };
    const std::string rows =
        "<row r=\"1\">" + text(0) + text(1) + text(2) + text(3) + text(4) + "</row><row r=\"2\">" +
        text(5) + cell("50") + cell("100") + cell("10") + cell("10") + "</row><row r=\"3\">" +
        text(6) + cell("0.5", true) + cell("50") + cell("0.5", true) + cell("5") + "</row>";
    const std::string book = one_sheet(rows,
                                       {"<t>Name</t>", "<t>Mid</t>", "<t>Final</t>", "<t>HW1</t>",
                                        "<t>HW2</t>", "<t>Points Possible</t>", "<t>Ann</t>"},
                                       percent);
    std::unique_ptr<Row_reader> reader = open_spreadsheet(book.data(), book.size(), "", "--sheet");
    Collected from_book;
    read_table(*reader, options, from_book);

    ASSERT_EQ(from_csv.students.size(), 1u);
    EXPECT_EQ(from_csv.students[0].grade, 50);
    ASSERT_EQ(from_book.students.size(), 1u);
    EXPECT_EQ(from_book.students[0].grade, 50);
    // The workbook read must raise no problem at all, not just reach the right grade.
    EXPECT_TRUE(from_book.problems.empty());

    // and in a Points Possible row it is no maximum, as CSV's 50% is not
    const std::string bad_rows = "<row r=\"1\">" + text(0) + text(1) + text(2) + text(3) + text(4) +
                                 "</row><row r=\"2\">" + text(5) + cell("0.5", true) + cell("100") +
                                 cell("10") + cell("10") + "</row>";
    const std::string bad = one_sheet(bad_rows,
                                      {"<t>Name</t>", "<t>Mid</t>", "<t>Final</t>", "<t>HW1</t>",
                                       "<t>HW2</t>", "<t>Points Possible</t>"},
                                      percent);
    std::unique_ptr<Row_reader> bad_reader =
        open_spreadsheet(bad.data(), bad.size(), "", "--sheet");
    Collected dropped;
    read_table(*bad_reader, options, dropped);
    ASSERT_EQ(dropped.problems.size(), 1u);
    // The percentage cell is reported as shown, 50%, not as its stored 0.5.
    EXPECT_EQ(dropped.problems[0].message, "not a maximum for column Mid: 50%");
}

} // namespace
