// CSV: a header, name,grade (with --all result, with letters letter), then a
// student a record, in the output's delimiter, grades with a decimal comma
// when the inputs had one.
#include <ostream>

#include "csv.h"
#include "print.h"
#include "summary.h"
#include "text_buffer.h"
#include "writer.h"

namespace {

class Csv_writer : public Writer {
  public:
    explicit Csv_writer(const Output_context& context) : c_(context) {}

    void begin() override {
        write_csv_head(c_);
        c_.os << '\n';
    }
    // The records are made in one buffer and written a block at a time.
    void student(const Graded_student& s) override {
        write_csv_fields(c_, s, escaped_, out_);
        out_ << '\n';
        out_.write_block(c_.os);
    }
    void end() override {
        out_.write_rest(c_.os);
    }

  private:
    const Output_context& c_;
    std::string escaped_;
    Text out_;
};

// Appends text as a CSV cell.
void add_field(Text& out, std::string_view text, char delimiter) {
    if (csv_plain(text, delimiter))
        out << text;
    else
        out << csv_field(text, delimiter);
}

} // namespace

void write_csv_head(const Output_context& c) {
    const char d = c.options.delimiter;
    c.os << "name" << d << "grade";
    if (c.options.result)
        c.os << d << "result";
    if (!c.policy.letters.empty())
        c.os << d << "letter";
}

void write_csv_fields(const Output_context& c, const Graded_student& s, std::string& buffer,
                      Text& out) {
    const char d = c.options.delimiter;
    add_field(out, shown_name(c.options, s.name, buffer), d);
    out << d;
    if (c.options.decimal_comma)
        out << csv_field(grade_text(s.grade, true), d); // quoted when ',' delimits
    else
        out.added(format_grade(s.grade, out.room(format_grade_size)));
    if (c.options.result)
        out << d << result_word(c.policy, s.grade);
    if (const std::string* letter = letter_of(c.policy, s.grade)) {
        out << d;
        add_field(out, *letter, d);
    }
}

std::unique_ptr<Writer> csv_writer(const Output_context& context) {
    return std::make_unique<Csv_writer>(context);
}
