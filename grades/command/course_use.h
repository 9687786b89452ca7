// The course file a run grades by: --course's, or grades.toml in the current
// folder when there is one, put together with the command line, whose
// settings win over the file's.
#ifndef GUARD_course_use_h
#define GUARD_course_use_h

#include <string>
#include <vector>

#include "course_file.h"
#include "messages.h"
#include "options.h"
#include "results.h"

// Reads the run's course file, if any, into options. False, with the errors
// (each without "grades: ") and the exit status (2), when it cannot be used:
// a file that cannot be read, a file with errors, a draft, or categories
// with the command line's --midterm, --final, --homework (or --weights,
// --homework-rule, --drop-lowest).
bool use_course(Options& options, std::vector<std::string>& errors, int& status);

// Once the inputs are read: each excused entry that matched no student, or
// no column, as a problem at its line of the course file. False when any.
bool report_excuses(const Policy& policy, Results& results, Message_writer& messages,
                    bool keep_messages);

#endif
