// The text list: a student a line, "NAME GRADE", with --all the result and
// with letters the letter.
#include <ostream>

#include "print.h"
#include "writer.h"

namespace {

class List_writer : public Writer {
  public:
    explicit List_writer(const Output_context& context) : c_(context) {}

    void student(const Graded_student& s) override {
        write_grade(c_.os, shown_name(c_.options, s.name, escaped_), s.grade);
        if (c_.options.result)
            c_.os << ' ' << result_word(c_.policy, s.grade);
        if (const std::string* letter = letter_of(c_.policy, s.grade))
            c_.os << ' ' << *letter;
        c_.os << '\n';
    }

  private:
    const Output_context& c_;
    std::string escaped_;
};

} // namespace

std::unique_ptr<Writer> list_writer(const Output_context& context) {
    return std::make_unique<List_writer>(context);
}
