// A stream buffer that fails, for tests of read errors.
#ifndef GUARD_failing_buf_h
#define GUARD_failing_buf_h

#include <stdexcept>
#include <streambuf>
#include <string>

// A stream buffer that serves its text, then fails as a broken source does
// (a file stream's buffer on a read error): by throwing from underflow, which
// the reading stream turns into badbit.
class Failing_buf : public std::streambuf {
  public:
    explicit Failing_buf(std::string text) : text_(std::move(text)) {
        setg(&text_[0], &text_[0], &text_[0] + text_.size());
    }

  protected:
    int_type underflow() override {
        throw std::runtime_error("the source failed");
    }

  private:
    std::string text_;
};

#endif
