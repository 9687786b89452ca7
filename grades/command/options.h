// The command line of grades: what it asks for, read from the arguments, and
// the help that describes it.
#ifndef GUARD_options_h
#define GUARD_options_h

#include <string>
#include <vector>

#include "format.h"
#include "output_options.h"
#include "policy.h"
#include "table_options.h"

// What the command line of grades asks for: how the inputs are read, how
// their tables' rows become students, how those are graded, and what is
// written of them.
struct Options {
    bool help = false;
    bool version = false;
    Read_options read;
    Table_options table;
    Policy policy;
    Output_options output;
    std::vector<std::string> inputs; // "-" for standard input
    // The course file: --course's (none: "none"); else grades.toml in the
    // current folder, when there is one.
    bool course_given = false;
    std::string course;
    bool new_course = false; // a course file for the input is written instead
};

// Reads the arguments that follow the program's name into options. Returns
// false with the usage error's text (without the program's name) when they
// are wrong. An option that takes a value has it as the next argument or
// after '=' (--name=PATTERN); "--" ends the options; "-" is an input.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error);

// What the options ask for that cannot be written, when they do: an import
// file for a platform that takes no grade import ("Gradescope takes no grade
// import; ..."). Empty otherwise.
std::string unwritable(const Options& options);

// The help, every option in it from the table parse_options reads.
std::string usage();

// "grades VERSION".
std::string version_line();

#endif
