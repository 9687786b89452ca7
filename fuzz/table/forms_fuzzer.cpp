// Writes one small sheet, made from the input, in three forms: CSV (its
// short rows written short, or padded with empty cells to the widest), an
// Excel workbook and an OpenDocument spreadsheet (whose rows, as a
// spreadsheet program saves them, leave their trailing empty cells out).
// Each form is read by position and by header, with missing scores skipped
// and counted as 0. Property: the three forms give the same students with
// the same grades, the same problems at the same lines, and the same number
// of homework cells not counted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "collected.h"
#include "reference.h"
#include "roster.h"
#include "spelled.h"
#include "spreadsheet.h"
#include "workbook_parts.h"

namespace {

using Sheet = std::vector<std::vector<std::string>>;

// The cells a byte stands for: scores, text, marks and empty ones, none of
// them needing quotes in CSV or escapes in XML.
const char* const cell_texts[] = {"", "", "-", "x", "EX", "8.5", "0", "50", "70", "90", "100"};

bool is_number_text(const std::string& text) {
    return !text.empty() && digit(text[0]);
}

std::string csv_of(const Sheet& sheet, std::size_t padded_to) {
    std::string csv;
    for (const std::vector<std::string>& row : sheet) {
        for (std::size_t c = 0; c != std::max(row.size(), padded_to); ++c)
            csv += (c == 0 ? "" : ",") + (c < row.size() ? row[c] : std::string());
        csv += '\n';
    }
    return csv;
}

std::string xlsx_of(const Sheet& sheet) {
    std::string rows;
    for (std::size_t r = 0; r != sheet.size(); ++r) {
        const std::string n = std::to_string(r + 1);
        rows += "<row r=\"" + n + "\">";
        for (std::size_t c = 0; c != sheet[r].size(); ++c) {
            const std::string& text = sheet[r][c];
            if (text.empty())
                continue; // a workbook leaves an empty cell out
            const std::string ref = std::string(1, static_cast<char>('A' + c)) + n;
            if (is_number_text(text))
                rows += "<c r=\"" + ref + "\"><v>" + text + "</v></c>";
            else
                rows += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
        }
        rows += "</row>";
    }
    return zip_of(workbook_parts({{"Sheet1", sheet_xml(rows)}}));
}

std::string ods_of(const Sheet& sheet) {
    std::string rows;
    for (const std::vector<std::string>& row : sheet) {
        // Trailing empty cells are not written, as a spreadsheet program saves a row.
        std::size_t written = row.size();
        while (written != 0 && row[written - 1].empty())
            --written;
        rows += "<table:table-row>";
        for (std::size_t c = 0; c != written; ++c) {
            const std::string& text = row[c];
            if (text.empty())
                rows += "<table:table-cell/>";
            else if (is_number_text(text))
                rows += "<table:table-cell office:value-type=\"float\" office:value=\"" + text +
                        "\"><text:p>" + text + "</text:p></table:table-cell>";
            else
                rows += "<table:table-cell office:value-type=\"string\"><text:p>" + text +
                        "</text:p></table:table-cell>";
        }
        rows += "</table:table-row>";
    }
    return zip_of(ods_parts("<table:table table:name=\"T\">" + rows + "</table:table>"));
}

// Students, problems and cells not counted, as one text to compare.
std::string outcome(const Collected& c) {
    std::ostringstream text;
    text.precision(17);
    for (const Graded_student& s : c.students)
        text << s.name << ' ' << s.grade << '\n';
    for (const Roster_problem& p : c.problems)
        text << p.line << ": " << p.message << '\n';
    text << "not counted " << c.cells_not_counted << ", empty " << c.empty_not_counted << '\n';
    return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte: with a header, padding the CSV's rows; the rest: cells,
    // 0xff ending a row, at most 8 rows of 8 cells.
    if (size == 0)
        return 0;
    const bool header = data[0] & 1, padded = data[0] & 2;
    Sheet sheet;
    std::vector<std::string> row;
    std::size_t widest = 0;
    for (std::size_t i = 1; i != size && sheet.size() != 8; ++i) {
        if (data[i] == 0xff || row.size() == 8) {
            sheet.push_back(row);
            widest = std::max(widest, row.size());
            row.clear();
            continue;
        }
        // Every row starts with its student's name.
        if (row.empty())
            row.push_back("S" + std::to_string(sheet.size() + 1));
        row.push_back(cell_texts[data[i] % (sizeof cell_texts / sizeof cell_texts[0])]);
    }
    if (!row.empty() && sheet.size() != 8) {
        sheet.push_back(row);
        widest = std::max(widest, row.size());
    }
    if (header) {
        std::vector<std::string> cells = {"Name", "Midterm", "Final"};
        for (std::size_t c = 3; c < std::max<std::size_t>(widest, 4); ++c)
            cells.push_back("HW" + std::to_string(c - 2));
        sheet.insert(sheet.begin(), cells);
    }

    const std::string forms[] = {csv_of(sheet, padded ? widest : 0), xlsx_of(sheet), ods_of(sheet)};
    for (bool by_header : {false, true}) {
        if (by_header && !header)
            continue;
        for (Missing missing : {Missing::skip, Missing::zero}) {
            Table_options options = spelled_table_options();
            Read_options read;
            read.delimiter = ',';
            options.platform_given = true;
            options.missing = missing;
            if (by_header)
                options.columns = Column_patterns{{"Name"}, {"Midterm"}, {"Final"}, {"HW*"}, {}};
            std::string first;
            for (std::size_t f = 0; f != 3; ++f) {
                Collected collected;
                if (f == 0) {
                    std::istringstream in(forms[0]);
                    Stream_source source(in);
                    read_text_as(Format::csv, source, collected, read, options);
                } else {
                    std::unique_ptr<Row_reader> reader =
                        open_spreadsheet(forms[f].data(), forms[f].size(), "", "--sheet");
                    read_table(*reader, options, collected);
                }
                const std::string got = outcome(collected);
                if (f == 0)
                    first = got;
                require(got == first);
            }
        }
    }
    return 0;
}
