// The class report as one web page: self-contained (its styles inline, its
// charts inline SVG, no script, nothing fetched, as its content security
// policy says), readable on a phone and printable on A4.
#include <algorithm>
#include <ostream>

#include "class_figures.h"
#include "html.h"
#include "print.h"
#include "statistics.h"
#include "summary.h"
#include "text_buffer.h"
#include "writer.h"

namespace {

// The page head up to the styles. Its content security policy allows only inline styles and data:
// images, so the page fetches nothing and runs no script. write_head adds the title and closes the
// head.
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
    "td.box svg{width:12rem}figure.letters svg{max-width:26rem}\n"
    ".bar{fill:#4a78b5}.axis,.whisker{stroke:#444}.mark{stroke:#c0392b;"
    "stroke-dasharray:4 3}\n"
    ".box rect{fill:#cfe0f5;stroke:#4a78b5}.median{stroke:#1d3f6e;stroke-width:2}"
    ".mean{fill:#c0392b}\n"
    ".fail{color:#b03a2e;font-weight:bold}\n"
    "@page{size:A4;margin:15mm}\n"
    "@media print{body{max-width:none;padding:0}.scroll{overflow:visible}"
    "tr{break-inside:avoid}h2{break-after:avoid}}\n"
    "</style>\n";

// Calls come in order. order_known hands over the students by name. begin writes the head and
// every class-wide section. ahead lets figures_ fetch a student's figures before student writes
// that row. end closes the table and lists the problems. write_near_pass, called from begin, reads
// order_, so order_known must come first.
class Html_writer : public Writer {
  public:
    explicit Html_writer(const Output_context& context)
        : c_(context), comma_(context.options.decimal_comma), figures_(context.results.figures) {}

    void order_known(const std::vector<const Graded_student*>& order) override {
        // Only the pointer is kept, so the vector must live at least until begin has written the
        // near-pass table.
        order_ = &order;
    }
    void begin() override {
        write_head();
        // With no students, no table is opened, and end tests the same condition before closing
        // one.
        if (c_.results.students.empty()) {
            c_.os << "<p>No student was graded.</p>\n";
            return;
        }
        write_figures();
        write_charts();
        write_columns();
        write_near_pass();
        c_.os << "<h2 id=\"students\">Every student</h2>\n<div class=\"scroll\"><table>\n<tr>"
                 "<th>Name</th>";
        // One header per part, in the order parts(i) gives each row's values.
        for (std::size_t k = 0; k != figures_.part_count(); ++k)
            c_.os << "<th>" << html_text(figures_.components()[k].label) << "</th>";
        c_.os << "<th>Grade</th>" << (letters() ? "<th>Letter</th>" : "")
              << "<th>Result</th><th>Notes</th></tr>\n";
    }
    void ahead(const Graded_student& s) override {
        // The index is the student's offset in results.students, so s must be an element of that
        // vector, not a copy.
        figures_.fetch(static_cast<std::size_t>(&s - c_.results.students.data()));
    }
    void student(const Graded_student& s) override {
        const auto i = static_cast<std::size_t>(&s - c_.results.students.data());
        row_.clear();
        row_ << "<tr><td>" << html_text(s.name) << "</td>";
        // Each row's parts line up with the header's columns, one cell per part.
        const double* parts = figures_.parts(i);
        for (std::size_t k = 0; k != figures_.part_count(); ++k)
            number_cell(parts[k]);
        grade_cells(s.grade);
        row_ << "<td>" << html_text(figures_.notes(i)) << "</td></tr>\n";
        row_.write_to(c_.os);
    }
    void end() override {
        // The student table is open only when begin found students.
        if (!c_.results.students.empty())
            c_.os << "</table></div>\n";
        write_problems();
        c_.os << "</body>\n</html>\n";
    }

  private:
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
    // A figure's cell, into the row.
    void number_cell(double x) {
        // The figure is formatted into a stack buffer of format_grade_size, and grade_text's
        // returned length bounds the view.
        char figure[format_grade_size];
        row_ << "<td class=\"n\">" << std::string_view(figure, grade_text(x, comma_, figure))
             << "</td>";
    }
    // A student's grade, letter and result cells, into the row.
    void grade_cells(double grade) {
        number_cell(grade);
        if (const std::string* letter = letter_of(c_.policy, grade))
            row_ << "<td>" << html_text(*letter) << "</td>";
        // A failing grade gets the fail class, which the styles colour and make bold.
        row_ << (passes(c_.policy, grade) ? "<td>pass</td>" : "<td class=\"fail\">fail</td>");
    }

    const Output_context& c_;
    const bool comma_;
    const Class_figures& figures_;
    const std::vector<const Graded_student*>* order_ = nullptr; // the students by name
    Summary summary_{};
    Text row_; // a row of a table, as it is made
};

void Html_writer::write_head() {
    std::string inputs;
    for (const std::string& name : c_.results.inputs)
        inputs += (inputs.empty() ? "" : ", ") + name;
    const Policy& p = c_.policy;
    // The title uses the course's title, else its name, else the inputs' names joined by ", ",
    // else "standard input" when no input was named.
    const std::string title = "Class report: " + (!p.course_title.empty() ? p.course_title
                                                  : !p.course.empty()     ? p.course
                                                  : inputs.empty()        ? "standard input"
                                                                          : inputs);
    c_.os << page_start << "<title>" << html_text(title) << "</title>\n</head>\n<body>\n<h1>"
          << html_text(title)
          << "</h1>\n<p class=\"policy\">Policy: " << html_text(policy_text(c_.policy))
          << "; pass mark " << figure(c_.policy.pass);
    // Every letter except the last is followed by "=" and its bound, giving for example "A=90 B=80
    // F". The last is written bare.
    if (letters()) {
        c_.os << "; letters";
        for (const Letter& l : c_.policy.letters)
            c_.os << ' ' << html_text(l.label)
                  << (&l == &c_.policy.letters.back() ? "" : "=" + figure(l.bound));
    }
    c_.os << "</p>\n";
}

void Html_writer::write_figures() {
    std::vector<double> grades;
    grades.reserve(c_.results.students.size());
    for (const Graded_student& student : c_.results.students)
        grades.push_back(student.grade);
    // summary_ is kept for write_charts, which begin calls next. The class statistics come from
    // the last component's scores.
    summary_ = summarize(grades, c_.policy);
    const Summary& s = summary_;
    const Statistics g = statistics(figures_.components().back().scores);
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
    const Summary& s = summary_;
    std::vector<Bar> bands;
    std::string description = "Students by grade, in bands of ten:";
    for (std::size_t b = 0; b != s.bands.size(); ++b) {
        // Band b covers 10b to 10b+9, and band 9 reads "90-100": band 6 is "60-69". These labels
        // hold digits only and go out unescaped.
        const std::string label =
            std::to_string(10 * b) + (b == 9 ? "-100" : "-" + std::to_string(10 * b + 9));
        bands.push_back(Bar{label, s.bands[b]});
        description += " " + label + ": " + std::to_string(s.bands[b]) + ";";
    }
    // The pass mark comes first, then a mark at the bound of every letter except the last.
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
    // s.letters and s.by_letter are read index by index, one bar per letter.
    for (std::size_t i = 0; i != s.letters.size(); ++i) {
        by_letter.push_back(Bar{s.letters[i], s.by_letter[i]});
        letter_description += " " + s.letters[i] + ": " + std::to_string(s.by_letter[i]) + ";";
    }
    c_.os << "<h2>Letters</h2>\n<figure class=\"letters\">"
          << bar_chart(by_letter, "Letter distribution", letter_description)
          << "</figure>\n<table class=\"letters\">\n<tr><th>Letter</th><th>Students</th></tr>\n";
    for (const Bar& b : by_letter)
        c_.os << "<tr><td>" << html_text(b.label) << "</td>" << number(static_cast<double>(b.count))
              << "</tr>\n";
    c_.os << "</table>\n";
}

void Html_writer::statistics_row(const Column_figures& column) {
    // The description repeats the box plot's figures in words, as its text alternative.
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
    // The same head serves both tables, the components and the score columns.
    const char* head =
        "<tr><th></th><th>Count</th><th>Not counted</th><th>Min</th><th>Q1</th>"
        "<th>Median</th><th>Q3</th><th>Max</th><th>Mean</th><th>Box plot</th></tr>\n";
    // When the course file names categories, they take the place of the fixed components.
    c_.os << (c_.policy.categories.empty() ? "<h2>Components</h2>" : "<h2>Categories</h2>")
          << "\n<div class=\"scroll\"><table class=\"components\">\n"
          << head;
    for (const Column_figures& component : figures_.components())
        statistics_row(component);
    c_.os << "</table></div>\n<h2>Score columns</h2>\n<div class=\"scroll\">"
             "<table class=\"columns\">\n"
          << head;
    for (const Column_figures& column : figures_.columns())
        statistics_row(column);
    c_.os << "</table></div>\n";
}

// The students failing, or passing by less than 5 points, in name order.
void Html_writer::write_near_pass() {
    std::vector<const Graded_student*> near;
    for (const Graded_student* s : *order_) {
        // Failing, or less than 5 above the pass mark. With a pass mark of 60, a grade of 64.9 is
        // listed but 65 is not.
        if (s->grade < c_.policy.pass + 5)
            near.push_back(s);
    }
    c_.os << "<h2>Near or under the pass mark</h2>\n<p>Failing, or less than 5 points above "
          << figure(c_.policy.pass) << ": " << near.size() << ".</p>\n";
    if (near.empty())
        return;
    c_.os << "<div class=\"scroll\"><table class=\"near\">\n<tr><th>Name</th><th>Grade</th>"
          << (letters() ? "<th>Letter</th>" : "") << "<th>Result</th></tr>\n";
    // Rows go through row_ and grade_cells, so they match the full table's grade, letter and
    // result cells.
    for (const Graded_student* s : near) {
        row_.clear();
        row_ << "<tr><td>" << html_text(s->name) << "</td>";
        grade_cells(s->grade);
        row_ << "</tr>\n";
        row_.write_to(c_.os);
    }
    c_.os << "</table></div>\n";
}

void Html_writer::write_problems() {
    const std::vector<Input_message>& messages = c_.results.messages;
    c_.os << "<h2>Problems</h2>\n";
    // An empty list says so, so the section is never left blank.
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

// The writer keeps references to context and its figures, so the context must outlive it.
std::unique_ptr<Writer> html_writer(const Output_context& context) {
    return std::make_unique<Html_writer>(context);
}
