// The median of the homework scores.
#ifndef GUARD_median_h
#define GUARD_median_h

#include <cstddef>
#include <vector>

// The median of vec; throws std::domain_error when vec is empty.
// Takes its argument by value because it sorts it.
double median(std::vector<double> vec);

// The median of the size values at sorted, in ascending order; size is not 0.
// median() is this once its copy is sorted, so a caller that sorts its
// values in a room of its own gets the same median, bit for bit.
double sorted_median(const double* sorted, std::size_t size);

#endif
