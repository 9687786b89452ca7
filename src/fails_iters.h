// Extracting the failing records from a collection of the kind typedef.h names.
#ifndef GUARD_fails_iters_h
#define GUARD_fails_iters_h

#include <list>
#include <vector>

#include "Student_info.h"

// Removes the failing records from students and returns them; both collections
// keep the order the records had. fails_iters.cpp defines the overload for the
// kind that typedef.h names, so it is built once per kind and a program links
// the build that matches its own structure.
std::list<Student_info> extract_fails(std::list<Student_info>& students);
std::vector<Student_info> extract_fails(std::vector<Student_info>& students);

#endif
