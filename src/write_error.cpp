// How the programs report output they could not write.
#include "write_error.h"

#include <cerrno>
#include <cstring>
#include <iostream>

int report_write_error(const char* program) {
    int err = errno;
    std::cerr << program << ": write error";
    if (err != 0)
        std::cerr << ": " << std::strerror(err);
    std::cerr << std::endl;
    return 1;
}
