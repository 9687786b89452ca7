// Each student's grade explained: the student's line as --all writes it,
// then a line a component and one for the sum; as CSV, a column a component
// and the notes (dropped, not counted), so that a spreadsheet sorts by them.
#include <algorithm>
#include <ostream>
#include <string_view>

#include "csv.h"
#include "print.h"
#include "summary.h"
#include "text.h"
#include "text_buffer.h"
#include "writer.h"

namespace {

// Writes a cell's title and a space, or nothing for a cell without a title
// (by position).
void write_title(Text& os, const std::string& title) {
    // A cell read by position has an empty title and gets no space either, so its score follows
    // the separator directly.
    if (!title.empty())
        os << printable(title) << ' ';
}

// A score as it was made: "9/10 = 90" when a maximum scaled it, else "90".
void write_score(Text& os, double score, const Points& scaled, bool comma) {
    // A zero maximum means the score was not scaled. Otherwise the points and maximum come first:
    // points 9, maximum 10 and score 90 give "9/10 = 90".
    if (scaled.maximum != 0)
        os << grade_text(scaled.points, comma) << '/' << grade_text(scaled.maximum, comma) << " = ";
    os << grade_text(score, comma);
}

// Why a cell was not counted: "empty", or its mark ("EX").
std::string why_not_counted(const Homework_cell& h) {
    // Any fate other than empty gives the cell's own text, made printable, as the reason.
    return h.fate == Cell_fate::empty ? "empty" : printable(h.text);
}

// What a list of cells came to, as the explanation says it: "87.5 median
// of HW1 90, HW2 85; HW3 50 dropped (lowest); HW4 not counted (empty); HW5
// excused (illness)".
void write_cells(Text& os, double value, const char* rule, const std::vector<Homework_cell>& cells,
                 bool comma) {
    // none is also true for an empty list, so a category with no cells still reads "…, none
    // counted".
    const bool none = std::none_of(cells.begin(), cells.end(), [](const Homework_cell& h) {
        return h.fate == Cell_fate::counted;
    });
    // With counted cells, the rule word follows the value ("87.5 median of "). Without any, the
    // other groups each start with "; ", giving "0, none counted; HW1 not counted (empty)".
    os << grade_text(value, comma);
    if (none)
        os << ", none counted";
    else
        os << ' ' << rule << " of ";
    // The separator starts empty so that the first counted cell has no leading comma.
    const char* separator = "";
    for (const Homework_cell& h : cells) {
        if (h.fate == Cell_fate::counted) {
            os << separator;
            write_title(os, h.column);
            write_score(os, h.score, h.scaled, comma);
            separator = ", ";
        }
    }
    // Dropped cells come after every counted cell, whatever their place among the columns.
    for (const Homework_cell& h : cells) {
        if (h.fate == Cell_fate::dropped) {
            os << "; ";
            write_title(os, h.column);
            write_score(os, h.score, h.scaled, comma);
            os << " dropped (lowest)";
        }
    }
    // Two passes keep the groups apart. The first writes every cell that is neither counted,
    // dropped nor excused; the second writes the excused ones. The order is always counted,
    // dropped, not counted, excused.
    for (Cell_fate fate : {Cell_fate::empty, Cell_fate::excused}) {
        for (const Homework_cell& h : cells) {
            const bool excused = h.fate == Cell_fate::excused;
            if ((fate == Cell_fate::excused) != excused || h.fate == Cell_fate::counted ||
                h.fate == Cell_fate::dropped)
                continue;
            os << "; ";
            write_title(os, h.column);
            // An excused cell shows its mark's text as the reason, for example "HW5 excused
            // (illness)".
            os << (excused ? "excused (" + printable(h.text) + ")"
                           : "not counted (" + why_not_counted(h) + ")");
        }
    }
}

// The rule's word for a category's value.
const char* rule_word(const Category& c) {
    // Any rule other than mean or points reads as median.
    return c.rule == Category_rule::mean     ? "mean"
           : c.rule == Category_rule::points ? "points"
                                             : "median";
}

} // namespace

// Puts the same notes as the text explanation into one CSV cell. They are grouped as dropped, not
// counted and excused, with commas inside a group and "; " between groups. For example, HW3
// dropped and HW4 empty give "HW3 dropped; HW4 not counted (empty)". Counted cells add nothing, so
// a student with every cell counted gets an empty string.
std::string explanation_notes(const Student_details& d) {
    std::string dropped, not_counted, excused;
    auto note = [&](const Homework_cell& h) {
        const std::string title = h.column.empty() ? "" : printable(h.column) + " ";
        if (h.fate == Cell_fate::dropped)
            dropped += (dropped.empty() ? "" : ", ") + title + "dropped";
        else if (h.fate == Cell_fate::excused)
            excused +=
                (excused.empty() ? "" : ", ") + title + "excused (" + printable(h.text) + ")";
        else if (h.fate != Cell_fate::counted)
            not_counted += (not_counted.empty() ? "" : ", ") + title + "not counted (" +
                           why_not_counted(h) + ")";
    };
    // The plain policy's homework cells and every category's cells go through the same note. Cells
    // from all categories end up in the same three groups, in category order.
    for (const Homework_cell& h : d.homework_cells)
        note(h);
    for (const Category_detail& c : d.categories) {
        for (const Homework_cell& h : c.cells)
            note(h);
    }
    std::string notes;
    // Only non-empty groups are joined, always in this order.
    for (const std::string* part : {&dropped, &not_counted, &excused}) {
        if (!part->empty())
            notes += (notes.empty() ? "" : "; ") + *part;
    }
    return notes;
}

namespace {

// "20% x 70 + 40% x 80 + 40% x 87.5 = 81".
void write_sum(Text& os, const Student_details& d, const Policy& policy, double grade, bool comma) {
    // parts follows the order of policy.weights: midterm, final, homework. Weights are fractions,
    // shown times 100 as percentages, so 0.2 reads "20%".
    const double parts[] = {d.midterm, d.final, d.homework};
    for (int i = 0; i != 3; ++i)
        os << (i == 0 ? "" : " + ") << grade_text(100 * policy.weights[i], comma) << "% x "
           << grade_text(parts[i], comma);
    os << " = " << grade_text(grade, comma);
}

// "40% x 87.5 + 20% x 70 + 40% x 80 + 2 x 50% = 82".
void write_course_sum(Text& os, const Student_details& d, const Policy& policy, double grade,
                      bool comma) {
    // The student's category k is paired with policy category k, so d.categories must follow
    // policy.categories in order and be no longer.
    for (std::size_t k = 0; k != d.categories.size(); ++k) {
        const Category& c = policy.categories[k];
        os << (k == 0 ? "" : " + ");
        // An extra category shows its multiplier and the value as a percentage ("2 x 50%"). Others
        // show their weight as a percentage times the value ("40% x 87.5").
        if (c.is_extra())
            os << grade_text(c.extra, comma) << " x " << grade_text(d.categories[k].value, comma)
               << '%';
        else
            os << grade_text(c.weight, comma) << "% x " << grade_text(d.categories[k].value, comma);
    }
    os << " = " << grade_text(grade, comma);
}

// Writes each student out as soon as student() is called. The text is built in out_, which is
// cleared first, then written, so nothing is held from one student to the next. Only CSV gets a
// header line from begin. end is not overridden.
class Explain_writer : public Writer {
  public:
    explicit Explain_writer(const Output_context& context)
        : c_(context), d_(context.options.delimiter), comma_(context.options.decimal_comma) {}

    // The CSV head names the columns that explain fills, in the same order. These are the three
    // fixed components when the policy has no categories, otherwise one column per category name,
    // then notes.
    void begin() override {
        if (!c_.options.csv)
            return;
        write_csv_head(c_);
        if (c_.policy.categories.empty())
            c_.os << d_ << "midterm" << d_ << "final" << d_ << "homework";
        for (const Category& c : c_.policy.categories)
            c_.os << d_ << csv_field(c.name, d_);
        c_.os << d_ << "notes\n";
    }
    void student(const Graded_student& s) override {
        // details_of works out the student's parts from the context once per student, before any
        // text is made.
        const Student_details d = details_of(c_, s);
        out_.clear();
        explain(s, d);
        out_.write_to(c_.os);
    }

  private:
    void explain(const Graded_student& s, const Student_details& d) {
        // In CSV each student is a single row, with its fields in the order of begin's head.
        if (c_.options.csv) {
            write_csv_fields(c_, s, escaped_, out_);
            if (d.categories.empty())
                out_ << d_ << field(d.midterm) << d_ << field(d.final) << d_ << field(d.homework);
            for (const Category_detail& c : d.categories)
                out_ << d_ << field(c.value);
            out_ << d_ << csv_field(explanation_notes(d), d_) << '\n';
            return;
        }
        // The first line matches --all's: name, grade, result word, then the letter when the
        // policy has letters.
        out_ << shown_name(c_.options, s.name, escaped_) << ' ' << grade_text(s.grade, comma_)
             << ' ' << result_word(c_.policy, s.grade);
        if (const std::string* letter = letter_of(c_.policy, s.grade))
            out_ << ' ' << *letter;
        // With categories, the course layout takes over. Returning the void call ends explain
        // there.
        if (!d.categories.empty())
            return explain_course(s, d);
        // The fixed labels are padded to a common width of 10, so the values line up after
        // "homework".
        out_ << "\n  midterm   ";
        write_exam(d.midterm, d.midterm_column, d.midterm_scaled);
        out_ << "\n  final     ";
        write_exam(d.final, d.final_column, d.final_scaled);
        out_ << "\n  homework  ";
        // Any homework rule other than mean is named median here.
        write_cells(out_, d.homework, c_.policy.rule == Homework_rule::mean ? "mean" : "median",
                    d.homework_cells, comma_);
        out_ << "\n  grade     ";
        write_sum(out_, d, c_.policy, s.grade, comma_);
        out_ << '\n';
    }

    // A line a category, each label as wide as the longest, and the sum.
    void explain_course(const Graded_student& s, const Student_details& d) {
        // The width starts at the length of "grade", so the sum's line aligns even when every
        // category name is shorter. Names "HW" and "Exams" give width 5, with labels padded to 7
        // characters.
        std::size_t width = std::string("grade").size();
        for (const Category_detail& c : d.categories)
            width = std::max(width, printable(c.name).size());
        for (std::size_t k = 0; k != d.categories.size(); ++k) {
            const Category_detail& c = d.categories[k];
            const std::string label = printable(c.name);
            // width is at least each label's printable size, so the subtraction cannot wrap
            // around.
            out_ << "\n  " << label << std::string(width + 2 - label.size(), ' ');
            // A category of exactly one counted cell reads like an exam ("70 (Midterm)") rather
            // than "mean of" one. A single uncounted cell still goes through write_cells to say
            // why.
            const bool one = c.cells.size() == 1 && c.cells[0].fate == Cell_fate::counted;
            if (one)
                write_exam(c.value, c.cells[0].column, c.cells[0].scaled);
            else
                write_cells(out_, c.value, rule_word(c_.policy.categories[k]), c.cells, comma_);
        }
        // 5 is the length of "grade", so the sum's label is padded the same way as the
        // categories'.
        out_ << "\n  grade" << std::string(width + 2 - 5, ' ');
        write_course_sum(out_, d, c_.policy, s.grade, comma_);
        out_ << '\n';
    }
    // A value as a CSV field, so a decimal comma does not split the field when ',' delimits.
    std::string field(double x) const {
        return csv_field(grade_text(x, comma_), d_);
    }
    // "70 (Midterm Exam)", "80 (Midterm 40/50)", or "70" by position.
    void write_exam(double x, const std::string& column, const Points& scaled) {
        out_ << grade_text(x, comma_);
        // A score read by position and not scaled gets no brackets. One with a maximum but no
        // title shows just "(40/50)".
        if (column.empty() && scaled.maximum == 0)
            return;
        out_ << " (" << printable(column);
        if (scaled.maximum != 0)
            out_ << (column.empty() ? "" : " ") << grade_text(scaled.points, comma_) << '/'
                 << grade_text(scaled.maximum, comma_);
        out_ << ')';
    }

    const Output_context& c_;
    // The delimiter and the decimal-comma choice are read once from the options and used for every
    // student.
    const char d_;
    const bool comma_;
    // A buffer passed to shown_name and write_csv_fields for the student's name. It is held as a
    // member so every student uses the same string.
    std::string escaped_;
    Text out_; // the student's explanation, as it is made
};

} // namespace

// The writer keeps a reference to context, so the context must outlive it.
std::unique_ptr<Writer> explain_writer(const Output_context& context) {
    return std::make_unique<Explain_writer>(context);
}
