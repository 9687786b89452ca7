// The student record, its name order, and reading records from a stream.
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

// Reads one record from is: a name, the midterm and final scores, then the
// homework scores up to the next token that is no number. The stream is good
// afterwards exactly when the name and both scores were read.
std::istream& read(std::istream& is, Student_info& s);

// Replaces hw with the numbers that follow in the text and clears the failure
// that ended them, so the next record can be read. Does nothing on a stream
// that has already failed.
std::istream& read_hw(std::istream& in, std::vector<double>& hw);

#endif
