// The text list: a student a line, "NAME GRADE", with --all the result and
// with letters the letter.
#include <ostream>

#include "print.h"
#include "text.h"
#include "writer.h"

namespace {

class List_writer : public Writer {
  public:
    explicit List_writer(const Output_context& context) : c_(context) {}

    void student(const Graded_student& s) override {
        // On a terminal a name's control bytes could act on it; a file or a
        // pipe is data, and gets the name as it is.
        if (c_.options.terminal)
            escaped_ = printable(s.name);
        write_grade(c_.os, c_.options.terminal ? escaped_ : s.name, s.grade);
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
