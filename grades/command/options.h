// The command line of grades: what it asks for, read from the arguments, and
// the help that describes it.
#ifndef GUARD_options_h
#define GUARD_options_h

#include <string>
#include <vector>

#include "policy.h"
#include "table_options.h"

// Which students grades writes, and how.
enum class Report { passing, failing, all, summary };

// True when the report writes a student with this grade, passing or failing
// as policy says: which students are kept is decided here alone.
bool written(Report report, const Policy& policy, double grade);

// What the command line of grades asks for.
struct Options {
    bool help = false;
    bool version = false;
    bool csv = false; // read and write CSV
    Report report = Report::passing;
    Table_options table;
    Policy policy;
    std::string sheet;               // of a workbook; the first worksheet when empty
    std::string encoding;            // of text inputs; told by each input when empty
    std::vector<std::string> inputs; // "-" for standard input
};

// Reads the arguments that follow the program's name into options. Returns
// false with the usage error's text (without the program's name) when they
// are wrong. An option that takes a value has it as the next argument or
// after '=' (--name=PATTERN); "--" ends the options; "-" is an input.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error);

// The help, every option in it from the table parse_options reads.
std::string usage();

// "grades VERSION".
std::string version_line();

#endif
