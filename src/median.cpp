// The median of the homework scores.
#include "median.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

double median(std::vector<double> vec) {
    if (vec.empty())
        throw std::domain_error("median of an empty vector");

    std::sort(vec.begin(), vec.end());
    return sorted_median(vec.data(), vec.size());
}

double sorted_median(const double* sorted, std::size_t size) {
    const std::size_t mid = size / 2;
    if (size % 2 != 0)
        return sorted[mid];
    // The mean of the two middle values. Halving first would differ in the
    // last bit for the smallest subnormals, so only a sum too large for a
    // double is halved term by term.
    const double sum = sorted[mid] + sorted[mid - 1];
    return std::isinf(sum) ? sorted[mid] / 2 + sorted[mid - 1] / 2 : sum / 2;
}
