// Tests of a grade's text and a record's line.
#include "print.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

// format_grade must give the same text as operator<< on a stream left at its defaults, six
// significant digits, so 59.99999999999999 reads "60" and 1234567 reads "1.23457e+06"; infinities
// and NaN are compared the same way.
TEST(FormatGradeTest, MatchesTheStreamDefaultFormat) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {74,
                             2.5,
                             60,
                             0,
                             -0.0,
                             59.99999999999999,
                             59.999994,
                             100.5,
                             123456,
                             1234567,
                             0.0001,
                             0.00001234,
                             1e300,
                             -1e-300,
                             4.6000000000000005,
                             74.123456789,
                             inf,
                             -inf,
                             std::numeric_limits<double>::quiet_NaN()};
    for (double x : values) {
        std::ostringstream stream;
        stream << x;
        // -0.0 == 0 holds, so negative zero, which the stream writes as "-0", is expected as plain
        // "0".
        EXPECT_EQ(format_grade(x), x == 0 ? "0" : stream.str()); // -0 is a 0 too
    }
}

TEST(WriteGradeTest, WritesNameSpaceAndGrade) {
    // Short names go out in one write, long ones in pieces: both read the same.
    for (const std::string& name :
         {std::string("Ann"), std::string(63, 'x'), std::string(64, 'y'), std::string(200, 'z')}) {
        // The grade is 0.2 * 70 + 0.4 * 80 + 0.4 * median(90, 85) = 14 + 32 + 35 = 81.
        const Student_info s{name, 70, 80, {90, 85}};
        std::ostringstream out;
        write_grade(out, s);
        EXPECT_EQ(out.str(), name + " 81");
    }
}

} // namespace
