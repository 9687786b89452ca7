// The student record: its name order, and reading records from a stream.
#include "Student_info.h"

#include <istream>

bool compare(const Student_info& x, const Student_info& y) {
    return x.name < y.name;
}

std::istream& read(std::istream& is, Student_info& s) {
    is >> s.name >> s.midterm >> s.final;
    read_hw(is, s.homework);
    return is;
}

std::istream& read_hw(std::istream& in, std::vector<double>& hw) {
    if (in) {
        hw.clear();

        double x;
        while (in >> x)
            hw.push_back(x);

        // The list ends at a token that is no number or at the end of the input;
        // either way the stream is made good for the next record. A stream gone
        // bad stays bad: that is a failure of the source, not the end of a list.
        in.clear(in.rdstate() & std::ios_base::badbit);
    }
    return in;
}
