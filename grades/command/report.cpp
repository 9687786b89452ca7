// The report: which students are written, their lines, and the summary.
#include "report.h"

#include <ostream>

#include "csv.h"
#include "grade.h"
#include "print.h"
#include "summary.h"
#include "text.h"

namespace {

// Writes one student's line: name and grade, and with --all the result.
std::ostream& write_student(std::ostream& os, const Graded_student& s, const Options& options,
                            bool to_terminal) {
    const char* result = failing_grade(s.grade) ? "fail" : "pass";
    // On a terminal a name's control bytes could act on it; a file or a pipe
    // is data, and gets the name as it is.
    std::string escaped;
    if (to_terminal)
        escaped = printable(s.name);
    const std::string& name = to_terminal ? escaped : s.name;
    if (options.csv) {
        const char d = options.table.delimiter;
        os << csv_field(name, d) << d << format_grade(s.grade);
        if (options.report == Report::all)
            os << d << result;
    } else {
        write_grade(os, name, s.grade);
        if (options.report == Report::all)
            os << ' ' << result;
    }
    return os << '\n';
}

} // namespace

bool written(Report report, double grade) {
    switch (report) {
    case Report::passing:
        return !failing_grade(grade);
    case Report::failing:
        return failing_grade(grade);
    case Report::all:
    case Report::summary:
        break;
    }
    return true;
}

bool write_students(std::ostream& os, const std::vector<Graded_student>& students,
                    const Options& options, bool to_terminal) {
    if (options.csv) {
        const char d = options.table.delimiter;
        os << "name" << d << "grade";
        if (options.report == Report::all)
            os << d << "result";
        os << '\n';
    }
    for (const Graded_student* s : sorted_by_name(students)) {
        if (written(options.report, s->grade) && !write_student(os, *s, options, to_terminal))
            return false;
    }
    return static_cast<bool>(os.flush());
}

bool write_class_summary(std::ostream& os, const std::vector<Graded_student>& students) {
    std::vector<double> grades;
    grades.reserve(students.size());
    for (const Graded_student& s : students)
        grades.push_back(s.grade);
    return static_cast<bool>(write_summary(os, summarize(grades)).flush());
}
