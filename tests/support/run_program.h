// Running a program with an input and collecting what it writes.
#ifndef GUARD_run_program_h
#define GUARD_run_program_h

#include <string>

// What a finished shell command left behind.
struct Run_result {
    int status; // exit status, or -1 when the command did not exit normally
    std::string out;
    std::string err;
};

// Runs command with /bin/sh, input on its standard input, and collects its
// standard output and standard error. Redirections inside command apply
// before the collecting ones, so "prog >/dev/full" still writes to /dev/full.
Run_result run_program(const std::string& command, const std::string& input = "");

// An empty file of its own in /tmp, removed when it goes out of scope.
struct Temp_file {
    std::string path;
    Temp_file();
    ~Temp_file();
    Temp_file(const Temp_file&) = delete;
    Temp_file& operator=(const Temp_file&) = delete;
};

// The contents of the file at path.
std::string read_file(const std::string& path);

#endif
