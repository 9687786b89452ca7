// Running a program with an input and collecting what it writes.
#include "run_program.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

Temp_file::Temp_file() {
    // mkstemp replaces the X's with a unique suffix and creates the file; only the path is kept,
    // so the descriptor is closed at once.
    char name[] = "/tmp/run_program.XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0)
        throw std::runtime_error("cannot make a temporary file");
    close(fd);
    path = name;
}

Temp_file::~Temp_file() {
    std::remove(path.c_str());
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Run_result run_program(const std::string& command, const std::string& input) {
    Temp_file in, out, err;
    std::ofstream(in.path, std::ios::binary) << input;

    // The newline before the closing brace lets command end in a comment without the comment
    // swallowing the brace.
    std::string line = "{ " + command + "\n} <" + in.path + " >" + out.path + " 2>" + err.path;
    int raw = std::system(line.c_str());

    Run_result result;
    // Failure to start the shell and death by a signal both give -1.
    result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = read_file(out.path);
    result.err = read_file(err.path);
    return result;
}
