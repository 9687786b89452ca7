#ifndef GUARD_workbook_h
#define GUARD_workbook_h

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "row.h"

// Office Open XML workbooks (.xlsx): one worksheet's rows, streamed, as a
// table's rows. A row's line is its row number in the sheet; a cell's column
// comes from its reference (C7), so the cells a file leaves out are empty.
// A cell reads as the sheet shows it: a number as stored (9.5, 1E-3), or a
// hundred times that when its format is a percentage; a shared or inline
// string (rich-text runs joined), blanks around it trimmed; a formula's cached
// value (none: empty); TRUE or FALSE; an error such as #DIV/0!. A row whose
// text passes 16 MiB is handed on with the problem "record longer than 16 MiB".
//
// error() names what went wrong, as "not a readable workbook: REASON" (a
// damaged archive, a missing part, malformed XML, a part that would expand
// past 1 GiB or 200 times its compressed size), or "no sheet named NAME".
// Rows read before damage was found have been handed on.

// The first bytes of a zip archive, which a workbook is.
const std::string_view zip_signature("PK\3\4", 4);

// True when text starts with the signature of a zip archive.
bool is_zip_signature(std::string_view first_bytes);

// True when this build reads workbooks; without libzip and expat it does not,
// and every reader's error says so.
bool workbooks_supported();

// A reader of the sheet called sheet (the first worksheet when empty) of the
// workbook in the file at path, or in the size bytes at data, which must
// outlive it.
std::unique_ptr<Row_reader> open_workbook(const std::string& path, const std::string& sheet);
std::unique_ptr<Row_reader> open_workbook(const void* data, std::size_t size,
                                          const std::string& sheet);

#endif
