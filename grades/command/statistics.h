// Statistics of a set of figures, for the class report: counts, extremes,
// quartiles, mean and standard deviation.
#ifndef GUARD_statistics_h
#define GUARD_statistics_h

#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

// The figures of one column (or one component) of a class, gathered as each
// distinct value and how often it came: a column of a million scores holds
// as many entries as it has distinct scores, a few hundred at most in a
// gradebook, where a list would hold a million. Whole numbers from 0 to 100,
// most scores, are counted in a table of their own, as a map's every step
// costs more than the whole count.
class Figures {
  public:
    void add(double x) {
        if (x >= 0 && x <= 100 && x == static_cast<int>(x) && !(x == 0 && std::signbit(x)))
            ++whole_[static_cast<std::size_t>(x)];
        else
            ++counts_[x];
        ++count_;
        sum_ += x;
    }
    std::size_t count() const {
        return count_;
    }
    // Each distinct figure and its count, in ascending order.
    std::vector<std::pair<double, std::size_t>> counts() const;
    double sum() const {
        return sum_;
    }

  private:
    std::array<std::size_t, 101> whole_{};
    std::map<double, std::size_t> counts_;
    std::size_t count_ = 0;
    double sum_ = 0;
};

// What a box plot shows, and the mean and standard deviation (of the whole
// population: the class is all there is). Quartiles are interpolated
// between the two nearest figures, as spreadsheets' QUARTILE.INC does.
struct Statistics {
    std::size_t count = 0;
    double min = 0, first_quartile = 0, median = 0, third_quartile = 0, max = 0;
    double mean = 0, deviation = 0;
};

// The statistics of figures; all 0 when there are none.
Statistics statistics(const Figures& figures);

#endif
