// Where the roster readers' results go.
#ifndef GUARD_sink_h
#define GUARD_sink_h

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "column_listing.h"
#include "graded_student.h"
#include "platform.h"

class Kept_records;

// A student just graded, as a sink sees it: the name and the grade, and, when
// the sink asks for them, the details (as far as detail says), computed then
// from the record read.
class Graded_record {
  public:
    virtual const std::string& name() const = 0;
    virtual double grade() const = 0;
    virtual Student_details details(Detail detail) const = 0;
    // Keeps the record in records, for its details to be made when written.
    virtual void keep(Kept_records& records) const = 0;

  protected:
    ~Graded_record() = default;
};

// A student graded and held already, handed on again: its name and grade
// are all it has.
class Held_student : public Graded_record {
  public:
    explicit Held_student(const Graded_student& s) : s_(s) {}
    const std::string& name() const override {
        return s_.name;
    }
    double grade() const override {
        return s_.grade;
    }
    Student_details details(Detail) const override {
        throw std::logic_error("a student held keeps no details");
    }
    void keep(Kept_records&) const override {
        throw std::logic_error("a student held keeps no record");
    }

  private:
    const Graded_student& s_;
};

// Takes each graded student and each problem of an input, as they are found,
// in the input's order. What is kept, how problems are reported and what is
// printed are the sink's business, never the reader's.
class Roster_sink {
  public:
    virtual ~Roster_sink() = default;
    // About how many records the input holds, when that is known before it
    // is read, so that room for them is made once.
    virtual void expect(std::size_t) {}
    // A student graded; valid for the call only.
    virtual void student(const Graded_record& record) = 0;
    // Students graded and held already, in order, which the sink may take
    // whole: by default each is handed to student() and let go at once, so
    // that no name is held twice over.
    virtual void held_students(std::vector<Graded_student>& students) {
        for (Graded_student& s : students) {
            student(Held_student(s));
            std::string().swap(s.name);
        }
        std::vector<Graded_student>().swap(students);
    }
    // The homework cells of the student just graded that did not count
    // (cells), and of those, the ones that were empty, "-" or short of the
    // row (empty), as against excused or not graded yet.
    virtual void not_counted(std::size_t /*cells*/, std::size_t /*empty*/) {}
    // The platform whose export a table is (none for no platform's), once its
    // header is read, before its students.
    // identity_headers: the headers of its identity columns as the table
    // writes them, empty for one it lacks.
    virtual void platform_read(Platform, const std::vector<std::string>& /*identity_headers*/) {}
    // Instead of the students, when the options ask for it: the columns.
    virtual void columns_listed(const Column_listing&) {}
    // At a table's end, under a course's excused work: by entry, whether its
    // student was found, and whether its columns were.
    virtual void excuses_read(const std::vector<bool>& /*students*/,
                              const std::vector<bool>& /*columns*/) {}
    // The delimiter a CSV input is read with, before its first row.
    virtual void delimiter_found(char) {}
    // A score was read with a decimal comma (once an input, at the first).
    virtual void decimal_comma_read() {}
    // A record that could not be graded, at its line (from 1), or the input's
    // own problem (line 0). The message is valid for the call only; names
    // and cells in it are already made printable.
    virtual void problem(unsigned long line, std::string_view message) = 0;
    // For a later part of an input read in parts: what was handed on so far
    // came of the input's start, read again for its header; the part's own
    // students and problems follow.
    virtual void rest_begins() {}
    // The problem, at line, for which the whole input is dropped: nothing of
    // it is read after it.
    virtual void input_dropped(unsigned long line, std::string_view message) {
        problem(line, message);
    }
};

#endif
