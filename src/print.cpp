// A grade as text, and a record's line.
#include "print.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

#include "grade.h"

namespace {

// Room for the longest %.6g text, "-1.23457e-308", and then some.
const std::size_t grade_text_size = 32;

// Names up to this long go out with their grade in one write.
const std::size_t short_name_size = 63;

// Writes x into [first, first + grade_text_size) as %.6g does and returns the
// end of the text. Whole numbers of up to six digits, the usual grades, are
// written as integers, which is what %.6g gives for them (and -0 is 0); std::to_chars with
// a precision is exact for every other value but costs some twenty times as much.
char* grade_text(double x, char* first) {
    const double limit = 1e6;
    if (x > -limit && x < limit && x == static_cast<long>(x))
        return std::to_chars(first, first + grade_text_size, static_cast<long>(x)).ptr;
    return std::to_chars(first, first + grade_text_size, x, std::chars_format::general, 6).ptr;
}

} // namespace

std::string format_grade(double x) {
    char buf[grade_text_size];
    return std::string(buf, grade_text(x, buf));
}

std::size_t format_grade(double x, char* text) {
    static_assert(format_grade_size >= grade_text_size, "room for every grade's text");
    return static_cast<std::size_t>(grade_text(x, text) - text);
}

std::ostream& write_grade(std::ostream& os, const Student_info& s) {
    return write_grade(os, s.name, grade(s));
}

std::ostream& write_grade(std::ostream& os, const std::string& name, double grade) {
    // The usual line goes out in one write: each write to a stream costs a
    // sentry and a call into its buffer, more than the line's own bytes do.
    char line[short_name_size + 1 + grade_text_size];
    const std::size_t name_size = name.size();
    if (name_size <= short_name_size) {
        std::memcpy(line, name.data(), name_size);
        line[name_size] = ' ';
        char* end = grade_text(grade, line + name_size + 1);
        return os.write(line, end - line);
    }
    char* end = grade_text(grade, line);
    os.write(name.data(), name_size).put(' ');
    return os.write(line, end - line);
}
