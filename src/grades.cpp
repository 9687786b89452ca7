// grades: grades the student records of real rosters.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Student_info.h"
#include "fails_iters.h"
#include "grade.h"
#include "print.h"
#include "sort.h"
#include "typedef.h"

namespace {

const char usage[] = "usage: grades [--fails] [FILE...]\n"
                     "Grades the student records in each FILE, or in standard input when no FILE\n"
                     "is given or a FILE is -, and writes the passing students sorted by name,\n"
                     "one line each: name, one space, grade.\n"
                     "\n"
                     "A record is a name, the midterm and final scores, then the homework scores,\n"
                     "separated by white space. The grade is 0.2 * midterm + 0.4 * final\n"
                     "+ 0.4 * the median of the homework; below 60 fails.\n"
                     "\n"
                     "  --fails  write the failing students instead\n"
                     "  --help   show this help and exit\n"
                     "\n"
                     "Exit status: 0 when every record was read and graded, 1 when a problem was\n"
                     "reported (the other records are still written), 2 for a wrong option.\n";

void complain(const std::string& message) {
    std::cerr << "grades: " << message << std::endl;
}

// Reads the records of in, called source in messages, and appends those that
// can be graded to students. Returns false when it reported a problem.
bool read_records(std::istream& in, const std::string& source, structure& students) {
    bool ok = true;
    for (unsigned long n = 1;; ++n) {
        Student_info s;
        if (read(in, s)) {
            // An ungradable record is reported now, so that the extraction never meets it.
            try {
                grade(s);
            } catch (const std::domain_error& e) {
                complain(s.name + ": " + e.what());
                ok = false;
                continue;
            }
            students.push_back(s);
        } else if (in.bad()) {
            complain(source + ": read error");
            return false;
        } else if (!s.name.empty()) {
            // A name was read but the scores after it were not: the rest of this
            // input can no longer be split into records reliably.
            complain(source + ": record " + std::to_string(n) +
                     ": expected midterm and final scores");
            return false;
        } else {
            return ok; // the end of the input
        }
    }
}

bool read_input(const std::string& name, structure& students) {
    if (name == "-") {
        std::cin.clear(); // standard input may be named more than once
        return read_records(std::cin, name, students);
    }
    errno = 0;
    std::ifstream in(name.c_str());
    if (!in.is_open()) {
        complain(name + ": " + (errno != 0 ? std::strerror(errno) : "cannot open"));
        return false;
    }
    return read_records(in, name, students);
}

} // namespace

int main(int argc, char** argv) {
    // Unsynchronised, the standard streams read and write their descriptors
    // through their own buffers, which also report a failed read as an error
    // where the C stdio layer would only show the end of the input.
    std::ios_base::sync_with_stdio(false);

    bool show_fails = false;
    std::vector<std::string> inputs;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options_done || arg == "-" || arg.empty() || arg[0] != '-')
            inputs.push_back(arg);
        else if (arg == "--")
            options_done = true;
        else if (arg == "--fails")
            show_fails = true;
        else if (arg == "--help") {
            std::cout << usage << std::flush;
            return std::cout ? 0 : report_write_error("grades");
        } else {
            complain("unknown option '" + arg + "'");
            std::cerr << usage;
            return 2;
        }
    }
    if (inputs.empty())
        inputs.push_back("-");

    int status = 0;
    structure students;
    for (const std::string& name : inputs) {
        if (!read_input(name, students))
            status = 1;
    }

    sort(students);
    structure fails = extract_fails(students);

    const structure& shown = show_fails ? fails : students;
    for (structure::const_iterator it = shown.begin(); it != shown.end(); ++it) {
        if (!(write_grade(std::cout, *it) << '\n'))
            return report_write_error("grades");
    }
    if (!std::cout.flush())
        return report_write_error("grades");
    return status;
}
