// Tests of the OpenDocument spreadsheet reader, on spreadsheets made part by part.
#include "spreadsheet.h"

#include <gtest/gtest.h>
#include <string>

#include "rows.h"
#include "workbook_parts.h"

namespace {

// The sheet name is passed through, and an empty one lets the reader choose its default table;
// "--sheet" is the option the reader names in its messages, as in "choose one with --sheet"
// further down.
std::string rows_of(const std::string& zip, const std::string& sheet = "") {
    std::unique_ptr<Row_reader> reader = open_spreadsheet(zip.data(), zip.size(), sheet, "--sheet");
    return rows_read(*reader);
}

// Every table declares a run of 1024 columns and takes a style name, "ta1" unless given. Tests
// that want a hidden table pass "ta2", which the styles below mark with display false.
std::string table(const char* name, const std::string& rows, const char* style = "ta1") {
    return std::string("<table:table table:name=\"") + name + "\" table:style-name=\"" + style +
           "\"><table:table-column table:number-columns-repeated=\"1024\"/>" + rows +
           "</table:table>";
}

// An empty attribute string still leaves a space after the tag name, which is well-formed XML, so
// cell("") is a plain empty cell.
std::string cell(const std::string& attributes, const std::string& inner = "") {
    return "<table:table-cell " + attributes + ">" + inner + "</table:table-cell>";
}

// The only table styles the tests use: ta1 is shown and ta2 hidden. Hiding is decided by these
// properties, not by the style names.
const std::string styles =
    "<style:style style:name=\"ta1\" style:family=\"table\"><style:table-properties "
    "table:display=\"true\"/></style:style><style:style style:name=\"ta2\" "
    "style:family=\"table\"><style:table-properties table:display=\"false\"/></style:style>";

// Each cell holds one kind of value, so the expected line below pins down how the reader renders
// each kind, taken in column order.
TEST(OdsTest, CellsOfEveryKindAsTheSheetShowsThem) {
    const std::string row =
        "<table:table-row>" +
        cell("office:value-type=\"string\" calcext:value-type=\"string\"",
             "<text:p> Ann<text:s text:c=\"2\"/>Lee <text:span>Jr</text:span></text:p>"
             "<text:p>two<text:tab/>x</text:p><office:annotation><text:p>a note</text:p>"
             "</office:annotation>") +
        cell("office:value-type=\"float\" office:value=\"9.5\"", "<text:p>9.50</text:p>") +
        cell("office:value-type=\"currency\" office:currency=\"EUR\" office:value=\"12\"",
             "<text:p>12,00 \xe2\x82\xac</text:p>") +
        cell("office:value-type=\"percentage\" office:value=\"0.07\"", "<text:p>7%</text:p>") +
        cell("office:value-type=\"boolean\" office:boolean-value=\"true\"",
             "<text:p>TRUE</text:p>") +
        cell("table:formula=\"of:=1/0\" office:value-type=\"float\" office:value=\"0\" "
             "calcext:value-type=\"error\"",
             "<text:p>#DIV/0!</text:p>") +
        cell("office:value-type=\"date\" office:date-value=\"2026-09-10\"") +
        cell("office:value-type=\"date\" office:date-value=\"2026-09-10T12:30:00\"") +
        cell("office:value-type=\"time\" office:time-value=\"PT08H05M00S\"") + cell("") +
        "<table:covered-table-cell/>" + cell("office:value-type=\"float\" office:value=\"1\"") +
        "</table:table-row>";
    // String paragraphs are joined with a newline, text:s with c="2" gives two spaces, text:tab
    // gives a tab, and the annotation is dropped. Floats and currency show office:value (9.5, not
    // "9.50"; 12, not the shown text), while percentage, boolean and error cells show their shown
    // text. Dates keep the date, a date-time drops its seconds, PT08H05M00S becomes 08:05, and the
    // empty and covered cells give empty fields before the 1.
    EXPECT_EQ(
        rows_of(zip_of(ods_parts(table("Grades", row), styles))),
        "1: Ann  Lee Jr\\x0atwo\\x09x|9.5|12|7%|TRUE|#DIV/0!|2026-09-10|2026-09-10 12:30|08:05|"
        "||1\n");
}

TEST(OdsTest, RepeatedRowsAndCells) {
    const std::string one = cell("office:value-type=\"float\" office:value=\"1\"");
    // Row 1 is repeated twice: 1 + 2 + 2 + 1019 = 1024 cells. Three empty rows (3 to 5) follow,
    // then row 6. The padding of 1048570 rows ends at 6 + 1048570 = 1048576, exactly the row
    // limit, so it is accepted. Empty rows and trailing empty cells print nothing.
    const std::string rows =
        "<table:table-row table:number-rows-repeated=\"2\">" + one +
        cell("table:number-columns-repeated=\"2\"") +
        cell("office:value-type=\"float\" office:value=\"2\" table:number-columns-repeated=\"2\"") +
        cell("table:number-columns-repeated=\"1019\"") +
        "</table:table-row><table:table-row table:number-rows-repeated=\"3\">" +
        cell("table:number-columns-repeated=\"1024\"") + "</table:table-row><table:table-row>" +
        one + "</table:table-row>" +
        // the padding a spreadsheet program writes after the last row
        "<table:table-row table:number-rows-repeated=\"1048570\">" +
        cell("table:number-columns-repeated=\"1024\"") + "</table:table-row>";
    // Row 6 keeps its number: the three repeated empty rows still count toward line numbers even
    // though they are not printed.
    EXPECT_EQ(rows_of(zip_of(ods_parts(table("T", rows)))), "1: 1|||2|2\n2: 1|||2|2\n6: 1\n");
    // A row past the last a spreadsheet has is damage.
    const std::string too_many = "<table:table-row table:number-rows-repeated=\"1048576\">" + one +
                                 "</table:table-row><table:table-row>" + one + "</table:table-row>";
    // A run of 1048576 rows fills every row there is, so the single row after it would be row
    // 1048577.
    const std::string read = rows_of(zip_of(ods_parts(table("T", too_many))));
    const std::string error = "error: not a readable workbook: more than 1048576 rows in a table\n";
    // Only the tail is compared, because the rows of the run printed before the error make the
    // output long.
    EXPECT_EQ(read.substr(read.size() - error.size()), error);
    // The first 16 bytes show rows 1 to 3 each printed with its own number before the error.
    EXPECT_EQ(read.substr(0, 16), "1: 1\n2: 1\n3: 1\n4"); // each row of the run numbered
}

TEST(OdsTest, TablesChosenByNameOrTheFirstShown) {
    // One-row table whose single float cell holds the given value, so the output shows which table
    // was read.
    const auto rows = [](const char* value) {
        return std::string("<table:table-row>") +
               cell(std::string("office:value-type=\"float\" office:value=\"") + value + "\"") +
               "</table:table-row>";
    };
    // Old and the third table use the hidden style ta2; only Noten is shown.
    const std::string zip =
        zip_of(ods_parts(table("Old", rows("1"), "ta2") + table("Noten", rows("2")) +
                             table("\xc3\x9c"
                                   "bung",
                                   rows("3"), "ta2"),
                         styles));
    // With no name given, the first shown table is read, and that is Noten, not the hidden Old
    // before it.
    EXPECT_EQ(rows_of(zip), "1: 2\n");
    // A name in other case picks even a hidden table.
    EXPECT_EQ(rows_of(zip, "old"), "1: 1\n");
    // The third name with every letter's case flipped, including its first, two-byte letter. So
    // the match folds case beyond ASCII, unlike equal_ignoring_case in the text tests.
    EXPECT_EQ(rows_of(zip, "\xc3\xbc"
                           "BUNG"),
              "1: 3\n");
    // An unknown name lists every table in document order, hidden ones included.
    EXPECT_EQ(rows_of(zip, "Notes"), "error: no sheet named 'Notes' (sheets: Old, Noten, \xc3\x9c"
                                     "bung)\n");
}

TEST(OdsTest, DamageIsNamedAndTheRowsBeforeItKept) {
    // Row 2 holds an <oops> element that is never closed, so the XML breaks only after row 1 has
    // been given.
    const std::string rows = "<table:table-row>" +
                             cell("office:value-type=\"float\" office:value=\"1\"") +
                             "</table:table-row><table:table-row><oops></table:table-row>";
    const std::string read = rows_of(zip_of(ods_parts(table("T", rows))));
    EXPECT_EQ(read.substr(0, 5), "1: 1\n");
    // The message is found rather than matched whole, so whatever it adds after the part name is
    // left free.
    EXPECT_NE(read.find("error: not a readable workbook: malformed XML in content.xml"),
              std::string::npos)
        << read;
    // No content.xml at all.
    Parts parts = ods_parts("");
    // Index 1 is the content.xml part here, as the expected message shows; index 0 holds the
    // mimetype, which a later test changes.
    parts.erase(parts.begin() + 1);
    EXPECT_EQ(rows_of(zip_of(parts)), "error: not a readable workbook: missing part content.xml\n");
}

TEST(OdsTest, ACellReadWithoutItsValueIsItsRowsProblem) {
    const std::string a = cell("office:value-type=\"string\"", "<text:p>Ann</text:p>");
    // Row 1's C1 has a formula but no value type, row 2's float and row 3's percentage have no
    // office:value, and row 4 holds the formulas that can still be read.
    const std::string rows[] = {
        "<table:table-row>" + a + cell("office:value-type=\"float\" office:value=\"7\"") +
            cell("table:formula=\"of:=[.B2]+1\"") + "</table:table-row>",
        "<table:table-row>" + a + cell("office:value-type=\"float\"") + "</table:table-row>",
        "<table:table-row>" + a + cell("office:value-type=\"percentage\"") + "</table:table-row>",
        // a formula whose value is text, and one with its text shown: read
        "<table:table-row>" + a +
            cell("table:formula=\"of:=A1\" office:value-type=\"string\" "
                 "office:string-value=\"\"") +
            cell("table:formula=\"of:=1\"", "<text:p>1</text:p>") + "</table:table-row>",
    };
    std::string all;
    for (const std::string& r : rows)
        all += r;
    const std::string zip = zip_of(ods_parts(table("T", all)));
    const std::string suffix = " (open and save the workbook in a spreadsheet program)\n";
    // Each problem takes the place of its row, with the row number and cell reference, and reading
    // goes on: row 4 still comes out, with its empty-string formula as an empty field.
    EXPECT_EQ(rows_of(zip), "1: no value saved for the formula in C1" + suffix +
                                "2: no value saved for the cell in B2" + suffix +
                                "3: no value saved for the cell in B3" + suffix + "4: Ann||1\n");
    // Only in a column read: the others are not looked at.
    std::unique_ptr<Row_reader> reader = open_spreadsheet(zip.data(), zip.size(), "", "--sheet");
    // Only columns A and B are read, so C1's missing value is never looked at and row 1 prints
    // "Ann|7". The problems in B2 and B3 remain.
    reader->read_only({true, true});
    EXPECT_EQ(rows_read(*reader), "1: Ann|7\n2: no value saved for the cell in B2" + suffix +
                                      "3: no value saved for the cell in B3" + suffix +
                                      "4: Ann||1\n");
}

TEST(OdsTest, RepeatsStandForABoundedNumberOfCells) {
    // 16381 numbers in a row, the row 1048575 times: under a kilobyte that
    // would stand for 17 billion cells.
    const std::string wide = "<table:table-row>" +
                             cell("office:value-type=\"float\" office:value=\"1\" "
                                  "table:number-columns-repeated=\"16381\"") +
                             "</table:table-row>";
    // The first row holds 16381 cells, within the 16777216 (2^24) bound, so it is printed. The
    // second stands for 1048575 × 16381 more; together that is 16381 × 1048576 = 17176723456
    // cells, so reading stops with the bound's error.
    const std::string rows = wide + "<table:table-row table:number-rows-repeated=\"1048575\">" +
                             cell("office:value-type=\"float\" office:value=\"1\" "
                                  "table:number-columns-repeated=\"16381\"") +
                             "</table:table-row>";
    const std::string read = rows_of(zip_of(ods_parts(table("T", rows))));
    EXPECT_EQ(read.substr(0, 6), "1: 1|1"); // the rows before are kept
    const std::string error = "error: not a readable workbook: repeated rows and cells stand for "
                              "more than 16777216 cells\n";
    EXPECT_EQ(read.substr(read.size() - error.size()), error);
    // A repeat count that is no count is damage, the rows before it kept.
    for (const char* bad : {"-1", "x", "2x"}) {
        const std::string row = "<table:table-row>" +
                                cell("office:value-type=\"float\" office:value=\"1\"") +
                                "</table:table-row>";
        for (const std::string& damaged :
             {"<table:table-row table:number-rows-repeated=\"" + std::string(bad) + "\">" +
                  cell("") + "</table:table-row>",
              "<table:table-row>" +
                  cell(std::string("table:number-columns-repeated=\"") + bad + "\"") +
                  "</table:table-row>"}) {
            // The error quotes the bad count as written, and the good row before it is kept.
            EXPECT_EQ(rows_of(zip_of(ods_parts(table("T", row + damaged)))),
                      "1: 1\nerror: not a readable workbook: bad repeat count " + std::string(bad) +
                          "\n")
                << damaged;
        }
    }
}

TEST(OdsTest, WhatIsNoSpreadsheetIsNamed) {
    const std::string one = "<table:table-row>" +
                            cell("office:value-type=\"float\" office:value=\"1\"") +
                            "</table:table-row>";
    // With every table hidden there is no default to read, so the error lists the tables and names
    // the option that picks one.
    EXPECT_EQ(rows_of(zip_of(ods_parts(table("A", one, "ta2") + table("B", one, "ta2"), styles))),
              "error: not a readable workbook: every table is hidden (tables: A, B); choose one "
              "with --sheet\n");
    // A template counts as a spreadsheet. Text and its template get the same message, "graphics"
    // is named a drawing, and an unknown type is quoted in full from the mimetype.
    const std::pair<const char*, const char*> kinds[] = {
        {"spreadsheet-template", "1: 1\n"},
        {"text",
         "error: not a readable workbook: an OpenDocument text document, not a spreadsheet\n"},
        {"text-template",
         "error: not a readable workbook: an OpenDocument text document, not a spreadsheet\n"},
        {"presentation", "error: not a readable workbook: an OpenDocument presentation document, "
                         "not a spreadsheet\n"},
        {"graphics",
         "error: not a readable workbook: an OpenDocument drawing document, not a spreadsheet\n"},
        {"spreadsheeX", "error: not a readable workbook: an OpenDocument file of type "
                        "application/vnd.oasis.opendocument.spreadsheeX, not a spreadsheet\n"},
    };
    for (const auto& k : kinds) {
        Parts parts = ods_parts(table("T", one));
        // Only the mimetype part is changed; content.xml still holds a readable table.
        parts[0].second = std::string("application/vnd.oasis.opendocument.") + k.first;
        EXPECT_EQ(rows_of(zip_of(parts)), k.second) << k.first;
    }
    Parts encrypted = ods_parts(table("T", one));
    // The manifest entry for content.xml carries encryption-data, and that alone makes the reader
    // refuse the file; the last part of ods_parts is the manifest.
    encrypted.back().second =
        "<?xml version=\"1.0\"?><manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:"
        "opendocument:xmlns:manifest:1.0\"><manifest:file-entry manifest:full-path=\"content.xml\">"
        "<manifest:encryption-data/></manifest:file-entry></manifest:manifest>";
    EXPECT_EQ(rows_of(zip_of(encrypted)),
              "error: not a readable workbook: encrypted; save it without a password\n");
}

} // namespace
