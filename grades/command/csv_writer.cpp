// CSV: a header, name,grade (with --all result, with letters letter), then a
// student a record, in the output's delimiter, grades with a decimal comma
// when the inputs had one.
#include <ostream>

#include "csv.h"
#include "print.h"
#include "summary.h"
#include "writer.h"

namespace {

class Csv_writer : public Writer {
  public:
    explicit Csv_writer(const Output_context& context) : c_(context) {}

    void begin() override {
        write_csv_head(c_);
        c_.os << '\n';
    }
    void student(const Graded_student& s) override {
        write_csv_fields(c_, s, escaped_);
        c_.os << '\n';
    }

  private:
    const Output_context& c_;
    std::string escaped_;
};

} // namespace

void write_csv_head(const Output_context& c) {
    const char d = c.options.delimiter;
    c.os << "name" << d << "grade";
    if (c.options.result)
        c.os << d << "result";
    if (!c.policy.letters.empty())
        c.os << d << "letter";
}

void write_csv_fields(const Output_context& c, const Graded_student& s, std::string& buffer) {
    const char d = c.options.delimiter;
    c.os << csv_field(shown_name(c.options, s.name, buffer), d) << d;
    if (c.options.decimal_comma)
        c.os << csv_field(grade_text(s.grade, true), d); // quoted when ',' delimits
    else
        c.os << format_grade(s.grade);
    if (c.options.result)
        c.os << d << result_word(c.policy, s.grade);
    if (const std::string* letter = letter_of(c.policy, s.grade))
        c.os << d << csv_field(*letter, d);
}

std::unique_ptr<Writer> csv_writer(const Output_context& context) {
    return std::make_unique<Csv_writer>(context);
}
