// The report: which students are written, their lines, and the summary.
#include "report.h"

#include <ostream>

#include "csv.h"
#include "print.h"
#include "summary.h"
#include "text.h"

namespace {

// Writes one student's line: name and grade, and with --all the result.
std::ostream& write_student(std::ostream& os, const Graded_student& s, const Options& options,
                            bool to_terminal) {
    // Every student line has its pass or fail text. With --all it is written after the grade.
    const Policy& policy = options.policy;
    const char* result = passes(policy, s.grade) ? "pass" : "fail";
    // Stays null when the policy has no letters, so no letter column or word is written. Otherwise
    // letter_index picks the label of the band the grade falls in.
    const std::string* letter =
        policy.letters.empty() ? nullptr : &policy.letters[letter_index(policy, s.grade)].label;
    // On a terminal a name's control bytes could act on it; a file or a pipe
    // is data, and gets the name as it is.
    std::string escaped;
    // The escaped copy is made only for a terminal. Otherwise name below refers to s.name itself.
    if (to_terminal)
        escaped = printable(s.name);
    const std::string& name = to_terminal ? escaped : s.name;
    if (options.csv) {
        const char d = options.table.delimiter;
        os << csv_field(name, d) << d;
        // The grade text then has a comma for its point, so csv_field can quote it when the
        // delimiter is also a comma.
        if (options.table.decimal_comma)
            os << csv_field(grade_text(s.grade, true), d); // quoted when the comma is the delimiter
        else
            os << format_grade(s.grade);
        // The fields come in the order of the header that write_students writes: name, grade,
        // result, letter.
        if (options.report == Report::all)
            os << d << result;
        if (letter != nullptr)
            os << d << csv_field(*letter, d);
    } else {
        write_grade(os, name, s.grade);
        if (options.report == Report::all)
            os << ' ' << result;
        if (letter != nullptr)
            os << ' ' << *letter;
    }
    // The stream is returned so that the caller can test whether any of this line's writes failed.
    return os << '\n';
}

} // namespace

bool write_students(std::ostream& os, const std::vector<Graded_student>& students,
                    const Options& options, bool to_terminal) {
    // The header's columns must match write_student's fields, which depend on the same two tests:
    // --all, and letters in the policy.
    if (options.csv) {
        const char d = options.table.delimiter;
        os << "name" << d << "grade";
        if (options.report == Report::all)
            os << d << "result";
        if (!options.policy.letters.empty())
            os << d << "letter";
        os << '\n';
    }
    // Only the students the report's selection writes are listed, in name order. Writing stops at
    // the first student whose line fails.
    for (const Graded_student* s : sorted_by_name(students)) {
        if (written(options.report, options.policy, s->grade) &&
            !write_student(os, *s, options, to_terminal))
            return false;
    }
    // The flush makes a buffered write error show up in the result now, not later.
    return static_cast<bool>(os.flush());
}

bool write_class_summary(std::ostream& os, const std::vector<Graded_student>& students,
                         std::size_t not_counted, const Policy& policy, bool decimal_comma) {
    std::vector<double> grades;
    grades.reserve(students.size());
    for (const Graded_student& s : students)
        grades.push_back(s.grade);
    Summary summary = summarize(grades, policy);
    // These are set after summarize, which leaves them unset.
    summary.not_counted = not_counted;
    summary.decimal_comma = decimal_comma;
    return static_cast<bool>(write_summary(os, summary).flush());
}

bool write_column_listings(std::ostream& os, const std::vector<Input_columns>& inputs,
                           const Policy& policy) {
    for (std::size_t i = 0; i != inputs.size(); ++i) {
        const Column_listing& listing = inputs[i].listing;
        // The empty line goes between inputs, never before the first.
        if (i != 0)
            os << '\n';
        os << inputs[i].input << ": " << listing.platform << '\n';
        if (policy_shown(policy))
            os << policy_line(policy) << '\n';
        for (const Listed_column& c : listing.columns) {
            os << c.role << '\t' << c.header;
            // The third field is written only when the column has a maximum.
            if (!c.maximum.empty())
                os << '\t' << c.maximum;
            os << '\n';
        }
    }
    return static_cast<bool>(os.flush());
}
