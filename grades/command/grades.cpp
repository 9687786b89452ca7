// grades: grades the student records of real rosters. Its main: the options,
// every input read, then the report.
#include <iostream>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "messages.h"
#include "options.h"
#include "read_input.h"
#include "report.h"
#include "write_error.h"

namespace {

// The options of the output: the first table input's delimiter, and a
// decimal comma when one was read.
Options written_as(const Options& options, const Results& results) {
    Options out = options;
    if (results.delimiter != 0)
        out.table.delimiter = results.delimiter;
    out.table.decimal_comma = results.decimal_comma;
    return out;
}

// Grades every input and writes what options ask for; returns the exit status.
int run(const Options& options, Message_writer& messages) {
    int status = 0;
    Results results;
    for (const std::string& name : options.inputs) {
        if (!read_input(name, options, results, messages))
            status = 1;
    }
    messages.flush();
    bool written;
    if (options.table.show_columns)
        written = write_column_listings(std::cout, results.columns, options.policy);
    else if (options.report == Report::summary)
        written =
            write_class_summary(std::cout, results.students, results.not_counted, options.policy,
                                written_as(options, results).table.decimal_comma);
    else
        written = write_students(std::cout, results.students, written_as(options, results),
                                 isatty(STDOUT_FILENO) != 0);
    return written ? status : report_write_error("grades");
}

} // namespace

int main(int argc, char** argv) {
    // Unsynchronised, standard output writes through its own buffer.
    std::ios_base::sync_with_stdio(false);

    Options options;
    std::string error;
    if (!parse_options(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        // One line that says what is wrong, and where to look: the help
        // would scroll it away.
        std::cerr << "grades: " + error + "\nTry 'grades --help' for more information.\n"
                  << std::flush;
        return 2;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? usage() : version_line() + "\n") << std::flush;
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
