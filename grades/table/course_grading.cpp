// The arithmetic of a course's categories.
#include "course_grading.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "median.h"

std::vector<bool> category_dropped(const Category& category,
                                   const std::vector<Category_score>& scores) {
    std::vector<bool> dropped(scores.size(), false);
    if (category.drop_lowest == 0 || scores.size() < 2)
        return dropped;
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return scores[a].percent < scores[b].percent;
    });
    const std::size_t count = std::min(category.drop_lowest, scores.size() - 1);
    for (std::size_t i = 0; i != count; ++i)
        dropped[order[i]] = true;
    return dropped;
}

double category_value(const Category& category, const std::vector<Category_score>& scores) {
    if (scores.empty())
        return 0;
    const std::vector<bool> dropped = category_dropped(category, scores);
    std::vector<double> kept;
    double points = 0, maxima = 0;
    for (std::size_t i = 0; i != scores.size(); ++i) {
        if (dropped[i])
            continue;
        kept.push_back(scores[i].percent);
        points += scores[i].points;
        maxima += scores[i].maximum;
    }
    switch (category.rule) {
    case Category_rule::median:
        return median(kept);
    case Category_rule::mean:
        return mean(kept);
    case Category_rule::points:
        return maxima > 0 ? 100 * points / maxima : 0;
    }
    return 0;
}

double course_grade(const Policy& policy, const Category_scores& scores) {
    double weighted = 0, extra = 0;
    for (std::size_t c = 0; c != policy.categories.size(); ++c) {
        const Category& category = policy.categories[c];
        if (category.is_extra()) {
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
