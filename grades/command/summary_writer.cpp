// The summary: how the class did, from every student graded.
#include <ostream>

#include "summary.h"
#include "writer.h"

namespace {

// Takes the students in the inputs' order, since in_name_order() is false, and keeps only each
// grade; end() then summarizes all of them and adds the homework not counted and the decimal comma
// from the context before writing.
class Summary_writer : public Writer {
  public:
    explicit Summary_writer(const Output_context& context) : c_(context) {
        // One slot for every graded student, so the grades never reallocate.
        grades_.reserve(context.results.students.size());
    }

    void student(const Graded_student& s) override {
        grades_.push_back(s.grade);
    }
    void end() override {
        Summary summary = summarize(grades_, c_.policy);
        summary.not_counted = c_.results.not_counted;
        summary.decimal_comma = c_.options.decimal_comma;
        write_summary(c_.os, summary);
    }
    bool in_name_order() const override {
        return false;
    }

  private:
    const Output_context& c_;
    std::vector<double> grades_;
};

} // namespace

std::unique_ptr<Writer> summary_writer(const Output_context& context) {
    return std::make_unique<Summary_writer>(context);
}
