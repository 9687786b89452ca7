// The collection kind of the fixed workload: a list, or a vector with STRUCTURE_VECTOR.
#ifndef GUARD_typedef_h
#define GUARD_typedef_h

#include "Student_info.h"

// The collection the programs work on: a list, whose erase is constant-time,
// or a vector when STRUCTURE_VECTOR is defined, to compare against.
#ifdef STRUCTURE_VECTOR
#include <vector>
typedef std::vector<Student_info> structure;
#else
#include <list>
typedef std::list<Student_info> structure;
#endif

#endif
