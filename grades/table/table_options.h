// How a table is read: what the command line says of its delimiter, its
// platform, its columns, its maxima and its missing scores.
#ifndef GUARD_table_options_h
#define GUARD_table_options_h

#include <vector>

#include "columns.h"
#include "maxima.h"
#include "platform.h"

// What an empty or "-" score cell, or one the row is too short to have, is:
// work not counted (a midterm or final then a problem), or 0.
enum class Missing { skip, zero };

struct Table_options {
    // A score cell with one comma between digits ("8,50") has a decimal comma:
    // as the input was opened to read.
    bool decimal_comma = false;
    bool platform_given = false; // else recognised from the header
    Platform platform = Platform::none;
    Column_patterns columns; // by position when none is given and there is no platform
    // A course's categories, which choose the scores instead of the
    // midterm, final and homework patterns.
    std::vector<Category_patterns> categories;
    bool percent = false; // scores in points become percentages (needs columns)
    bool points = false;  // scores stay as they are, under a platform too

    // Whether the scores of a table of platform become percentages: with
    // --percent, and by default under a platform, whose export states its
    // maxima, unless --points says otherwise.
    bool percent_under(Platform platform) const {
        return percent || (platform != Platform::none && !points);
    }
    std::vector<Max_option> maxima;
    Option_names names; // how the command line spells the options its messages name
    Missing missing = Missing::skip;
    bool missing_given = false;
    bool show_columns = false; // list the columns chosen instead of reading the students
};

#endif
