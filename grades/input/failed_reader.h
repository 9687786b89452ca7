// A reader of an input that cannot be read at all: it has no rows, and its
// error says why. Every reader that fails before its first row is one.
#ifndef GUARD_failed_reader_h
#define GUARD_failed_reader_h

#include <string>
#include <utility>

#include "row.h"

class Failed_reader : public Row_reader {
  public:
    explicit Failed_reader(std::string error) : error_(std::move(error)) {}
    bool next(Row&) override {
        return false;
    }
    std::string error() const override {
        return error_;
    }

  private:
    std::string error_;
};

#endif
