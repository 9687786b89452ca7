// Each student's grade explained: the student's line as --all writes it,
// then a line a component and one for the sum; as CSV, a column a component
// and the notes (dropped, not counted), so that a spreadsheet sorts by them.
#include <ostream>

#include "csv.h"
#include "print.h"
#include "summary.h"
#include "text.h"
#include "writer.h"

namespace {

// "HW1 90", or "90" for a cell without a title (by position).
std::string titled(const std::string& title, const std::string& figure) {
    return title.empty() ? figure : title + " " + figure;
}

// A score as it was made: "9/10 = 90" when a maximum scaled it, else "90".
std::string score_text(double score, const Points& scaled, bool comma) {
    const std::string figure = grade_text(score, comma);
    if (scaled.maximum == 0)
        return figure;
    return grade_text(scaled.points, comma) + "/" + grade_text(scaled.maximum, comma) + " = " +
           figure;
}

// What the homework's cells came to, as the explanation says it: "87.5
// median of HW1 90, HW2 85; HW3 50 dropped (lowest); HW4 not counted (empty)".
std::string homework_text(const Student_details& d, const Policy& policy, bool comma) {
    std::string counted, dropped, not_counted;
    for (const Homework_cell& h : d.homework_cells) {
        const std::string score = score_text(h.score, h.scaled, comma);
        const std::string title = printable(h.column);
        if (h.fate == Cell_fate::counted) {
            counted += (counted.empty() ? "" : ", ") + titled(title, score);
        } else if (h.fate == Cell_fate::dropped) {
            dropped += "; " + titled(title, score) + " dropped (lowest)";
        } else {
            const std::string why = h.fate == Cell_fate::empty ? "empty" : printable(h.text);
            not_counted += "; " + titled(title, "not counted (" + why + ")");
        }
    }
    const char* rule = policy.rule == Homework_rule::mean ? "mean" : "median";
    return grade_text(d.homework, comma) + " " + rule + " of " + counted + dropped + not_counted;
}

// The notes of a student's homework, for the CSV's notes column: the
// dropped, then the not counted.
std::string notes_text(const Student_details& d) {
    std::string dropped, not_counted;
    for (const Homework_cell& h : d.homework_cells) {
        if (h.fate == Cell_fate::dropped)
            dropped += (dropped.empty() ? "" : ", ") + titled(printable(h.column), "dropped");
        else if (h.fate != Cell_fate::counted)
            not_counted +=
                (not_counted.empty() ? "" : ", ") +
                titled(printable(h.column), h.fate == Cell_fate::empty
                                                ? "not counted (empty)"
                                                : "not counted (" + printable(h.text) + ")");
    }
    return dropped + (!dropped.empty() && !not_counted.empty() ? "; " : "") + not_counted;
}

// "20% x 70 + 40% x 80 + 40% x 87.5 = 81".
std::string sum_text(const Student_details& d, const Policy& policy, double grade, bool comma) {
    const double parts[] = {d.midterm, d.final, d.homework};
    std::string text;
    for (int i = 0; i != 3; ++i)
        text += (i == 0 ? "" : " + ") + grade_text(100 * policy.weights[i], comma) + "% x " +
                grade_text(parts[i], comma);
    return text + " = " + grade_text(grade, comma);
}

class Explain_writer : public Writer {
  public:
    explicit Explain_writer(const Output_context& context)
        : c_(context), d_(context.options.delimiter), comma_(context.options.decimal_comma) {}

    void begin() override {
        if (!c_.options.csv)
            return;
        write_csv_head(c_);
        c_.os << d_ << "midterm" << d_ << "final" << d_ << "homework" << d_ << "notes\n";
    }
    void student(const Graded_student& s) override {
        const std::size_t i = static_cast<std::size_t>(&s - c_.results.students.data());
        const Student_details& d = c_.results.details[i];
        if (c_.options.csv) {
            write_csv_fields(c_, s, escaped_);
            c_.os << d_ << field(d.midterm) << d_ << field(d.final) << d_ << field(d.homework) << d_
                  << csv_field(notes_text(d), d_) << '\n';
            return;
        }
        c_.os << shown_name(c_.options, s.name, escaped_) << ' ' << grade_text(s.grade, comma_)
              << ' ' << result_word(c_.policy, s.grade);
        if (const std::string* letter = letter_of(c_.policy, s.grade))
            c_.os << ' ' << *letter;
        c_.os << "\n  midterm   " << titled_exam(d.midterm, d.midterm_column, d.midterm_scaled)
              << "\n  final     " << titled_exam(d.final, d.final_column, d.final_scaled)
              << "\n  homework  " << homework_text(d, c_.policy, comma_) << "\n  grade     "
              << sum_text(d, c_.policy, s.grade, comma_) << '\n';
    }

  private:
    std::string field(double x) const {
        return csv_field(grade_text(x, comma_), d_);
    }
    // "70 (Midterm Exam)", "80 (Midterm 40/50)", or "70" by position.
    std::string titled_exam(double x, const std::string& column, const Points& scaled) const {
        const std::string figure = grade_text(x, comma_);
        std::string source = printable(column);
        if (scaled.maximum != 0)
            source += (source.empty() ? "" : " ") + grade_text(scaled.points, comma_) + "/" +
                      grade_text(scaled.maximum, comma_);
        return source.empty() ? figure : figure + " (" + source + ")";
    }

    const Output_context& c_;
    const char d_;
    const bool comma_;
    std::string escaped_;
};

} // namespace

std::unique_ptr<Writer> explain_writer(const Output_context& context) {
    return std::make_unique<Explain_writer>(context);
}
