// Grading a record and handing it on.
#include "grading.h"

#include <stdexcept>

#include "kept_records.h"
#include "text.h"

namespace {

// A student graded from a record, its details made only when asked for.
class Read_record : public Graded_record {
  public:
    // A temporary handed to the sink for one call: it refers to s, source and policy rather than
    // copying them, so the sink must read or keep what it needs before student returns.
    Read_record(const Student_info& s, double grade, const Record_source& source,
                const Policy& policy)
        : s_(s), grade_(grade), source_(source), policy_(policy) {}

    const std::string& name() const override {
        return s_.name;
    }
    double grade() const override {
        return grade_;
    }
    // Details are built again from the row on each call, so a sink that never asks for them pays
    // nothing.
    Student_details details(Detail detail) const override {
        return record_details(source_.row, source_.columns, source_.rules, s_, policy_, detail);
    }
    // Kept_records copies the row's cells and the reading's columns and rules, so a kept record
    // outlives both this object and the reading it came from.
    void keep(Kept_records& records) const override {
        records.keep(source_);
    }

  private:
    const Student_info& s_;
    double grade_;
    const Record_source& source_;
    const Policy& policy_;
};

// A student of a course's categories graded from a record.
class Read_course_record : public Graded_record {
  public:
    // The same lazy wrapper for a course's categories: the name, scores and excused cells are held
    // by reference for the sink's one call.
    Read_course_record(const std::string& name, double grade, const Category_scores& scores,
                       const std::vector<std::size_t>& excused, const Record_source& source,
                       const Policy& policy)
        : name_(name), grade_(grade), scores_(scores), excused_(excused), source_(source),
          policy_(policy) {}

    const std::string& name() const override {
        return name_;
    }
    double grade() const override {
        return grade_;
    }
    Student_details details(Detail detail) const override {
        return course_details(source_.row, source_.columns, source_.rules, excused_, scores_,
                              policy_, detail);
    }
    void keep(Kept_records& records) const override {
        records.keep(source_);
    }

  private:
    const std::string& name_;
    double grade_;
    const Category_scores& scores_;
    const std::vector<std::size_t>& excused_;
    const Record_source& source_;
    const Policy& policy_;
};

} // namespace

// Only a record is graded. A category with no score makes course_grade throw, and the record
// becomes a problem: the name, a colon, then the error's text. A kind that is neither record nor
// problem hands on nothing.
void Grader::hand_on_course(Line_kind kind, const std::string& name, const Category_scores& scores,
                            const std::vector<std::size_t>& excused, const Record_source& source,
                            std::string& problem, const Record_notes& notes) const {
    double grade = 0;
    if (kind == Line_kind::record) {
        try {
            grade = course_grade(policy_, scores);
        } catch (const std::domain_error& e) {
            problem = message_text(name) + ": " + e.what();
            kind = Line_kind::problem;
        }
    }
    if (kind == Line_kind::record)
        sink_.student(Read_course_record(name, grade, scores, excused, source, policy_));
    // Here a problem's line is the row's own, where hand_on takes it from the caller.
    if (kind == Line_kind::problem)
        sink_.problem(source.row.line, problem);
    else if (kind == Line_kind::record && notes.not_counted != 0)
        sink_.not_counted(notes.not_counted, notes.empty);
}

// Works as hand_on_course, but grades s with policy_grade; without notes, no cells are reported as
// not counted.
void Grader::hand_on(Line_kind kind, const Student_info& s, const Record_source& source,
                     unsigned long line, std::string& problem, const Record_notes* notes) const {
    double grade = 0;
    if (kind == Line_kind::record) {
        try {
            grade = policy_grade(policy_, s);
        } catch (const std::domain_error& e) {
            problem = message_text(s.name) + ": " + e.what();
            kind = Line_kind::problem;
        }
    }
    if (kind == Line_kind::record)
        sink_.student(Read_record(s, grade, source, policy_));
    if (kind == Line_kind::problem)
        sink_.problem(line, problem);
    else if (kind == Line_kind::record && notes != nullptr && notes->not_counted != 0)
        sink_.not_counted(notes->not_counted, notes->empty);
}
