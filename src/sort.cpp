// Sorting a collection of records by name: the list and the vector.
#include "sort.h"

#include <algorithm>

void sort(std::list<Student_info>& list) {
    list.sort(compare);
}

void sort(std::vector<Student_info>& vector) {
    std::sort(vector.begin(), vector.end(), compare);
}
