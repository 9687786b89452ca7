// Spreadsheets as a table's rows: Excel's workbooks (.xlsx), one worksheet
// streamed, and OpenDocument spreadsheets (.ods), told apart by their content.
#ifndef GUARD_spreadsheet_h
#define GUARD_spreadsheet_h

#include <cstddef>
#include <memory>
#include <string>

#include "row.h"

// A reader of the sheet called sheet, letters of any script in either case
// (the first worksheet that is not hidden when empty), of the spreadsheet in
// the file at path, or in the size bytes at data, which must outlive it.
// sheet_option is the option that names a sheet, as the command line spells
// it, for the message that asks for one.
//
// A row's line is its row number in the sheet; a cell's column comes from
// its reference (C7), so the cells a file leaves out are empty. A cell reads
// as the sheet shows it: a number as stored (9.5, 1E-3), or a hundred times
// that when its format is a percentage, or its date or time as
// serial_date_text writes it when its format shows one; a shared or inline
// string (rich-text runs joined), blanks around it trimmed; a formula's
// cached value; TRUE or FALSE; an error such as #DIV/0!. A row whose text
// passes max_record_size is handed on with the problem record_too_long(); one
// with a formula cell that has no value saved, in a column read, with the
// problem "no value saved for the formula in D7 (open and save the workbook
// in a spreadsheet program)".
//
// error() names what went wrong, as "not a readable workbook: REASON" (a
// damaged archive, a missing part, malformed XML, a part that would expand
// past 1 GiB or 200 times its compressed size), or "no sheet named 'NAME'
// (sheets: A, B)", every worksheet listed, hidden ones too. Rows read before
// damage was found have been handed on. A build without libzip and expat
// has a reader whose error() says that it cannot read workbooks.
std::unique_ptr<Row_reader> open_spreadsheet(const std::string& path, const std::string& sheet,
                                             const std::string& sheet_option);
std::unique_ptr<Row_reader> open_spreadsheet(const void* data, std::size_t size,
                                             const std::string& sheet,
                                             const std::string& sheet_option);

#endif
