// Records for tests.
#ifndef GUARD_records_h
#define GUARD_records_h

// Records for tests. A Student_info is an aggregate, so a test that needs
// particular scores writes them all: Student_info{"Ann", 70, 80, {90, 85}}.
#include <string>
#include <vector>

#include "Student_info.h"

// A record named name that passes: grade 74.
inline Student_info passing(const std::string& name) {
    return Student_info{name, 70, 70, {80}};
}

// A record named name that fails: grade 40.
inline Student_info failing(const std::string& name) {
    return Student_info{name, 40, 40, {40}};
}

// The names of the records in c, in order.
template <class Collection> std::vector<std::string> names(const Collection& c) {
    std::vector<std::string> result;
    for (const Student_info& s : c)
        result.push_back(s.name);
    return result;
}

#endif
