// The fixed workload: 10000 records sorted, the failing ones extracted, the rest printed.
#include <iostream>

#include "Student_info.h"
#include "fails_iters.h"
#include "print.h"
#include "sort.h"
#include "typedef.h"
#include "write_error.h"

int main() {
    structure vs;
    Student_info temp;

    temp.name = "Test";
    temp.midterm = 70;
    temp.final = 70;
    temp.homework.push_back(80);

    for (int i = 0; i <= 9999; ++i)
        vs.push_back(temp);

    sort(vs);
    structure fails = extract_fails(vs);

    for (structure::const_iterator it = vs.begin(); it != vs.end(); ++it) {
        // A line that cannot be written ends the run: every later one would fail too.
        if (!(write_grade(std::cout, *it) << std::endl))
            return report_write_error("ext_main");
    }
    return 0;
}
