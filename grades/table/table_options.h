// How a table is read: what the command line says of its delimiter, its
// columns and its maxima.
#ifndef GUARD_table_options_h
#define GUARD_table_options_h

#include <vector>

#include "columns.h"
#include "maxima.h"

struct Table_options {
    char delimiter = ',';
    Column_patterns columns; // by position when none is given
    bool percent = false;    // scores in points become percentages (needs columns)
    std::vector<Max_option> maxima;
};

#endif
