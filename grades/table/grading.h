// A record read, graded and handed on: the student to the sink, with its
// details for a sink that asks, or the problem.
#ifndef GUARD_grading_h
#define GUARD_grading_h

#include <string>

#include "Student_info.h"
#include "columns.h"
#include "course_grading.h"
#include "policy.h"
#include "record.h"
#include "row.h"
#include "sink.h"

// Where records go once read: a student is graded under the policy and goes
// to the sink; a problem, or a student who cannot be graded (no homework),
// is reported there, its text then in problem.
class Grader {
  public:
    Grader(const Policy& policy, Roster_sink& sink) : policy_(policy), sink_(sink) {}

    // Hands on the record of kind read into s at line; notes, for a table's
    // record, count its homework cells not counted.
    void hand_on(Line_kind kind, const Student_info& s, const Record_source& source,
                 unsigned long line, std::string& problem,
                 const Record_notes* notes = nullptr) const;
    // The same for a record of a course's categories, its name in name.
    void hand_on_course(Line_kind kind, const std::string& name, const Category_scores& scores,
                        const std::vector<std::size_t>& excused, const Record_source& source,
                        std::string& problem, const Record_notes& notes) const;
    Roster_sink& sink() const {
        return sink_;
    }
    const Policy& policy() const {
        return policy_;
    }

  private:
    const Policy& policy_;
    Roster_sink& sink_;
};

#endif
