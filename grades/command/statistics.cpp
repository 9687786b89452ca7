// Statistics from figures counted by value.
#include "statistics.h"

#include <cmath>

namespace {

using Counts = std::vector<std::pair<double, std::size_t>>;

// The figure at rank (from 0) of the figures in order.
double at_rank(const Counts& counts, std::size_t rank) {
    // Each distinct value covers as many ranks as its count. For example, counts {(50,2),(70,3)}
    // at rank 3: 3 is not below 2, so rank becomes 1. Then 1 is below 3, giving 70.
    for (const auto& value : counts) {
        if (rank < value.second)
            return value.first;
        rank -= value.second;
    }
    // Reached only when rank is at least the total count, which gives the largest figure.
    return counts.back().first;
}

// The quantile q (0 to 1): at (count - 1) * q, between two ranks.
double quantile(const Counts& counts, std::size_t count, double q) {
    // For example, count 4 and q 0.25 give position 0.75. So the result is rank 0 plus three
    // quarters of the step to rank 1.
    const double position = static_cast<double>(count - 1) * q;
    const auto below = static_cast<std::size_t>(std::floor(position));
    const double low = at_rank(counts, below);
    const double part = position - static_cast<double>(below);
    // An exact rank needs no second figure, as with q 1, where rank below + 1 would be past the
    // last.
    if (part == 0)
        return low;
    return low + part * (at_rank(counts, below + 1) - low);
}

} // namespace

std::vector<std::pair<double, std::size_t>> Figures::counts() const {
    Counts merged;
    auto other = counts_.begin();
    for (std::size_t x = 0; x != whole_.size(); ++x) {
        // The map's figures below x go before x, which keeps the merged list ascending. The map
        // holds the values the table does not.
        for (; other != counts_.end() && other->first < static_cast<double>(x); ++other)
            merged.push_back(*other);
        if (whole_[x] != 0)
            merged.emplace_back(static_cast<double>(x), whole_[x]);
    }
    // Whatever is left in the map lies above 100.
    merged.insert(merged.end(), other, counts_.end());
    return merged;
}

Statistics statistics(const Figures& figures) {
    Statistics s;
    s.count = figures.count();
    // With no figures the result stays all zeros. counts() would be empty, and front() would be
    // invalid.
    if (s.count == 0)
        return s;
    const Counts counts = figures.counts();
    s.min = counts.front().first;
    s.max = counts.back().first;
    s.first_quartile = quantile(counts, s.count, 0.25);
    s.median = quantile(counts, s.count, 0.5);
    s.third_quartile = quantile(counts, s.count, 0.75);
    s.mean = figures.sum() / static_cast<double>(s.count);
    double squares = 0;
    for (const auto& value : counts)
        squares +=
            static_cast<double>(value.second) * (value.first - s.mean) * (value.first - s.mean);
    // The sum of squares is divided by the count, not count - 1: the deviation of the whole
    // population.
    s.deviation = std::sqrt(squares / static_cast<double>(s.count));
    return s;
}
