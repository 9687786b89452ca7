// Feeds arbitrary text to the record reader and checks what must hold for any
// input, aborting (a finding) when it does not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "Student_info.h"
#include "failing_buf.h"

namespace {

void require(bool property) {
    if (!property)
        std::abort();
}

bool same(const Student_info& x, const Student_info& y) {
    return x.name == y.name && x.midterm == y.midterm && x.final == y.final &&
           x.homework == y.homework;
}

// Reads records from in until read fails, checking each call. Returns the
// records read and leaves in as the last read left it.
std::vector<Student_info> read_all(std::istream& in, std::size_t text_size) {
    const std::vector<double> before = {-1, -2};
    std::vector<Student_info> records;
    for (;;) {
        Student_info s;
        s.homework = before;
        std::istream& returned = read(in, s);
        require(&returned == &in);
        if (!returned) {
            // A read that fails leaves the homework alone, unless the source broke
            // inside the list: then the stream is bad and the record void.
            require(in.bad() || s.homework == before);
            return records;
        }
        require(!in.eof());
        require(!s.name.empty());
        records.push_back(s);
        // Every good read takes at least its name from the text, so the loop ends.
        require(records.size() <= text_size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::istringstream plain(text);
    const std::vector<Student_info> records = read_all(plain, size);
    require(!plain.bad());

    // The same text from a source that fails where the text ends: the reader must
    // report the failure and never hand on the record that ran into it as good.
    Failing_buf buf(text);
    std::istream failing(&buf);
    const std::vector<Student_info> before_failure = read_all(failing, size);
    require(before_failure.size() <= records.size());
    require(before_failure.size() + 1 >= records.size());
    for (std::size_t i = 0; i != before_failure.size(); ++i)
        require(same(before_failure[i], records[i]));
    // Ending without a failure needs a record that broke off before the text ran out.
    require(failing.bad() || before_failure.size() == records.size());
    return 0;
}
