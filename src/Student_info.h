#ifndef GUARD_Student_info_h
#define GUARD_Student_info_h

#include <iosfwd>
#include <string>
#include <vector>

// One student's record: a plain value type, copied member-wise.
struct Student_info {
    std::string name;
    double midterm, final;
    std::vector<double> homework;
};

// True when x's name orders before y's, byte by byte; the other fields play no part.
bool compare(const Student_info& x, const Student_info& y);

#endif
