// OpenDocument spreadsheets (.ods) as a table's rows: one table, streamed,
// with the same archive and XML plumbing, and the same guards, as workbooks.
#ifndef GUARD_ods_h
#define GUARD_ods_h

#include <memory>
#include <string>

#include "row.h"
#include "xml_archive.h"

// True when the archive is an OpenDocument spreadsheet: its mimetype entry
// says application/vnd.oasis.opendocument.spreadsheet.
bool is_opendocument_spreadsheet(const Archive& archive);

// A reader of the table called sheet (letters of any script in either case;
// the first that is not hidden when empty) of the spreadsheet in archive. A
// row's line is its row number in the table, repeated rows counted; a run of
// repeated empty rows or cells costs nothing, a repeated row or cell with
// content is that many. A cell reads as the sheet shows it: a number as
// stored, a percentage a hundred times that with '%', a date as 2026-09-10
// (with " HH:MM" when it has a time), a time as HH:MM, TRUE or FALSE, an
// error's text (#DIV/0!), and text (its paragraphs joined by LF) trimmed.
// Errors as the workbook reader names them.
std::unique_ptr<Row_reader> open_ods(std::unique_ptr<Archive> archive, const std::string& sheet);

#endif
