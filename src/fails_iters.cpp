// Extracting the failing records from a collection, in one pass.
#include "fails_iters.h"

#include "grade.h"
#include "typedef.h"

structure extract_fails(structure& students) {
    structure fail;
    structure::iterator iter = students.begin();

    // end() is read afresh on every pass: erasing changes it.
    while (iter != students.end()) {
        if (fgrade(*iter)) {
            fail.push_back(*iter);
            iter = students.erase(iter);
        } else
            ++iter;
    }
    return fail;
}
