// OpenDocument spreadsheets (.ods) as a table's rows: one table, streamed,
// with the same archive and XML plumbing, and the same guards, as workbooks.
#ifndef GUARD_ods_h
#define GUARD_ods_h

#include <memory>
#include <string>

#include "row.h"
#include "xml_archive.h"

// The type an OpenDocument file of any kind states in its mimetype entry
// (application/vnd.oasis.opendocument.KIND); empty for any other archive.
std::string opendocument_type(const Archive& archive);

// A reader of the table called sheet (letters of any script in either case;
// the first that is not hidden when empty) of the OpenDocument spreadsheet,
// or spreadsheet template, in archive, whose opendocument_type is type. A row's line is its row
// number in the table, repeated rows counted; a run of repeated empty rows or cells costs nothing,
// a repeated row or cell with content is that many, and all the repeats of a file stand for
// max_repeated_cells cells at most. A cell reads as the sheet shows it: a number as stored, a
// percentage a hundred times that with '%', a date as 2026-09-10 (with " HH:MM" when it has a
// time), a time as HH:MM, TRUE or FALSE, an error's text (#DIV/0!), and text (its paragraphs joined
// by LF) trimmed. A row with a cell read whose value the file does not hold (a formula, or a number
// without its office:value) is handed on with that problem, as the workbook reader names it.
//
// Errors as the workbook reader names them; besides, another kind of
// document ("an OpenDocument text document, not a spreadsheet"), an
// encrypted one, every table hidden, and a bad repeat count.
std::unique_ptr<Row_reader> open_ods(std::unique_ptr<Archive> archive, const std::string& type,
                                     const std::string& sheet, const std::string& sheet_option);

// The most cells that the repeat counts of a spreadsheet may stand for
// beyond the cells written, so that a small file cannot stand for a sheet
// too large to grade.
const unsigned long max_repeated_cells = 1ul << 24;

#endif
