// The pieces of the class report's page: text made safe for HTML, and the
// charts as inline SVG, each with its title and description for those who
// cannot see it.
#ifndef GUARD_html_h
#define GUARD_html_h

#include <string>
#include <string_view>
#include <vector>

#include "statistics.h"

// text as HTML text or an attribute's value: its markup characters as
// references, its control bytes as \xHH. Every text from an input goes
// through here, so that a name cannot become markup.
std::string html_text(std::string_view text);

// One bar of a bar chart: its label, under it, and its count.
struct Bar {
    std::string label;
    std::size_t count;
};

// A mark across a chart of grades, at a grade, with its label ("pass 60").
struct Mark {
    double at;
    std::string label;
};

// A bar chart of bars over the grades 0 to 100 (bands of ten), with the
// marks drawn across it and labelled; title and description as the chart's
// text alternative.
std::string grades_chart(const std::vector<Bar>& bands, const std::vector<Mark>& marks,
                         const std::string& title, const std::string& description);

// A bar chart of counts, one bar a label (the letters).
std::string bar_chart(const std::vector<Bar>& bars, const std::string& title,
                      const std::string& description);

// A box plot of s on a scale from 0 to top: whiskers from min to max, the
// box between the quartiles, the median across it and the mean a dot.
std::string box_plot(const Statistics& s, double top, const std::string& title,
                     const std::string& description);

#endif
