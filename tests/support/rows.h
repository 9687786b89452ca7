// Rows for tests: made from cells, and read back as text.
#ifndef GUARD_rows_h
#define GUARD_rows_h

// Rows for tests: made from cells, and read back as text.
#include <initializer_list>
#include <string>

#include "row.h"
#include "text.h"

// A row of these cells.
inline Row row_of(std::initializer_list<const char*> cells) {
    Row row;
    for (const char* c : cells)
        row.add_cell(c);
    return row;
}

// Every row that reader gives, a line each, as "LINE: cell|cell|..." (made
// printable) or "LINE: problem", then "error: ..." when reading stopped on one.
inline std::string rows_read(Row_reader& reader) {
    std::string out;
    Row row;
    while (reader.next(row)) {
        out += std::to_string(row.line) + ":";
        if (!row.problem.empty()) {
            out += " " + row.problem + "\n";
            continue;
        }
        for (std::size_t i = 0; i != row.size(); ++i)
            out += (i == 0 ? " " : "|") + printable(row.cell(i));
        out += "\n";
    }
    if (!reader.error().empty())
        out += "error: " + reader.error() + "\n";
    return out;
}

#endif
