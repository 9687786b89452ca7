// The order of the graded students by name.
#ifndef GUARD_name_order_h
#define GUARD_name_order_h

#include <vector>

#include "graded_student.h"

// Pointers to students in name order, byte by byte; equal names keep their order.
std::vector<const Graded_student*> sorted_by_name(const std::vector<Graded_student>& students);

#endif
