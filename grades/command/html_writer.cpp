// The class report as one web page: self-contained (its styles inline, its
// charts inline SVG, no script, nothing fetched, as its content security
// policy says), readable on a phone and printable on A4.
#include <algorithm>
#include <ostream>
#include <unordered_map>

#include "html.h"
#include "statistics.h"
#include "summary.h"
#include "writer.h"

namespace {

const char* const page_start =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'; img-src data:\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<style>\n"
    "body{font-family:system-ui,sans-serif;margin:0 auto;max-width:62rem;padding:1rem;"
    "color:#222;line-height:1.4}\n"
    "h1{font-size:1.5rem}h2{font-size:1.2rem;margin-top:2rem}\n"
    "table{border-collapse:collapse;margin:.5rem 0}\n"
    "th,td{padding:.2rem .5rem;border-bottom:1px solid #ddd;text-align:left;"
    "vertical-align:top}\n"
    "td.n{text-align:right;font-variant-numeric:tabular-nums}\n"
    ".scroll{overflow-x:auto}\n"
    "svg{max-width:100%;height:auto;font-size:11px}\n"
    "td.box svg{width:12rem}\n"
    ".bar{fill:#4a78b5}.axis,.whisker{stroke:#444}.mark{stroke:#c0392b;"
    "stroke-dasharray:4 3}\n"
    ".box rect{fill:#cfe0f5;stroke:#4a78b5}.median{stroke:#1d3f6e;stroke-width:2}"
    ".mean{fill:#c0392b}\n"
    ".fail{color:#b03a2e;font-weight:bold}\n"
    "@page{size:A4;margin:15mm}\n"
    "@media print{body{max-width:none;padding:0}.scroll{overflow:visible}"
    "tr{break-inside:avoid}h2{break-after:avoid}}\n"
    "</style>\n";

// The figures of one score column, or one component, across the class.
struct Column_figures {
    std::string label;
    Figures scores;
    std::size_t not_counted = 0;
};

// Gathers the figures of each score column by its title (by position, by
// its place: "homework 2"), in the order they are first seen.
class Column_table {
  public:
    Column_figures& operator[](const std::string& label) {
        const auto found = index_.find(label);
        if (found != index_.end())
            return columns_[found->second];
        index_.emplace(label, columns_.size());
        columns_.push_back(Column_figures{label, Figures(), 0});
        return columns_.back();
    }
    const std::vector<Column_figures>& columns() const {
        return columns_;
    }

  private:
    std::vector<Column_figures> columns_;
    std::unordered_map<std::string, std::size_t> index_;
};

class Html_writer : public Writer {
  public:
    explicit Html_writer(const Output_context& context)
        : c_(context), comma_(context.options.decimal_comma) {
        components_.push_back(Column_figures{"midterm", Figures(), 0});
        components_.push_back(Column_figures{"final", Figures(), 0});
        components_.push_back(Column_figures{"homework", Figures(), 0});
        components_.push_back(Column_figures{"grade", Figures(), 0});
    }

    void begin() override {
        gather();
        write_head();
        if (c_.results.students.empty()) {
            c_.os << "<p>No student was graded.</p>\n";
            return;
        }
        write_figures();
        write_charts();
        write_columns();
        write_near_pass();
        c_.os << "<h2 id=\"students\">Every student</h2>\n<div class=\"scroll\"><table>\n<tr>"
                 "<th>Name</th><th>Midterm</th><th>Final</th><th>Homework</th><th>Grade</th>"
              << (letters() ? "<th>Letter</th>" : "") << "<th>Result</th><th>Notes</th></tr>\n";
    }
    void student(const Graded_student& s) override {
        const Student_details d = details_of(c_, s);
        row_ = "<tr><td>" + html_text(s.name) + "</td>" + number(d.midterm) + number(d.final) +
               number(d.homework) + number(s.grade) + letter_cell(s.grade) + result_cell(s.grade) +
               "<td>" + html_text(explanation_notes(d)) + "</td></tr>\n";
        c_.os << row_;
    }
    void end() override {
        if (!c_.results.students.empty())
            c_.os << "</table></div>\n";
        write_problems();
        c_.os << "</body>\n</html>\n";
    }

  private:
    void gather();
    void write_head();
    void write_figures();
    void write_charts();
    void write_columns();
    void write_near_pass();
    void write_problems();
    void statistics_row(const Column_figures& column);

    bool letters() const {
        return !c_.policy.letters.empty();
    }
    std::string figure(double x) const {
        return grade_text(x, comma_);
    }
    std::string number(double x) const {
        return "<td class=\"n\">" + figure(x) + "</td>";
    }
    std::string letter_cell(double grade) const {
        const std::string* letter = letter_of(c_.policy, grade);
        return letter == nullptr ? "" : "<td>" + html_text(*letter) + "</td>";
    }
    std::string result_cell(double grade) const {
        const char* word = result_word(c_.policy, grade);
        return passes(c_.policy, grade) ? std::string("<td>") + word + "</td>"
                                        : std::string("<td class=\"fail\">") + word + "</td>";
    }

    const Output_context& c_;
    const bool comma_;
    std::vector<Column_figures> components_; // midterm, final, homework, grade
    Column_table columns_;
    std::vector<double> grades_;
    std::string row_;
};

// Every student's details once, in the inputs' order, for the figures of
// each component and score column.
void Html_writer::gather() {
    const std::vector<Graded_student>& students = c_.results.students;
    grades_.reserve(students.size());
    for (const Graded_student& s : students) {
        const Student_details d = details_of(c_, s);
        grades_.push_back(s.grade);
        components_[0].scores.add(d.midterm);
        components_[1].scores.add(d.final);
        components_[2].scores.add(d.homework);
        components_[3].scores.add(s.grade);
        columns_[d.midterm_column.empty() ? "midterm" : d.midterm_column].scores.add(d.midterm);
        columns_[d.final_column.empty() ? "final" : d.final_column].scores.add(d.final);
        std::size_t place = 0;
        for (const Homework_cell& h : d.homework_cells) {
            ++place;
            Column_figures& column =
                columns_[h.column.empty() ? "homework " + std::to_string(place) : h.column];
            if (h.fate == Cell_fate::counted || h.fate == Cell_fate::dropped)
                column.scores.add(h.score);
            else
                ++column.not_counted;
        }
    }
}

void Html_writer::write_head() {
    std::string inputs;
    for (const std::string& name : c_.results.inputs)
        inputs += (inputs.empty() ? "" : ", ") + name;
    const std::string title = "Class report: " + (inputs.empty() ? "standard input" : inputs);
    c_.os << page_start << "<title>" << html_text(title) << "</title>\n</head>\n<body>\n<h1>"
          << html_text(title)
          << "</h1>\n<p class=\"policy\">Policy: " << html_text(policy_text(c_.policy))
          << "; pass mark " << figure(c_.policy.pass);
    if (letters()) {
        c_.os << "; letters";
        for (const Letter& l : c_.policy.letters)
            c_.os << ' ' << html_text(l.label)
                  << (&l == &c_.policy.letters.back() ? "" : "=" + figure(l.bound));
    }
    c_.os << "</p>\n";
}

void Html_writer::write_figures() {
    const Summary s = summarize(grades_, c_.policy);
    const Statistics g = statistics(components_[3].scores);
    c_.os << "<h2>The class</h2>\n<table class=\"counts\">\n"
          << "<tr><th>Students</th>" << number(static_cast<double>(s.students)) << "</tr>\n"
          << "<tr><th>Passing</th>" << number(static_cast<double>(s.passing)) << "</tr>\n"
          << "<tr><th>Failing</th>" << number(static_cast<double>(s.students - s.passing))
          << "</tr>\n<tr><th>Homework cells not counted</th>"
          << number(static_cast<double>(c_.results.not_counted)) << "</tr>\n</table>\n"
          << "<table class=\"statistics\">\n<tr><th>Mean</th>" << number(g.mean)
          << "</tr>\n<tr><th>Median</th>" << number(g.median)
          << "</tr>\n<tr><th>Standard deviation</th>" << number(g.deviation)
          << "</tr>\n<tr><th>Min</th>" << number(g.min) << "</tr>\n<tr><th>Max</th>"
          << number(g.max) << "</tr>\n</table>\n";
}

void Html_writer::write_charts() {
    const Summary s = summarize(grades_, c_.policy);
    std::vector<Bar> bands;
    std::string description = "Students by grade, in bands of ten:";
    for (std::size_t b = 0; b != s.bands.size(); ++b) {
        const std::string label =
            std::to_string(10 * b) + (b == 9 ? "-100" : "-" + std::to_string(10 * b + 9));
        bands.push_back(Bar{label, s.bands[b]});
        description += " " + label + ": " + std::to_string(s.bands[b]) + ";";
    }
    std::vector<Mark> marks{{c_.policy.pass, "pass " + figure(c_.policy.pass)}};
    for (std::size_t i = 0; i + 1 < c_.policy.letters.size(); ++i)
        marks.push_back(Mark{c_.policy.letters[i].bound, c_.policy.letters[i].label + " " +
                                                             figure(c_.policy.letters[i].bound)});
    description += " the pass mark at " + figure(c_.policy.pass) + ".";
    c_.os << "<h2>Grades</h2>\n<figure>"
          << grades_chart(bands, marks, "Histogram of the grades", description)
          << "</figure>\n<div class=\"scroll\"><table class=\"bands\">\n<tr><th>Grades</th>";
    for (const Bar& b : bands)
        c_.os << "<th>" << b.label << "</th>";
    c_.os << "</tr>\n<tr><th>Students</th>";
    for (const Bar& b : bands)
        c_.os << number(static_cast<double>(b.count));
    c_.os << "</tr>\n</table></div>\n";
    if (!letters())
        return;
    std::vector<Bar> by_letter;
    std::string letter_description = "Students by letter:";
    for (std::size_t i = 0; i != s.letters.size(); ++i) {
        by_letter.push_back(Bar{s.letters[i], s.by_letter[i]});
        letter_description += " " + s.letters[i] + ": " + std::to_string(s.by_letter[i]) + ";";
    }
    c_.os << "<h2>Letters</h2>\n<figure>"
          << bar_chart(by_letter, "Letter distribution", letter_description)
          << "</figure>\n<table class=\"letters\">\n<tr><th>Letter</th><th>Students</th></tr>\n";
    for (const Bar& b : by_letter)
        c_.os << "<tr><td>" << html_text(b.label) << "</td>" << number(static_cast<double>(b.count))
              << "</tr>\n";
    c_.os << "</table>\n";
}

void Html_writer::statistics_row(const Column_figures& column) {
    const Statistics s = statistics(column.scores);
    const std::string description =
        std::to_string(s.count) + " scores: min " + figure(s.min) + ", first quartile " +
        figure(s.first_quartile) + ", median " + figure(s.median) + ", third quartile " +
        figure(s.third_quartile) + ", max " + figure(s.max) + ", mean " + figure(s.mean) + ".";
    c_.os << "<tr><th>" << html_text(column.label) << "</th>"
          << number(static_cast<double>(s.count)) << number(static_cast<double>(column.not_counted))
          << number(s.min) << number(s.first_quartile) << number(s.median)
          << number(s.third_quartile) << number(s.max) << number(s.mean) << "<td class=\"box\">"
          << box_plot(s, std::max(100.0, s.max), column.label, description) << "</td></tr>\n";
}

void Html_writer::write_columns() {
    const char* head =
        "<tr><th></th><th>Count</th><th>Not counted</th><th>Min</th><th>Q1</th>"
        "<th>Median</th><th>Q3</th><th>Max</th><th>Mean</th><th>Box plot</th></tr>\n";
    c_.os << "<h2>Components</h2>\n<div class=\"scroll\"><table class=\"components\">\n" << head;
    for (const Column_figures& component : components_)
        statistics_row(component);
    c_.os << "</table></div>\n<h2>Score columns</h2>\n<div class=\"scroll\">"
             "<table class=\"columns\">\n"
          << head;
    for (const Column_figures& column : columns_.columns())
        statistics_row(column);
    c_.os << "</table></div>\n";
}

// The students failing, or passing by less than 5 points, in name order.
void Html_writer::write_near_pass() {
    std::vector<const Graded_student*> near;
    for (const Graded_student& s : c_.results.students) {
        if (s.grade < c_.policy.pass + 5)
            near.push_back(&s);
    }
    std::stable_sort(
        near.begin(), near.end(),
        [](const Graded_student* a, const Graded_student* b) { return a->name < b->name; });
    c_.os << "<h2>Near or under the pass mark</h2>\n<p>Failing, or less than 5 points above "
          << figure(c_.policy.pass) << ": " << near.size() << ".</p>\n";
    if (near.empty())
        return;
    c_.os << "<div class=\"scroll\"><table class=\"near\">\n<tr><th>Name</th><th>Grade</th>"
          << (letters() ? "<th>Letter</th>" : "") << "<th>Result</th></tr>\n";
    for (const Graded_student* s : near)
        c_.os << "<tr><td>" << html_text(s->name) << "</td>" << number(s->grade)
              << letter_cell(s->grade) << result_cell(s->grade) << "</tr>\n";
    c_.os << "</table></div>\n";
}

void Html_writer::write_problems() {
    const std::vector<Input_message>& messages = c_.results.messages;
    c_.os << "<h2>Problems</h2>\n";
    if (messages.empty()) {
        c_.os << "<p>None: every record was graded.</p>\n";
        return;
    }
    c_.os << "<ul class=\"problems\">\n";
    for (const Input_message& m : messages)
        c_.os << "<li>" << html_text(m.input)
              << (m.line == 0 ? std::string() : ":" + std::to_string(m.line)) << ": "
              << html_text(m.text) << "</li>\n";
    c_.os << "</ul>\n";
}

} // namespace

std::unique_ptr<Writer> html_writer(const Output_context& context) {
    return std::make_unique<Html_writer>(context);
}
