// The text list: a student a line, "NAME GRADE", with --all the result and
// with letters the letter.
#include "print.h"
#include "text_buffer.h"
#include "writer.h"

namespace {

class List_writer : public Writer {
  public:
    explicit List_writer(const Output_context& context) : c_(context) {}

    // The lines are made in one buffer and written a block at a time: a
    // million students make a million lines of a dozen bytes.
    void student(const Graded_student& s) override {
        out_ << shown_name(c_.options, s.name, escaped_) << ' ';
        out_.added(format_grade(s.grade, out_.room(format_grade_size)));
        if (c_.options.result)
            out_ << ' ' << result_word(c_.policy, s.grade);
        if (const std::string* letter = letter_of(c_.policy, s.grade))
            out_ << ' ' << *letter;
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

} // namespace

std::unique_ptr<Writer> list_writer(const Output_context& context) {
    return std::make_unique<List_writer>(context);
}
