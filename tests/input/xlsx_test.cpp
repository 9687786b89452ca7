// Tests of the workbook reader, on workbooks made part by part.
#include "spreadsheet.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "bounds.h"
#include "rows.h"
#include "run_program.h"
#include "text.h"
#include "workbook_parts.h"
#ifdef HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

// Every row of the workbook as "LINE: cell|cell|...", or "LINE: problem",
// then "error: ..." when reading stopped on one.
std::string rows_of(const std::string& zip, const std::string& sheet = "") {
    std::unique_ptr<Row_reader> reader = open_spreadsheet(zip.data(), zip.size(), sheet, "--sheet");
    return rows_read(*reader);
}

TEST(WorkbookTest, CellsOfEveryKind) {
    // cellXfs index s gives the format: 0 General, 1 built-in 9, 2 built-in 10, 3 custom "0.0%",
    // and 4 custom with the % in quotes.
    const std::string styles =
        "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.0%\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"0&quot;%&quot;\"/></numFmts>"
        "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"9\"/><xf numFmtId=\"10\"/>"
        "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>";
    // Shared strings are 0 "Name", 1 the rich text whose phonetic run is left out ("Ann Lee"), 2 "
    // 90 " trimmed to "90", and 3 "0.5". Row 1 numbers keep their stored text (1E-3 stays 1E-3).
    // B4 with two decimals still prints 7%, not 7.00%. E4 has a percent style but is a shared
    // string, so it stays 0.5.
    const std::string rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>9.5</v></c>"
        "<c r=\"C1\"><v>0.1</v></c><c r=\"D1\"><v>1E-3</v></c></row>"
        // shared strings with rich-text runs; inline strings; blanks trimmed
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is><r><t>Le"
        "</t></r><r><t xml:space=\"preserve\">e </t></r></is></c><c r=\"C2\" t=\"s\"><v>2</v>"
        "</c></row>"
        // a formula's cached value; an empty cell; booleans; an error; a string formula
        "<row r=\"3\"><c r=\"A3\"><f>SUM(B1)</f><v>9.5</v></c><c r=\"B3\"/>"
        "<c r=\"C3\" t=\"b\"><v>1</v></c><c r=\"D3\" t=\"b\"><v>0</v></c>"
        "<c r=\"E3\" t=\"e\"><v>#DIV/0!</v></c><c r=\"F3\" t=\"str\"><f>A1</f><v> x </v></c></row>"
        // percentages as the sheet shows them; a quoted % is no percentage
        "<row r=\"4\"><c r=\"A4\" s=\"1\"><v>0.8</v></c><c r=\"B4\" s=\"2\"><v>0.07</v></c>"
        "<c r=\"C4\" s=\"3\"><v>8.5E-1</v></c><c r=\"D4\" s=\"4\"><v>80</v></c>"
        "<c r=\"E4\" s=\"1\" t=\"s\"><v>3</v></c></row>";
    EXPECT_EQ(rows_of(one_sheet(rows,
                                {"<t>Name</t>",
                                 "<r><t>Ann </t></r><r><t>Lee</t></r>"
                                 "<rPh><t>phonetic</t></rPh>",
                                 "<t>  90 </t>", "<t>0.5</t>"},
                                styles)),
              "1: Name|9.5|0.1|1E-3\n"
              "2: Ann Lee|Lee|90\n"
              "3: 9.5||TRUE|FALSE|#DIV/0!|x\n"
              "4: 80%|7%|85%|80|0.5\n");
}

TEST(WorkbookTest, PercentageCellsReadAsTheSheetShowsThem) {
    // The point moves two places in the stored text; a percentage is a
    // percentage, as a "50%" cell of CSV is.
    const std::pair<const char*, const char*> cases[] = {
        {"0.5", "50%"},  {"0.07", "7%"},         {"0.125", "12.5%"}, {"1", "100%"},
        {"0", "0%"},     {"-0.5", "-50%"},       {"1E-3", "0.1%"},   {"8.5E-1", "85%"},
        {"0.50", "50%"}, {"12.34e+1", "12340%"}, {"2E-5", "0.002%"}, {"1E500", "1.E502%"},
        {"x1", "x1"},    {"1.2.3", "1.2.3"},     {"1E", "1E"},
    };
    for (const auto& c : cases) {
        // Style 1 maps to built-in format 9, a percentage, so every stored value is read as one.
        const std::string rows =
            std::string("<row r=\"1\"><c s=\"1\"><v>") + c.first + "</v></c></row>";
        // The stored text is rewritten digit by digit, not through a double: 12.34e+1 is 123.4,
        // giving 12340%, and 1E500, past any double, becomes 1.E502%. Text that is no number
        // ("x1", "1.2.3", "1E") stays as it is, with no %.
        EXPECT_EQ(rows_of(one_sheet(rows, {},
                                    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"9\"/>"
                                    "</cellXfs>")),
                  std::string("1: ") + c.second + "\n")
            << c.first;
    }
}

TEST(WorkbookTest, CellsOfColumnsNoOneReadsComeEmpty) {
    const std::string rows =
        "<row r=\"1\"><c t=\"s\"><v>0</v></c><c><v>2</v></c><c t=\"s\"><v>0</v>"
        "</c><c t=\"b\"><v>1</v></c></row>"
        "<row r=\"2\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>9</v></c></row>";
    const std::string book = one_sheet(rows, {"<t>Ann</t>"});
    std::unique_ptr<Row_reader> reader = open_spreadsheet(book.data(), book.size(), "", "--sheet");
    // Only columns A and C are read; B's 2 and D's TRUE come out as empty fields, and the row
    // still has four of them.
    reader->read_only({true, false, true});
    // In row 2, B points at shared string 9 of a one-entry table; that column is unread, yet the
    // bad index stops reading.
    EXPECT_EQ(rows_read(*reader), "1: Ann||Ann|\n"
                                  // a shared string's index is checked all the same
                                  "error: not a readable workbook: no shared string 9 for a cell "
                                  "of xl/worksheets/sheet1.xml\n");
}

TEST(WorkbookTest, CellsAndRowsTheFileLeavesOut) {
    const std::string rows = "<row r=\"2\"><c r=\"C2\"><v>3</v></c><c r=\"E2\"><v>5</v></c></row>"
                             "<row r=\"7\"><c r=\"AA7\"><v>27</v></c></row>"
                             "<row r=\"8\"/>"
                             "<row><c><v>1</v></c><c><v>2</v></c></row>"; // no references
    // C2 and E2 leave A, B and D empty. AA is column 27, so 26 separators come before 27. The
    // empty row 8 prints "8:" with no space. The row without r follows as 9, and its cells without
    // r fill from A.
    EXPECT_EQ(rows_of(one_sheet(rows)), "2: ||3||5\n7: " + std::string(26, '|') +
                                            "27\n8:\n"
                                            "9: 1|2\n");
}

TEST(WorkbookTest, SheetsChosenByNameOrTheFirstWorksheet) {
    const std::string zip = zip_of(workbook_parts({{"Chart", ""},
                                                   {"Fall", sheet_xml("<row r=\"1\"><c><v>1</v>"
                                                                      "</c></row>")},
                                                   {"Spring", sheet_xml("<row r=\"1\"><c><v>2"
                                                                        "</v></c></row>")}}));
    // The chart sheet has empty content and is skipped for the default; it is also missing from
    // the names the error lists below.
    EXPECT_EQ(rows_of(zip), "1: 1\n"); // a chart sheet holds no rows
    EXPECT_EQ(rows_of(zip, "Spring"), "1: 2\n");
    EXPECT_EQ(rows_of(zip, "sPRING"), "1: 2\n"); // letters in either case
    EXPECT_EQ(rows_of(zip, "Winter"), "error: no sheet named 'Winter' (sheets: Fall, Spring)\n");
    EXPECT_EQ(rows_of(zip, "Chart"), "error: no sheet named 'Chart' (sheets: Fall, Spring)\n");
}

TEST(WorkbookTest, HiddenSheetsAreReadOnlyByName) {
    const auto sheet = [](const char* value) {
        return sheet_xml(std::string("<row r=\"1\"><c><v>") + value + "</v></c></row>");
    };
    // Names of any script, in either case, as spreadsheets compare them.
    const std::string zip =
        zip_of(workbook_parts({{"Alt\" state=\"hidden", sheet("1")},
                               {"\xc3\x9c"
                                "bung\" state=\"veryHidden",
                                sheet("2")},
                               {"Noten", sheet("3")},
                               {"\xd0\x9e\xd1\x86\xd0\xb5\xd0\xbd\xd0\xba\xd0\xb8", sheet("4")}}));
    // Both hidden sheets are passed over, so the default is Noten, the first visible sheet.
    EXPECT_EQ(rows_of(zip), "1: 3\n");
    EXPECT_EQ(rows_of(zip, "ALT"), "1: 1\n");
    EXPECT_EQ(rows_of(zip, "\xc3\xbc"
                           "BUNG"),
              "1: 2\n"); // üBUNG names Übung
    EXPECT_EQ(rows_of(zip, "\xd0\xbe\xd0\xa6\xd0\x95\xd0\x9d\xd0\x9a\xd0\x98"),
              "1: 4\n"); // оЦЕНКИ names Оценки
    EXPECT_EQ(rows_of(zip, "Notes"), "error: no sheet named 'Notes' (sheets: Alt, \xc3\x9c"
                                     "bung, Noten, "
                                     "\xd0\x9e\xd1\x86\xd0\xb5\xd0\xbd\xd0\xba\xd0\xb8)\n");
    // Every sheet hidden: none to read by default.
    EXPECT_EQ(rows_of(zip_of(workbook_parts({{"A\" state=\"hidden", sheet("1")}}))),
              "error: not a readable workbook: no worksheet in xl/workbook.xml\n");
}

TEST(WorkbookTest, DatesAndTimesAreShownAsTheSheetShowsThem) {
    // Styles: 0 General, 1 built-in 14 (a date), 2 built-in 20 (a time), 3 "d/m" (a
    // date), 4 "[Red]0.0" and 5 "0 \"days\"" (numbers), 6 "hh:mm" (a time).
    const std::string styles =
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"d/m\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"[Red]0.0\"/>"
        "<numFmt numFmtId=\"166\" formatCode=\"0 &quot;days&quot;\"/>"
        "<numFmt numFmtId=\"167\" formatCode=\"hh:mm\"/></numFmts>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"20\"/>"
        "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/>"
        "<xf numFmtId=\"167\"/></cellXfs>";
    // 9298.4 under "d/m" is 1925-06-15, and its 0.4 day is 9.6 h, or 09:36. "[Red]0.0" and the
    // quoted "days" hold no date letters, so those cells stay numbers. 0.99999999 under hh:mm
    // rounds to a whole day and shows 00:00. Serial 60 is the 1900-02-29 that spreadsheets count.
    // -1 and 2958466 lie outside the dates, so they print as numbers.
    const std::string rows = "<row r=\"1\"><c s=\"1\"><v>46275</v></c><c s=\"1\"><v>46275.5</v></c>"
                             "<c s=\"2\"><v>0.75</v></c><c s=\"3\"><v>9298.4</v></c>"
                             "<c s=\"4\"><v>9298.4</v></c><c s=\"5\"><v>12</v></c>"
                             "<c s=\"6\"><v>0.99999999</v></c><c s=\"1\"><v>60</v></c>"
                             "<c s=\"1\"><v>61</v></c><c s=\"1\"><v>-1</v></c>"
                             "<c s=\"1\"><v>1</v></c><c s=\"1\"><v>2958465</v></c>"
                             "<c s=\"1\"><v>2958466</v></c></row>";
    // the first day, the last a spreadsheet has, and past it a number
    EXPECT_EQ(rows_of(one_sheet(rows, {}, styles)),
              "1: 2026-09-10|2026-09-10 12:00|18:00|1925-06-15 09:36|9298.4|12|00:00|1900-02-29|"
              "1900-03-01|-1|1900-01-01|9999-12-31|2958466\n");
    // The 1904 system counts from 1904-01-01.
    const std::string zip =
        zip_of(workbook_parts({{"Grades", sheet_xml("<row r=\"1\"><c s=\"1\"><v>0</v></c>"
                                                    "<c s=\"1\"><v>44813</v></c></row>")}},
                              {}, styles, "<workbookPr date1904=\"1\"/>"));
    // In the 1904 system 0 is 1904-01-01, and 44813 gives the same day as 46275 does in the 1900
    // system, 1462 days apart.
    EXPECT_EQ(rows_of(zip), "1: 1904-01-01|2026-09-10\n");
}

TEST(WorkbookTest, AFormulaWithNoValueSavedIsItsRowsProblem) {
    const std::string rows = "<row r=\"1\"><c><v>1</v></c><c><f>A1*2</f><v>2</v></c></row>"
                             "<row r=\"7\"><c><v>1</v></c><c/><c/><c><f>A7*2</f></c></row>"
                             "<row r=\"8\"><c><v>1</v></c><c><f>A8*2</f><v></v></c></row>";
    // D7 has an <f> with no <v>, and B8's <v> is empty; both count as no saved value. Rows 2 to 6
    // are absent and print nothing.
    EXPECT_EQ(rows_of(one_sheet(rows)),
              "1: 1|2\n"
              "7: no value saved for the formula in D7 (open and save the workbook in a "
              "spreadsheet program)\n"
              "8: no value saved for the formula in B8 (open and save the workbook in a "
              "spreadsheet program)\n");
    // In a column no one reads, it costs nothing.
    const std::string zip = one_sheet(rows);
    std::unique_ptr<Row_reader> reader = open_spreadsheet(zip.data(), zip.size(), "", "--sheet");
    reader->read_only({true});
    // Only A is read, so neither formula is looked at. Rows keep their cell count as empty fields:
    // row 7 has four cells, hence three separators.
    EXPECT_EQ(rows_read(*reader), "1: 1|\n7: 1|||\n8: 1|\n");
}

TEST(WorkbookTest, ARowPastTheBoundIsNamedNotKept) {
    // Letters that do not compress far, so that the part is no bomb.
    std::string big(max_record_size / 2, 'x');
    // A linear congruential step picks each letter from the state's high bits, so the text barely
    // compresses and stays under the 200× expansion check.
    unsigned state = 1;
    for (char& c : big) {
        state = state * 1103515245 + 12345;
        c = static_cast<char>('a' + (state >> 16) % 26);
    }
    const std::string rows = "<row r=\"1\"><c t=\"inlineStr\"><is><t>" + big +
                             "</t></is></c>"
                             "<c t=\"inlineStr\"><is><t>" +
                             big +
                             "</t></is></c></row>"
                             "<row r=\"2\"><c t=\"inlineStr\"><is><t>" +
                             big +
                             "</t></is></c>"
                             "<c t=\"inlineStr\"><is><t>" +
                             big +
                             "x</t></is></c></row>"
                             "<row r=\"3\"><c><v>3</v></c></row>";
    // Row 1 is two halves of max_record_size, exactly the bound. Row 2 has one more byte, so it is
    // replaced by the problem line while row 3 is still read.
    const std::string out = rows_of(one_sheet(rows));
    // a row of exactly 16 MiB is kept; one byte more is not
    EXPECT_TRUE(out == "1: " + big + "|" + big + "\n2: record longer than 16 MiB\n3: 3\n");
}

TEST(WorkbookTest, DamagedWorkbooksAreNamedAndRowsBeforeTheDamageKept) {
    const std::string good_rows = "<row r=\"1\"><c><v>1</v></c></row>";
    Parts missing_sheet = workbook_parts({{"S", sheet_xml(good_rows)}});
    missing_sheet.erase(
        std::remove_if(missing_sheet.begin(), missing_sheet.end(),
                       [](const auto& p) { return p.first == "xl/worksheets/sheet1.xml"; }),
        missing_sheet.end());
    Parts bad_xml = workbook_parts({{"S", sheet_xml(good_rows + "<row r=\"2\"><c><v>2</c>")}});
    // 300000 spaces compress far past the 200× ratio, so the part is refused before any row is
    // given.
    Parts bomb = workbook_parts({{"S", sheet_xml(good_rows + std::string(300000, ' '))}});
    const std::string good = zip_of(workbook_parts({{"S", sheet_xml(good_rows)}}));

    // The zip signature alone is not enough: the rest must open as an archive.
    EXPECT_EQ(rows_of("PK\3\4 not really a zip"),
              "error: not a readable workbook: Not a zip archive\n");
    // Half of a good archive loses its directory, so it fails the same way.
    EXPECT_EQ(rows_of(good.substr(0, good.size() / 2)),
              "error: not a readable workbook: Not a zip archive\n"); // truncated
    EXPECT_EQ(rows_of(zip_of(missing_sheet)),
              "error: not a readable workbook: missing part xl/worksheets/sheet1.xml\n");
    EXPECT_EQ(rows_of(zip_of(bad_xml)),
              "1: 1\nerror: not a readable workbook: malformed XML in xl/worksheets/sheet1.xml: "
              "mismatched tag at line 2\n");
    EXPECT_EQ(rows_of(zip_of(bomb)),
              "error: not a readable workbook: part xl/worksheets/sheet1.xml would expand to "
              "more than 200 times its compressed size\n");
    // Column B and then column A in one row fails even though both references are valid.
    EXPECT_EQ(rows_of(zip_of(workbook_parts({{"S", sheet_xml("<row><c r=\"B1\"/><c r=\"A1\"/>"
                                                             "</row>")}}))),
              "error: not a readable workbook: cells out of order in row 1 of "
              "xl/worksheets/sheet1.xml\n");
    // The workbook has no shared string 4, so the reference fails.
    EXPECT_EQ(rows_of(zip_of(workbook_parts({{"S", sheet_xml("<row><c r=\"A1\" t=\"s\"><v>4</v>"
                                                             "</c></row>")}}))),
              "error: not a readable workbook: no shared string 4 for a cell of "
              "xl/worksheets/sheet1.xml\n");
    // Any document type declaration is refused, even one whose entity is never used.
    EXPECT_EQ(rows_of(zip_of(workbook_parts({{"S", "<!DOCTYPE x [<!ENTITY a \"b\">]><x/>"}}))),
              "error: not a readable workbook: a document type in xl/worksheets/sheet1.xml\n");
}

TEST(WorkbookTest, RowNumbersAndCellReferencesWithinTheSheet) {
    // Rows before the bad one are kept, none after.
    const std::pair<std::string, std::string> cases[] = {
        {"<row r=\"0\"/>", "bad row number 0"},
        {"<row r=\"-1\"/>", "bad row number -1"},
        {"<row r=\"x\"/>", "bad row number x"},
        {"<row r=\"2x\"/>", "bad row number 2x"},
        {"<row r=\"1048577\"/>", "bad row number 1048577"},
        {"<row r=\"18446744073709551617\"/>", "bad row number 18446744073709551617"},
        {"<row><c r=\"A0\"/></row>", "bad cell reference A0"},
        {"<row><c r=\"XFE2\"/></row>", "bad cell reference XFE2"},
        {"<row><c r=\"A1048577\"/></row>", "bad cell reference A1048577"},
        {"<row><c r=\"A2x\"/></row>", "bad cell reference A2x"},
        {"<row><c r=\"a2\"/></row>", "bad cell reference a2"},
    };
    for (const auto& c : cases) {
        const std::string rows =
            "<row r=\"1\"><c><v>1</v></c></row>" + c.first + "<row r=\"3\"><c><v>3</v></c></row>";
        // 18446744073709551617 is 2^64 + 1, so it tests a number too big for 64 bits. XFE is one
        // column past XFD, the last column, and "a2" shows that column letters must be upper case.
        EXPECT_EQ(rows_of(one_sheet(rows)),
                  "1: 1\nerror: not a readable workbook: " + c.second + "\n")
            << c.first;
    }
    // The last cell of the sheet, XFD1048576, is column 16384, so 16383 separators come before its
    // value.
    EXPECT_EQ(rows_of(one_sheet("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")),
              "1048576: " + std::string(16383, '|') + "1\n");
}

TEST(WorkbookTest, TwoPartsOfOneNameAreRefused) {
    // libzip adds no second entry of a name: the second is added under
    // another, which is then written over in the archive's bytes.
    Parts parts = workbook_parts({{"S", sheet_xml("<row r=\"1\"><c><v>1</v></c></row>")}});
    parts.emplace_back("xl/worksheets/sheet1.xmQ", sheet_xml("<row r=\"1\"><c><v>2</v></c></row>"));
    std::string zip = zip_of(parts);
    // Offset 9 in "sheet1.xmQ" is the Q; every copy of the name in the archive's bytes is patched,
    // so the archive ends up holding two entries named sheet1.xml.
    for (std::size_t at; (at = zip.find("sheet1.xmQ")) != std::string::npos;)
        zip[at + 9] = 'l';
    EXPECT_EQ(rows_of(zip),
              "error: not a readable workbook: duplicate part xl/worksheets/sheet1.xml\n");
    // names are looked up in any case, so two that differ only in case are one
    parts.back().first = "XL/Worksheets/Sheet1.xml";
    EXPECT_EQ(rows_of(zip_of(parts)),
              "error: not a readable workbook: duplicate part xl/worksheets/sheet1.xml\n");
}

#ifdef HAVE_XLSXWRITER
// The number a percentage cell's text shows, before its '%' (and blanks);
// -1 for text that is no percentage.
double percentage(std::string_view cell) {
    // The text must end in %; anything else, including an empty cell, is no percentage.
    if (cell.empty() || cell.back() != '%')
        return -1;
    // Trailing spaces and % signs are cut: "85.5 %" gives "85.5". If every byte is one of them,
    // npos + 1 is 0, which leaves an empty number.
    const std::string number(cell.substr(0, cell.find_last_not_of(" %") + 1));
    char* end = nullptr;
    const double x = std::strtod(number.c_str(), &end);
    // strtod must use up the whole text, and the text must not be empty, so "85x" and "%" both
    // give -1.
    return *end == '\0' && !number.empty() ? x : -1;
}

TEST(WorkbookTest, AWorkbookAsLibxlsxwriterWritesIt) {
    Temp_file file;
    lxw_workbook* book = workbook_new(file.path.c_str());
    workbook_add_chartsheet(book, "Chart"); // not a worksheet: never read
    lxw_worksheet* first = workbook_add_worksheet(book, "Fall");
    lxw_worksheet* second = workbook_add_worksheet(book, "Spring");
    lxw_format* percent = workbook_add_format(book);
    format_set_num_format(percent, "0%");
    lxw_format* tenths = workbook_add_format(book);
    format_set_num_format(tenths, "0.0%");
    worksheet_write_string(first, 0, 0, "Name", nullptr);
    worksheet_write_string(first, 0, 1, "Midterm", nullptr);
    worksheet_write_string(first, 1, 0, " Ann Lee ", nullptr);
    worksheet_write_number(first, 1, 1, 70, nullptr);
    worksheet_write_number(first, 1, 2, 0.8, percent);
    worksheet_write_number(first, 1, 3, 0.855, tenths);
    // 35 is the cached value stored for the formula, and it is what the reader shows in column F.
    worksheet_write_formula_num(first, 1, 5, "=B2/2", nullptr, 35); // E2 left out
    worksheet_write_boolean(first, 1, 6, 1, nullptr);
    worksheet_write_string(first, 3, 1, "90", nullptr); // row 3 left out; a number as text
    worksheet_write_number(second, 0, 0, 1, nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    std::unique_ptr<Row_reader> reader = open_spreadsheet(file.path, "", "--sheet");
    std::string out;
    Row row;
    // Rows are rendered by hand from Row, which gives each row's line number and its cells by
    // index.
    while (reader->next(row)) {
        out += std::to_string(row.line) + ":";
        for (std::size_t i = 0; i != row.size(); ++i)
            out += (i == 0 ? " " : "|") + std::string(row.cell(i));
        out += "\n";
    }
    // An empty error means reading reached the end with no damage found.
    EXPECT_EQ(reader->error(), "");
    // Numbers are as the writer stores them; percentages a hundred times that, with '%'.
    ASSERT_NE(out.find("2: Ann Lee|70|"), std::string::npos) << out;
    // Row 3 was never written, so row 4 comes next, with an empty A before "90".
    EXPECT_NE(out.find("|TRUE\n4: |90\n"), std::string::npos) << out;
    std::unique_ptr<Row_reader> again = open_spreadsheet(file.path, "", "--sheet");
    again->next(row);
    // The second next() gives row 2, since row 1 holds the headers.
    again->next(row);
    // Seven cells run from A to G, including the unwritten E.
    ASSERT_EQ(row.size(), 7u);
    // The percentages are checked as numbers through percentage(), so the exact digits written for
    // 0.855 × 100 do not matter.
    EXPECT_EQ(percentage(row.cell(2)), 80);
    EXPECT_EQ(percentage(row.cell(3)), 85.5);
    EXPECT_EQ(row.cell(4), "");
    EXPECT_EQ(row.cell(5), "35");

    // A sheet named directly is read even though it is not the first worksheet.
    std::unique_ptr<Row_reader> spring = open_spreadsheet(file.path, "Spring", "--sheet");
    ASSERT_TRUE(spring->next(row));
    EXPECT_EQ(row.cell(0), "1");
}
#endif

} // namespace
