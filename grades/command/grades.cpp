// grades: grades the student records of real rosters. Its main: the options,
// every input read, then the output.
#include <iostream>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "course_use.h"
#include "messages.h"
#include "options.h"
#include "read_input.h"
#include "write_error.h"
#include "writer.h"

namespace {

// The output's options once the inputs are read: CSV's delimiter the first
// table input's (else the one given, else ','), figures with a decimal
// comma when one was read, and names escaped for a terminal.
Output_options written_as(const Options& options, const Results& results) {
    Output_options out = options.output;
    if (results.delimiter != 0)
        out.delimiter = results.delimiter;
    else if (out.delimiter == 0)
        out.delimiter = ',';
    out.decimal_comma = results.decimal_comma;
    out.terminal = isatty(STDOUT_FILENO) != 0;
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
    if (!options.table.show_columns &&
        !report_excuses(options.policy, results, messages, options.output.keep_messages))
        status = 1;
    messages.flush();
    const Output_options output = written_as(options, results);
    bool complete = true;
    const bool written = write_report(
        Output_context{std::cout, output, options.policy, results, messages}, complete);
    messages.flush();
    if (!written)
        return report_write_error("grades");
    return complete ? status : 1;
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
    std::vector<std::string> course_errors;
    int course_status = 0;
    if (!use_course(options, course_errors, course_status)) {
        for (const std::string& e : course_errors)
            std::cerr << "grades: " << e << '\n';
        std::cerr << std::flush;
        return course_status;
    }
    const std::string refused = unwritable(options);
    if (!refused.empty()) {
        std::cerr << "grades: " + refused + "\n" << std::flush;
        return 2;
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
