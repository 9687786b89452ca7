// Office Open XML workbooks (.xlsx): one worksheet's rows, streamed, as
// spreadsheet.h describes them.
#ifndef GUARD_xlsx_h
#define GUARD_xlsx_h

#include <memory>
#include <string>

#include "row.h"
#include "xml_archive.h"

// A reader of the worksheet called sheet (the first that is not hidden when
// empty) of the workbook in archive; "no sheet named ..." when it has none.
std::unique_ptr<Row_reader> open_xlsx(std::unique_ptr<Archive> archive, const std::string& sheet);

#endif
