// grades: grades the student records of real rosters.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "grade.h"
#include "print.h"
#include "roster.h"
#include "summary.h"
#include "write_error.h"

namespace {

const char usage[] = "usage: grades [--csv] [--fails | --all | --summary] [FILE...]\n"
                     "Grades the student records in each FILE, or in standard input when no FILE\n"
                     "is given or a FILE is -, and writes the passing students sorted by name,\n"
                     "one line each: name, one space, grade.\n"
                     "\n"
                     "A record is one line: a name, the midterm and final scores, then the\n"
                     "homework scores, separated by blanks. The grade is 0.2 * midterm\n"
                     "+ 0.4 * final + 0.4 * the median of the homework; below 60 fails.\n"
                     "\n"
                     "  --csv      read CSV (name,midterm,final,homework...; a header row is\n"
                     "             skipped) and write CSV: name,grade\n"
                     "  --fails    write the failing students instead\n"
                     "  --all      write every student, with a third field: pass or fail\n"
                     "  --summary  write how the class did instead: counts, mean, median,\n"
                     "             min, max and a histogram of the grades\n"
                     "  --help     show this help and exit\n"
                     "\n"
                     "--fails, --all and --summary exclude each other.\n"
                     "\n"
                     "Exit status: 0 when every record was read and graded, 1 when a problem was\n"
                     "reported (the other records are still graded), 2 for a wrong option.\n";

// Which students are written, and how.
enum class Report { passing, failing, all, summary };

struct Options {
    bool csv = false;
    Report report = Report::passing;
    std::vector<std::string> inputs;
};

void complain(const std::string& message) {
    // One write a message, so that messages never interleave.
    std::cerr << "grades: " + message + "\n" << std::flush;
}

// Reads the input called name ("-" for standard input) into students and
// reports its problems. Returns false when it reported any.
bool read_input(const std::string& name, bool csv, std::vector<Graded_student>& students) {
    const std::string source = printable(name);
    std::vector<Roster_problem> problems;
    if (name == "-") {
        std::cin.clear(); // standard input may be named more than once
        problems = csv ? read_csv_roster(std::cin, students) : read_roster(std::cin, students);
    } else {
        errno = 0;
        std::ifstream in(name.c_str(), std::ios::binary);
        if (!in.is_open()) {
            complain(source + ": " + (errno != 0 ? std::strerror(errno) : "cannot open"));
            return false;
        }
        problems = csv ? read_csv_roster(in, students) : read_roster(in, students);
    }
    for (const Roster_problem& p : problems) {
        if (p.line == 0)
            complain(source + ": " + p.message);
        else
            complain(source + ":" + std::to_string(p.line) + ": " + p.message);
    }
    return problems.empty();
}

// Writes one student's line: name and grade, and with --all the result.
std::ostream& write_student(std::ostream& os, const Graded_student& s, bool fails,
                            const Options& options) {
    const char* result = fails ? "fail" : "pass";
    if (options.csv) {
        os << csv_field(s.name) << ',' << format_grade(s.grade);
        if (options.report == Report::all)
            os << ',' << result;
    } else {
        write_grade(os, s.name, s.grade);
        if (options.report == Report::all)
            os << ' ' << result;
    }
    return os << '\n';
}

// Grades every input and writes what options ask for; returns the exit status.
int run(const Options& options) {
    int status = 0;
    std::vector<Graded_student> students;
    for (const std::string& name : options.inputs) {
        if (!read_input(name, options.csv, students))
            status = 1;
    }

    if (options.report == Report::summary) {
        std::vector<double> grades;
        grades.reserve(students.size());
        for (const Graded_student& s : students)
            grades.push_back(s.grade);
        if (!write_summary(std::cout, summarize(grades)).flush())
            return report_write_error("grades");
        return status;
    }

    if (options.csv)
        std::cout << (options.report == Report::all ? "name,grade,result\n" : "name,grade\n");
    for (const Graded_student* s : sorted_by_name(students)) {
        const bool fails = failing_grade(s->grade);
        if ((options.report == Report::passing && fails) ||
            (options.report == Report::failing && !fails))
            continue;
        if (!write_student(std::cout, *s, fails, options))
            return report_write_error("grades");
    }
    if (!std::cout.flush())
        return report_write_error("grades");
    return status;
}

int usage_error(const std::string& message) {
    complain(message);
    std::cerr << usage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Unsynchronised, the standard streams read and write their descriptors
    // through their own buffers, which also report a failed read as an error
    // where the C stdio layer would only show the end of the input.
    std::ios_base::sync_with_stdio(false);

    Options options;
    const char* report_option = nullptr; // the one of --fails, --all, --summary given
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        Report report;
        if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
            options.inputs.push_back(arg);
            continue;
        } else if (arg == "--") {
            options_done = true;
            continue;
        } else if (arg == "--csv") {
            options.csv = true;
            continue;
        } else if (arg == "--help") {
            std::cout << usage << std::flush;
            return std::cout ? 0 : report_write_error("grades");
        } else if (arg == "--fails") {
            report = Report::failing;
        } else if (arg == "--all") {
            report = Report::all;
        } else if (arg == "--summary") {
            report = Report::summary;
        } else {
            return usage_error("unknown option '" + printable(arg) + "'");
        }
        if (report_option != nullptr && report != options.report)
            return usage_error(std::string(report_option) + " and " + arg + " exclude each other");
        report_option = argv[i];
        options.report = report;
    }
    if (options.inputs.empty())
        options.inputs.push_back("-");

    try {
        return run(options);
    } catch (const std::bad_alloc&) {
        // What was graded so far is no longer complete, so none of it is written.
        std::cerr << "grades: out of memory" << std::endl;
        return 1;
    }
}
