// The least a run of grades on a blank-separated roster must do, written
// plainly and without its checks and messages: read the file, split each
// line at blanks, read the scores by grades' own number rule, grade them,
// keep the passing, sort them by name (stably, byte by byte), and write
// "name grade" lines as grades does. What grades takes beyond this is what
// its checks, messages and generality cost. One core.
//
//   roster_floor FILE > OUT
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
bool graded(std::string_view line, std::vector<double>& homework, Student& s) {
    std::size_t at = 0;
    double scores[2];
    std::size_t field = 0;
    homework.clear();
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
        else if (!parse_score(token, x))
            return false;
        else if (field < 3)
            scores[field - 1] = x;
        else
            homework.push_back(x);
        ++field;
    }
    if (field < 4)
        return false;
    s.grade = grade(scores[0], scores[1], homework);
    return !failing_grade(s.grade);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: roster_floor FILE\n", stderr);
        return 2;
    }
    // The whole file in one read.
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fseek(file, 0, SEEK_END);
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::fseek(file, 0, SEEK_SET);
    text.resize(std::fread(&text[0], 1, text.size(), file));
    std::fclose(file);
    std::vector<Student> students;
    std::vector<double> homework;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        Student s;
        if (graded(std::string_view(text).substr(start, end - start), homework, s))
            students.push_back(s);
        start = end + 1;
    }
    // By name, equal names in the file's order: they are in it already, so
    // the position breaks ties and an unstable sort will do.
    std::vector<std::uint32_t> order(students.size());
    for (std::uint32_t i = 0; i != order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = students[a].name.compare(students[b].name);
        return c < 0 || (c == 0 && a < b);
    });
    std::string out(students.size() * (32 + format_grade_size), '\0');
    char* p = &out[0];
    for (std::uint32_t i : order) {
        const Student& s = students[i];
        if (static_cast<std::size_t>(&out[0] + out.size() - p) <
            s.name.size() + 2 + format_grade_size) {
            std::fwrite(out.data(), 1, static_cast<std::size_t>(p - out.data()), stdout);
            p = &out[0];
            if (out.size() < s.name.size() + 2 + format_grade_size)
                out.resize(s.name.size() + 2 + format_grade_size), p = &out[0];
        }
        std::memcpy(p, s.name.data(), s.name.size());
        p += s.name.size();
        *p++ = ' ';
        p += format_grade(s.grade, p);
        *p++ = '\n';
    }
    std::fwrite(out.data(), 1, static_cast<std::size_t>(p - out.data()), stdout);
    return 0;
}
