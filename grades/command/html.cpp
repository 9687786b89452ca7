// Safe text and inline SVG charts for the class report.
#include "html.h"

#include <algorithm>
#include <cstdio>

#include "text.h"

namespace {

// A coordinate as SVG takes it: a decimal point whatever the figures use.
std::string at(double x) {
    // One decimal is enough for a drawing: 12.34 becomes "12.3". The figures' decimal comma comes
    // from grade_text, never from here.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", x);
    return text;
}

// An svg element's start, with its text alternative: role, title, desc.
std::string svg_start(int width, int height, const std::string& title,
                      const std::string& description) {
    // The viewBox sets the drawing's own units, which CSS then scales. The title and description
    // are escaped like any other input text.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) +
           " " + std::to_string(height) + "\" role=\"img\"><title>" + html_text(title) +
           "</title><desc>" + html_text(description) + "</desc>";
}

// anchor is an SVG text-anchor value. The default, middle, centres the text on x.
std::string text_at(double x, double y, const std::string& text, const char* anchor = "middle") {
    return "<text x=\"" + at(x) + "\" y=\"" + at(y) + "\" text-anchor=\"" + anchor + "\">" +
           html_text(text) + "</text>";
}

// Bars side by side between left and right, above base, the fullest height high.
std::string bars(const std::vector<Bar>& bars, double left, double right, double base,
                 double height) {
    // fullest starts at 1, so when every count is zero or the list is empty, heights are zero and
    // nothing divides by zero. Counts 2 and 4 with height 150 give bars 75 and 150 high.
    std::size_t fullest = 1;
    for (const Bar& b : bars)
        fullest = std::max(fullest, b.count);
    // Bars share the width evenly. The max with 1 keeps an empty list from dividing by zero.
    const double width =
        (right - left) / static_cast<double>(std::max<std::size_t>(1, bars.size()));
    std::string svg;
    for (std::size_t i = 0; i != bars.size(); ++i) {
        const double h = height * static_cast<double>(bars[i].count) / static_cast<double>(fullest);
        const double x = left + width * static_cast<double>(i);
        // Each bar is inset 2 units on either side, leaving a 4-unit gap between neighbours. SVG's
        // y grows downward, so y is the bar's top.
        svg += "<rect class=\"bar\" x=\"" + at(x + 2) + "\" y=\"" + at(base - h) + "\" width=\"" +
               at(width - 4) + "\" height=\"" + at(h) + "\"/>";
        // The count sits 4 units above the bar's top and the label 16 below the base, both centred
        // on the bar.
        svg += text_at(x + width / 2, base - h - 4, std::to_string(bars[i].count));
        svg += text_at(x + width / 2, base + 16, bars[i].label);
    }
    return svg;
}

} // namespace

std::string html_text(std::string_view text) {
    std::string out;
    // Escaping runs over printable's result, so its \xHH forms pass through unchanged. The five
    // references cover both element text and quoted attribute values.
    for (char c : printable(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string grades_chart(const std::vector<Bar>& bands, const std::vector<Mark>& marks,
                         const std::string& title, const std::string& description) {
    // The plot spans 20 to 620 in a 640-wide view. Bars rise up to 150 from a base at 200, which
    // leaves room above for mark labels and below for band labels at 216.
    const double left = 20, right = 620, base = 200, height = 150;
    std::string svg = svg_start(640, 230, title, description);
    svg += bars(bands, left, right, base, height);
    svg += "<line class=\"axis\" x1=\"" + at(left) + "\" y1=\"" + at(base) + "\" x2=\"" +
           at(right) + "\" y2=\"" + at(base) + "\"/>";
    // Marks at the same place (a letter's bound at the pass mark) share the
    // line, their labels one above the other.
    for (std::size_t i = 0; i != marks.size(); ++i) {
        // A grade maps linearly onto the axis after clamping to 0–100. A pass mark of 60 gives 20
        // + 600 × 0.6 = 380.
        const double x = left + (right - left) * std::clamp(marks[i].at, 0.0, 100.0) / 100;
        svg += "<line class=\"mark\" x1=\"" + at(x) + "\" y1=\"" + at(base) + "\" x2=\"" + at(x) +
               "\" y2=\"" + at(base - height - 12) + "\"/>";
        // Labels cycle through three rows (12, 24 and 36 from the top) by the mark's index, so the
        // fourth mark returns to the first row.
        svg += text_at(x + 3, 12 + 12 * static_cast<double>(i % 3), marks[i].label, "start");
    }
    return svg + "</svg>";
}

std::string bar_chart(const std::vector<Bar>& bars_, const std::string& title,
                      const std::string& description) {
    // Each bar gets 60 units, with at least 160 in all, plus a margin of 10 on each side. Four
    // letters give 240, in a 260-wide view.
    const double width = std::max<double>(160, 60 * static_cast<double>(bars_.size()));
    std::string svg = svg_start(static_cast<int>(width) + 20, 150, title, description);
    svg += bars(bars_, 10, 10 + width, 120, 90);
    return svg + "</svg>";
}

std::string box_plot(const Statistics& s, double top, const std::string& title,
                     const std::string& description) {
    const double width = 200;
    // A value maps into 5–195 as its fraction of top, clamped to 0–1. With top 100, a median of 50
    // lands at 5 + 190 × 0.5 = 100.
    auto x = [&](double v) { return 5 + (width - 10) * std::clamp(v / top, 0.0, 1.0); };
    std::string svg = svg_start(static_cast<int>(width), 24, title, description);
    // With no scores, only the empty svg with its title and description is made.
    if (s.count != 0) {
        svg += "<line class=\"whisker\" x1=\"" + at(x(s.min)) + "\" y1=\"12\" x2=\"" +
               at(x(s.max)) + "\" y2=\"12\"/>";
        svg += "<rect class=\"box\" x=\"" + at(x(s.first_quartile)) + "\" y=\"4\" width=\"" +
               at(x(s.third_quartile) - x(s.first_quartile)) + "\" height=\"16\"/>";
        svg += "<line class=\"median\" x1=\"" + at(x(s.median)) + "\" y1=\"4\" x2=\"" +
               at(x(s.median)) + "\" y2=\"20\"/>";
        svg += "<circle class=\"mean\" cx=\"" + at(x(s.mean)) + "\" cy=\"12\" r=\"2.5\"/>";
    }
    return svg + "</svg>";
}
