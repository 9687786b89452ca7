// CSV: a header, name,grade (with --all result, with letters letter), then a
// student a record, in the output's delimiter, grades with a decimal comma
// when the inputs had one.
#include <ostream>

#include "csv.h"
#include "print.h"
#include "summary.h"
#include "text.h"
#include "writer.h"

namespace {

class Csv_writer : public Writer {
  public:
    explicit Csv_writer(const Output_context& context)
        : c_(context), d_(context.options.delimiter) {}

    void begin() override {
        c_.os << "name" << d_ << "grade";
        if (c_.options.result)
            c_.os << d_ << "result";
        if (!c_.policy.letters.empty())
            c_.os << d_ << "letter";
        c_.os << '\n';
    }
    void student(const Graded_student& s) override {
        // On a terminal a name's control bytes could act on it.
        if (c_.options.terminal)
            escaped_ = printable(s.name);
        c_.os << csv_field(c_.options.terminal ? escaped_ : s.name, d_) << d_;
        if (c_.options.decimal_comma)
            c_.os << csv_field(grade_text(s.grade, true), d_); // quoted when ',' delimits
        else
            c_.os << format_grade(s.grade);
        if (c_.options.result)
            c_.os << d_ << result_word(c_.policy, s.grade);
        if (const std::string* letter = letter_of(c_.policy, s.grade))
            c_.os << d_ << csv_field(*letter, d_);
        c_.os << '\n';
    }

  private:
    const Output_context& c_;
    const char d_;
    std::string escaped_;
};

} // namespace

std::unique_ptr<Writer> csv_writer(const Output_context& context) {
    return std::make_unique<Csv_writer>(context);
}
