// grades: grades the student records of real rosters.
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "csv.h"
#include "grade.h"
#include "messages.h"
#include "options.h"
#include "print.h"
#include "roster.h"
#include "summary.h"
#include "text.h"
#include "workbook.h"
#include "write_error.h"

namespace {

const char usage[] =
    "usage: grades [--csv] [--fails | --all | --summary] [FILE...]\n"
    "       grades --name PATTERN... --midterm PATTERN --final PATTERN\n"
    "              --homework PATTERN... [--except PATTERN...] [OPTION...] [FILE...]\n"
    "Grades the student records in each FILE, or in standard input when no FILE\n"
    "is given or a FILE is -, and writes the passing students sorted by name,\n"
    "one line each: name, one space, grade. A FILE that is an Excel workbook\n"
    "(.xlsx) is read as a table, as CSV is.\n"
    "\n"
    "A record is one line: a name, the midterm and final scores, then the\n"
    "homework scores, separated by blanks. The grade is 0.2 * midterm\n"
    "+ 0.4 * final + 0.4 * the median of the homework; below 60 fails.\n"
    "\n"
    "  --csv             read CSV (name,midterm,final,homework...; a header row\n"
    "                    is skipped) and write CSV: name,grade\n"
    "  --delimiter C     the byte between CSV fields, in and out (default ,;\n"
    "                    'tab' names the tab); implies --csv\n"
    "  --fails           write the failing students instead\n"
    "  --all             write every student, with a third field: pass or fail\n"
    "  --summary         write how the class did instead: counts, mean, median,\n"
    "                    min, max and a histogram of the grades\n"
    "  --sheet NAME      the sheet of a workbook to read (the first worksheet\n"
    "                    when not given)\n"
    "  --help            show this help and exit\n"
    "\n"
    "Columns chosen by the header's names, as course platforms export them (each\n"
    "implies --csv; all four of --name, --midterm, --final, --homework are needed):\n"
    "  --name PATTERN      a column of the name; repeat it to join several\n"
    "                      (--name 'First Name' --name 'Last Name')\n"
    "  --midterm PATTERN   the midterm's column\n"
    "  --final PATTERN     the final's column\n"
    "  --homework PATTERN  every column it matches is homework; may be repeated\n"
    "  --except PATTERN    no option above takes a column it matches; may be repeated\n"
    "  --percent           scores in points become percentages of their column's\n"
    "                      maximum: a --max, the export's Points Possible row,\n"
    "                      its '- Max Points' column, or a number in the header\n"
    "                      (MaxPoints:10, [Total Pts: 10 ...], [10])\n"
    "  --max PATTERN=N     the columns PATTERN matches are out of N (with --percent)\n"
    "A PATTERN matches a whole header cell, letters in either case: * matches any\n"
    "run of characters, ? any one; every other character matches itself.\n"
    "\n"
    "--fails, --all and --summary exclude each other.\n"
    "\n"
    "Exit status: 0 when every record was read and graded, 1 when a problem was\n"
    "reported (the other records are still graded), 2 for a wrong option.\n";

// Reads the input called name ("-" for standard input) into students and
// reports its problems as they are found. Returns false when it reported any.
bool read_input(const std::string& name, const Options& options,
                std::vector<Graded_student>& students, Message_writer& messages) {
    const std::string source_name = printable(name);
    bool clean = true;
    const Problem_report report = [&](unsigned long line, std::string_view message) {
        clean = false;
        if (line == 0) {
            messages.write({"grades: ", source_name, ": ", message, "\n"});
            return;
        }
        char number[24];
        const char* end = std::to_chars(number, number + sizeof number, line).ptr;
        messages.write({"grades: ", source_name, ":", std::string_view(number, end - number), ": ",
                        message, "\n"});
    };

    int fd = 0;
    if (name != "-") {
        fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            report(0, std::strerror(errno));
            return false;
        }
    }
    // Messages go out before each wait for input, so that a reader of a pipe
    // sees them while the input is still coming.
    Fd_source source(fd, [&messages] { messages.flush(); });
    // Students who will not be written need not be kept.
    Student_filter keep;
    if (options.report == Report::passing)
        keep = [](double grade) { return !failing_grade(grade); };
    else if (options.report == Report::failing)
        keep = [](double grade) { return failing_grade(grade); };
    if (source.starts_with(zip_signature)) {
        // A workbook, whatever its name: read as a table, from the file itself.
        if (fd == 0) {
            report(0, "a workbook must be given as a file");
        } else {
            close(fd);
            fd = -1;
            std::unique_ptr<Row_reader> reader = open_workbook(name, options.sheet);
            read_table(*reader, options.table, students, report, keep);
        }
    } else if (options.csv) {
        read_csv_roster(source, options.table, students, report, keep);
    } else {
        read_roster(source, students, report, keep);
    }
    if (fd > 0)
        close(fd);
    return clean;
}

// Writes one student's line: name and grade, and with --all the result.
std::ostream& write_student(std::ostream& os, const Graded_student& s, bool fails,
                            const Options& options, bool to_terminal) {
    const char* result = fails ? "fail" : "pass";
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

// Grades every input and writes what options ask for; returns the exit status.
int run(const Options& options, Message_writer& messages) {
    int status = 0;
    std::vector<Graded_student> students;
    for (const std::string& name : options.inputs) {
        if (!read_input(name, options, students, messages))
            status = 1;
    }
    messages.flush();

    if (options.report == Report::summary) {
        std::vector<double> grades;
        grades.reserve(students.size());
        for (const Graded_student& s : students)
            grades.push_back(s.grade);
        if (!write_summary(std::cout, summarize(grades)).flush())
            return report_write_error("grades");
        return status;
    }

    if (options.csv) {
        const char d = options.table.delimiter;
        std::cout << "name" << d << "grade";
        if (options.report == Report::all)
            std::cout << d << "result";
        std::cout << '\n';
    }
    const bool to_terminal = isatty(STDOUT_FILENO) != 0;
    for (const Graded_student* s : sorted_by_name(students)) {
        const bool fails = failing_grade(s->grade);
        if ((options.report == Report::passing && fails) ||
            (options.report == Report::failing && !fails))
            continue;
        if (!write_student(std::cout, *s, fails, options, to_terminal))
            return report_write_error("grades");
    }
    if (!std::cout.flush())
        return report_write_error("grades");
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Unsynchronised, standard output writes through its own buffer.
    std::ios_base::sync_with_stdio(false);

    Options options;
    std::string error;
    if (!parse_options(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "grades: " + error + "\n" << usage << std::flush;
        return 2;
    }
    if (options.help) {
        std::cout << usage << std::flush;
        return std::cout ? 0 : report_write_error("grades");
    }

    Message_writer messages(STDERR_FILENO);
    try {
        return run(options, messages);
    } catch (const std::bad_alloc&) {
        // What was graded so far is no longer complete, so none of it is written.
        messages.flush();
        std::cerr << "grades: out of memory" << std::endl;
        return 1;
    }
}
