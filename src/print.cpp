#include "print.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>

#include "grade.h"

namespace {

// Room for the longest %.6g text, "-1.23457e-308", and then some.
const int grade_text_size = 32;

// Formats x into buf and returns the end of the text. std::to_chars does what
// the stream's num_put does for the default format, without the locale
// machinery behind it that would dominate the cost of a line.
char* grade_text(double x, char (&buf)[grade_text_size]) {
    return std::to_chars(buf, buf + grade_text_size, x, std::chars_format::general, 6).ptr;
}

} // namespace

std::string format_grade(double x) {
    char buf[grade_text_size];
    return std::string(buf, grade_text(x, buf));
}

std::ostream& write_grade(std::ostream& os, const Student_info& s) {
    char buf[grade_text_size];
    char* end = grade_text(grade(s), buf);
    os << s.name << ' ';
    return os.write(buf, end - buf);
}

int report_write_error(const char* program) {
    int err = errno;
    std::cerr << program << ": write error";
    if (err != 0)
        std::cerr << ": " << std::strerror(err);
    std::cerr << std::endl;
    return 1;
}
