// The median of the homework scores.
#ifndef GUARD_median_h
#define GUARD_median_h

#include <vector>

// The median of vec; throws std::domain_error when vec is empty.
// Takes its argument by value because it sorts it.
double median(std::vector<double> vec);

#endif
