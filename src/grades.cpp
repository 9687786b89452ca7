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

namespace {

const char usage[] = "usage: grades [--fails] [FILE...]\n"
                     "Grades the student records in each FILE, or in standard input when no FILE\n"
                     "is given or a FILE is -, and writes the passing students sorted by name,\n"
                     "one line each: name, one space, grade.\n"
                     "\n"
                     "A record is one line: a name, the midterm and final scores, then the\n"
                     "homework scores, separated by blanks. The grade is 0.2 * midterm\n"
                     "+ 0.4 * final + 0.4 * the median of the homework; below 60 fails.\n"
                     "\n"
                     "  --fails  write the failing students instead\n"
                     "  --help   show this help and exit\n"
                     "\n"
                     "Exit status: 0 when every line was read and graded, 1 when a problem was\n"
                     "reported (the other lines are still graded), 2 for a wrong option.\n";

void complain(const std::string& message) {
    // One write a message, so that messages never interleave.
    std::cerr << "grades: " + message + "\n" << std::flush;
}

// Reads the input called name ("-" for standard input) into students and
// reports its problems. Returns false when it reported any.
bool read_input(const std::string& name, std::vector<Graded_student>& students) {
    const std::string source = printable(name);
    std::vector<Roster_problem> problems;
    if (name == "-") {
        std::cin.clear(); // standard input may be named more than once
        problems = read_roster(std::cin, students);
    } else {
        errno = 0;
        std::ifstream in(name.c_str(), std::ios::binary);
        if (!in.is_open()) {
            complain(source + ": " + (errno != 0 ? std::strerror(errno) : "cannot open"));
            return false;
        }
        problems = read_roster(in, students);
    }
    for (const Roster_problem& p : problems) {
        if (p.line == 0)
            complain(source + ": " + p.message);
        else
            complain(source + ":" + std::to_string(p.line) + ": " + p.message);
    }
    return problems.empty();
}

// Grades every input and writes the students asked for; returns the exit status.
int run(const std::vector<std::string>& inputs, bool show_fails) {
    int status = 0;
    std::vector<Graded_student> students;
    for (const std::string& name : inputs) {
        if (!read_input(name, students))
            status = 1;
    }

    for (const Graded_student* s : sorted_by_name(students)) {
        if (failing_grade(s->grade) != show_fails)
            continue;
        if (!(write_grade(std::cout, s->name, s->grade) << '\n'))
            return report_write_error("grades");
    }
    if (!std::cout.flush())
        return report_write_error("grades");
    return status;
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
            complain("unknown option '" + printable(arg) + "'");
            std::cerr << usage;
            return 2;
        }
    }
    if (inputs.empty())
        inputs.push_back("-");

    try {
        return run(inputs, show_fails);
    } catch (const std::bad_alloc&) {
        // What was graded so far is no longer complete, so none of it is written.
        std::cerr << "grades: out of memory" << std::endl;
        return 1;
    }
}
