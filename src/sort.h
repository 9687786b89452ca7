// Sorting a collection of records by name: the list and the vector.
#ifndef GUARD_sort_h
#define GUARD_sort_h

#include <list>
#include <vector>

#include "Student_info.h"

// Sort records by name (compare). The list sort is stable; the vector sort
// leaves records with equal names in an unspecified order.
void sort(std::list<Student_info>& list);
void sort(std::vector<Student_info>& vector);

#endif
