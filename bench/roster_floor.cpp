// The least a run of grades on a blank-separated roster must do, written
// plainly and without its checks and messages: read the file, split each
// line at blanks, read the scores by grades' own number rule, grade them,
// keep the passing, sort them by name (stably, byte by byte), and write
// "name grade" lines as grades does. What grades takes beyond this is what
// its checks, messages and generality cost. One core.
//
// It uses the means that cost nothing in plainness: the file mapped, the homework on the stack, the
// sort by each name's first eight bytes as one number (whole names compared only where those are
// equal), and the output made in one buffer.
//
//   roster_floor FILE > OUT
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "grade.h"
#include "print.h"
#include "score.h"

namespace {

struct Student {
    std::string_view name;
    double grade;
};

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Grades one line: false when it is not a student of scores, or fails.
bool graded(std::string_view line, Student& s) {
    std::size_t at = 0;
    double scores[2];
    double homework[64];
    std::size_t field = 0;
    while (at != line.size()) {
        while (at != line.size() && is_blank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at != line.size() && !is_blank(line[at]))
            ++at;
        if (start == at)
            break;
        const std::string_view token = line.substr(start, at - start);
        double x = 0;
        if (field == 0)
            s.name = token;
        else if ((field >= 3 && field - 3 == 64) || !parse_score(token, x))
            return false;
        else if (field < 3)
            scores[field - 1] = x;
        else
            homework[field - 3] = x;
        ++field;
    }
    if (field < 4)
        return false;
    // The median of a handful: sorted where they are.
    const std::size_t n = field - 3;
    std::sort(homework, homework + n);
    const double median =
        n % 2 != 0 ? homework[n / 2] : (homework[n / 2 - 1] + homework[n / 2]) / 2;
    s.grade = grade(scores[0], scores[1], median);
    return !failing_grade(s.grade);
}

std::uint64_t prefix(std::string_view name) {
    std::uint64_t p = 0;
    for (std::size_t i = 0; i != 8; ++i)
        p = p << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: roster_floor FILE\n", stderr);
        return 2;
    }
    // The file mapped, its pages mapped at once: the bytes are read once,
    // by the kernel into the page cache, and never copied.
    const int fd = open(argv[1], O_RDONLY);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    void* mapped =
        size == 0 ? nullptr : mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string_view all(static_cast<const char*>(mapped), size);

    std::vector<Student> students;
    students.reserve(all.size() / 16);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        Student s;
        if (graded(all.substr(start, end - start), s))
            students.push_back(s);
        start = end + 1;
    }

    // By name, equal names in the file's order (the index breaks ties).
    struct Key {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<Key> keys;
    keys.reserve(students.size());
    for (std::uint32_t i = 0; i != students.size(); ++i)
        keys.push_back(Key{prefix(students[i].name), i});
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int c = students[a.index].name.compare(students[b.index].name);
        return c < 0 || (c == 0 && a.index < b.index);
    });

    const std::size_t room = 1 << 16;
    const std::unique_ptr<char[]> out(new char[room]);
    char* p = out.get();
    for (const Key& k : keys) {
        const Student& s = students[k.index];
        if (static_cast<std::size_t>(out.get() + room - p) <
            s.name.size() + 2 + format_grade_size) {
            std::fwrite(out.get(), 1, static_cast<std::size_t>(p - out.get()), stdout);
            p = out.get();
        }
        if (s.name.size() + 2 + format_grade_size > room) {
            std::fwrite(s.name.data(), 1, s.name.size(), stdout);
        } else {
            std::memcpy(p, s.name.data(), s.name.size());
            p += s.name.size();
        }
        *p++ = ' ';
        p += format_grade(s.grade, p);
        *p++ = '\n';
    }
    std::fwrite(out.get(), 1, static_cast<std::size_t>(p - out.get()), stdout);
    return 0;
}
