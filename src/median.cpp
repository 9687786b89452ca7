// The median of the homework scores.
#include "median.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

double median(std::vector<double> vec) {
    typedef std::vector<double>::size_type vec_sz;

    vec_sz size = vec.size();
    if (size == 0)
        throw std::domain_error("median of an empty vector");

    std::sort(vec.begin(), vec.end());

    vec_sz mid = size / 2;
    if (size % 2 != 0)
        return vec[mid];
    // The mean of the two middle values. Halving first would differ in the
    // last bit for the smallest subnormals, so only a sum too large for a
    // double is halved term by term.
    const double sum = vec[mid] + vec[mid - 1];
    return std::isinf(sum) ? vec[mid] / 2 + vec[mid - 1] / 2 : sum / 2;
}
