// Feeds arbitrary workbooks to the workbook reader and the table reading on
// top of it. The first byte chooses what the rest is: when odd, a whole
// archive as it comes; else the XML of a worksheet, put into an otherwise
// sound workbook, or the tables of an OpenDocument spreadsheet's content,
// so that the XML itself is what varies. Properties:
// no crash and no hang; every row within the bounds (16 MiB of text, 16384
// cells); every failure named as a workbook that is not readable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bounds.h"
#include "collected.h"
#include "reference.h"
#include "roster.h"
#include "spelled.h"
#include "spreadsheet.h"
#include "workbook_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string archive(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 4 == 0)
        archive = zip_of(workbook_parts({{"Sheet", sheet_xml(archive)}}, {"<t>Ann</t>"},
                                        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"9\"/>"
                                        "<xf numFmtId=\"14\"/></cellXfs>"));
    else if (data[0] % 4 == 2)
        archive = zip_of(ods_parts(archive, "<style:style style:name=\"ta2\" "
                                            "style:family=\"table\"><style:table-properties "
                                            "table:display=\"false\"/></style:style>"));

    std::unique_ptr<Row_reader> reader =
        open_spreadsheet(archive.data(), archive.size(), "", "--sheet");
    Row row;
    while (reader->next(row)) {
        require(row.text.size() <= max_record_size);
        require(row.size() <= 16384);
        require(row.problem.empty() || row.size() == 0);
    }
    const std::string error = reader->error();
    require(error.empty() || error.rfind("not a readable workbook: ", 0) == 0);

    // The same rows, graded: every problem is a row's or the input's.
    std::unique_ptr<Row_reader> again =
        open_spreadsheet(archive.data(), archive.size(), "", "--sheet");
    Collected collected;
    read_table(*again, spelled_table_options(), collected);
    for (const Roster_problem& p : collected.problems)
        require(!p.message.empty());
    return 0;
}
