// The arithmetic of a course's categories.
#include "course_grading.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "median.h"

std::vector<bool> category_dropped(const Category& category,
                                   const std::vector<Category_score>& scores) {
    std::vector<bool> dropped(scores.size(), false);
    // No drop, or a single score, leaves every score counted.
    if (category.drop_lowest == 0 || scores.size() < 2)
        return dropped;
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Stable, so of equal percentages the one earlier in scores is dropped first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return scores[a].percent < scores[b].percent;
    });
    // At least one score is always kept: dropping 3 of 2 scores drops 1.
    const std::size_t count = std::min(category.drop_lowest, scores.size() - 1);
    for (std::size_t i = 0; i != count; ++i)
        dropped[order[i]] = true;
    return dropped;
}

double category_value(const Category& category, const std::vector<Category_score>& scores) {
    if (scores.empty())
        return 0;
    if (category.rule == Category_rule::points) {
        const std::vector<bool> dropped =
            category.drop_lowest == 0 ? std::vector<bool>() : category_dropped(category, scores);
        double points = 0, maxima = 0;
        for (std::size_t i = 0; i != scores.size(); ++i) {
            const bool out = !dropped.empty() && dropped[i];
            points += out ? 0 : scores[i].points;
            maxima += out ? 0 : scores[i].maximum;
        }
        // Points over maxima of the kept scores: 8 of 10 and 3 of 5 give 100 * 11 / 15 = 73.3;
        // kept maxima summing to zero give 0.
        return maxima > 0 ? 100 * points / maxima : 0;
    }
    // The percentages in order, the lowest dropped: which of equal ones goes
    // does not change the rest. The room is kept from one student to the next.
    thread_local std::vector<double> kept;
    kept.clear();
    for (const Category_score& s : scores)
        kept.push_back(s.percent);
    std::sort(kept.begin(), kept.end());
    // scores is not empty here, so the subtraction cannot wrap: percentages 90, 60, 75 dropping 1
    // keep 75 and 90, a mean of 82.5.
    const std::size_t drop = std::min(category.drop_lowest, kept.size() - 1);
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(drop));
    return category.rule == Category_rule::mean ? mean(kept)
                                                : sorted_median(kept.data(), kept.size());
}

double course_grade(const Policy& policy, const Category_scores& scores) {
    double weighted = 0, extra = 0;
    for (std::size_t c = 0; c != policy.categories.size(); ++c) {
        const Category& category = policy.categories[c];
        if (category.is_extra()) {
            // An extra category adds its extra share of its value, and one with no scores adds 0
            // rather than throwing.
            extra += category.extra * category_value(category, scores[c]) / 100;
            continue;
        }
        if (scores[c].empty())
            throw std::domain_error("no " + category.name + " counted");
        // As a fraction first: 20% is 0.2, as the three components' weights are.
        weighted += category.weight / 100 * category_value(category, scores[c]);
    }
    return weighted + extra;
}
