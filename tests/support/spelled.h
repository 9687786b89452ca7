// The options as the command line spells them, for the messages of the
// table layer, which is told them.
#ifndef GUARD_spelled_h
#define GUARD_spelled_h

#include "columns.h"
#include "table_options.h"

inline Option_names spelled_options() {
    Option_names names;
    names.name = "--name";
    names.midterm = "--midterm";
    names.final = "--final";
    names.homework = "--homework";
    names.max = "--max";
    names.platform = "--platform";
    names.csv = "--csv";
    return names;
}

// Table options as the command line's are, with the names of its options.
inline Table_options spelled_table_options() {
    Table_options options;
    options.names = spelled_options();
    return options;
}

#endif
