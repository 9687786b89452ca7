// Workbooks as a table's rows: Excel's (.xlsx), one worksheet streamed, and
// OpenDocument spreadsheets (.ods), told by their content.
#ifndef GUARD_workbook_h
#define GUARD_workbook_h

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "row.h"

// Office Open XML workbooks: one worksheet's rows, streamed, as a table's
// rows. A row's line is its row number in the sheet; a cell's column comes
// from its reference (C7), so the cells a file leaves out are empty. A cell
// reads as the sheet shows it: a number as stored (9.5, 1E-3), or a hundred
// times that when its format is a percentage, or its date or time as
// serial_date_text writes it when its format shows one; a shared or inline
// string (rich-text runs joined), blanks around it trimmed; a formula's cached
// value; TRUE or FALSE; an error such as #DIV/0!. A row whose text passes
// max_record_size is handed on with the problem record_too_long(); one with a
// formula cell that has no value saved, in a column read, with the problem
// "no value saved for the formula in D7 (open and save the workbook in a
// spreadsheet program)".
//
// error() names what went wrong, as "not a readable workbook: REASON" (a
// damaged archive, a missing part, malformed XML, a part that would expand
// past 1 GiB or 200 times its compressed size), or "no sheet named 'NAME'
// (sheets: A, B)", every worksheet listed, hidden ones too.
// Rows read before damage was found have been handed on.

// The first bytes of a zip archive, which a workbook is.
const std::string_view zip_signature("PK\3\4", 4);

// A number formatted as a percentage, as a sheet shows it: the number stored
// a hundred times over, then '%' ("0.5" is "50%", "0.07" is "7%": the point
// moves, the digits stay); text that is no number as it is.
std::string as_percentage(const std::string& value);

// A spreadsheet's serial day number as the sheet shows it: "2026-09-10", with
// " HH:MM" when it has a time (rounded to the minute), or "HH:MM" alone when
// time_only. Day 1 is 1900-01-01, and day 60 the 29th of February 1900 that
// the 1900 system counts, or day 0 is 1904-01-01 in the 1904 system. Empty
// for a negative serial or one past 9999.
std::string serial_date_text(double serial, bool time_only, bool date1904);

// A reader of the sheet called sheet, letters of any script in either case
// (the first worksheet that is not hidden when empty) of the
// workbook in the file at path, or in the size bytes at data, which must
// outlive it. A build without libzip and expat has a reader whose error()
// says that it cannot read workbooks.
std::unique_ptr<Row_reader> open_workbook(const std::string& path, const std::string& sheet);
std::unique_ptr<Row_reader> open_workbook(const void* data, std::size_t size,
                                          const std::string& sheet);

#endif
