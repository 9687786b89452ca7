// Feeds arbitrary text, in reads of sizes the input chooses and graded under
// a policy it chooses, to the roster reader and checks it, line by line,
// against a reference parse written as plainly as possible: split on blanks,
// check each score against its grammar one character at a time, convert it
// with strtod. Any difference aborts (a finding).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bounds.h"
#include "chunked_source.h"
#include "collected.h"
#include "grade.h"
#include "median.h"
#include "policy.h"
#include "reference.h"
#include "roster.h"

namespace {

// What the reference makes of one line, before grading: nothing, a record, or
// a problem.
struct Expected {
    Line_kind kind = Line_kind::blank;
    Student_info record;
    std::string problem;
};

Expected reference_line(const std::string& line) {
    Expected e;
    std::vector<std::string> tokens;
    std::string token;
    for (char c : line + ' ') {
        if (!blank(c)) {
            token += c;
        } else if (!token.empty()) {
            tokens.push_back(token);
            token.clear();
        }
    }
    // A CR before the LF is part of the line end, not of the line.
    const bool crlf = !line.empty() && line.back() == '\r';
    if (line.size() - (crlf ? 1 : 0) > max_record_size) {
        e.kind = Line_kind::problem;
        e.problem = line_too_long();
        return e;
    }
    if (tokens.empty())
        return e;
    e.kind = Line_kind::problem;
    if (tokens.size() < 3) {
        e.problem = "expected midterm and final scores";
        return e;
    }
    std::vector<double> scores;
    for (std::size_t i = 1; i != tokens.size(); ++i) {
        double x;
        if (!reference_score(tokens[i], x)) {
            e.problem = "not a score: " + reference_message_text(tokens[i]);
            return e;
        }
        scores.push_back(x);
    }
    e.kind = Line_kind::record;
    e.record = Student_info{tokens[0], scores[0], scores[1], {scores.begin() + 2, scores.end()}};
    return e;
}

// The grading policy a byte chooses: weights from a table (the first is the
// default's), the homework's median or mean, and 0 to 3 scores dropped.
Policy policy_of(unsigned char byte) {
    static const char* const weights[] = {nullptr, "20,40,40", "30,30,40",   "1,0,0",
                                          "0,0,1", "1,1,1",    "0.5,2,7.25", "0,1e300,1"};
    Policy p;
    if (weights[byte % 8] != nullptr)
        require(parse_weights(weights[byte % 8], p));
    p.rule = byte / 8 % 2 != 0 ? Homework_rule::mean : Homework_rule::median;
    p.drop_lowest = byte / 16 % 4;
    return p;
}

// The grade under p, as plainly as it can be said: the default is grade();
// otherwise the lowest scores are dropped from the sorted list (the last one
// always kept), then the median or the mean of the rest (the sum divided, or,
// where the sum overflows, the scores divided and added, kept within the
// least and greatest) is weighted.
double reference_grade(const Policy& p, const Student_info& s) {
    if (!p.weights_given && p.rule == Homework_rule::median && p.drop_lowest == 0)
        return grade(s);
    std::vector<double> hw = s.homework;
    std::sort(hw.begin(), hw.end());
    std::size_t drop = p.drop_lowest;
    while (drop > 0 && hw.size() > 1) {
        hw.erase(hw.begin());
        --drop;
    }
    double h;
    if (p.rule == Homework_rule::median) {
        h = median(hw);
    } else {
        double sum = 0;
        for (double x : hw)
            sum += x;
        h = sum / static_cast<double>(hw.size());
        // hw is sorted: its least and greatest are its ends.
        if (std::isinf(h) && std::isfinite(hw.front()) && std::isfinite(hw.back())) {
            h = 0;
            for (double x : hw)
                h += x / static_cast<double>(hw.size());
            h = std::min(std::max(h, hw.front()), hw.back());
        }
    }
    return p.weights[0] * s.midterm + p.weights[1] * s.final + p.weights[2] * h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses the sizes of the reads, the second the grading
    // policy; the rest is the roster.
    if (size < 2)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const Policy policy = policy_of(data[1]);

    Chunked_source source(text, read_sizes(data[0]));
    Collected collected;
    read_text_as(Format::lines, source, collected, Read_options(), Table_options(), policy);
    const std::vector<Graded_student>& students = collected.students;
    const std::vector<Roster_problem>& problems = collected.problems;

    // Walk the lines as the reference splits them, matching each non-blank one
    // to the next student or the next problem.
    std::size_t next_student = 0, next_problem = 0;
    unsigned long line_number = 0;
    bool first = true; // no line that is not blank yet
    // A byte order mark at the start is skipped.
    std::size_t start = text.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    while (start < text.size()) {
        // A line ends at LF, or at a CR that no LF follows.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' &&
               !(text[end] == '\r' && (end + 1 == text.size() || text[end + 1] != '\n')))
            ++end;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;

        const Expected e = reference_line(line);
        if (e.kind == Line_kind::blank)
            continue;
        // A first line that is no record but splits on , ; or tab into three
        // cells or more is a table's header: named, and the input stops.
        if (first && e.kind == Line_kind::problem && e.problem != line_too_long() &&
            (std::count(line.begin(), line.end(), ',') >= 2 ||
             std::count(line.begin(), line.end(), ';') >= 2 ||
             std::count(line.begin(), line.end(), '\t') >= 2)) {
            require(next_problem < problems.size());
            require(problems[next_problem].line == line_number);
            require(problems[next_problem++].message == "this looks like a CSV table: give --csv");
            break;
        }
        first = false;
        if (e.problem != line_too_long()) {
            // The fields themselves, before grading.
            Student_info s;
            std::string problem;
            require(parse_line(line, s, problem) == e.kind);
            if (e.kind == Line_kind::record) {
                require(s.name == e.record.name);
                require(same_bits(s.midterm, e.record.midterm));
                require(same_bits(s.final, e.record.final));
                require(s.homework.size() == e.record.homework.size());
                for (std::size_t i = 0; i != s.homework.size(); ++i)
                    require(same_bits(s.homework[i], e.record.homework[i]));
            } else {
                require(problem == e.problem);
            }
        }
        // A record is graded unless it has no homework, which is its problem.
        if (e.kind == Line_kind::record && !e.record.homework.empty()) {
            require(next_student < students.size());
            const Graded_student& s = students[next_student++];
            require(s.name == e.record.name);
            require(same_bits(s.grade, reference_grade(policy, e.record)));
        } else {
            require(next_problem < problems.size());
            const Roster_problem& p = problems[next_problem++];
            require(p.line == line_number);
            require(p.message ==
                    (e.kind == Line_kind::record
                         ? reference_message_text(e.record.name) + ": student has done no homework"
                         : e.problem));
        }
    }
    // Nothing more than the lines gave: no record or problem out of nowhere.
    require(next_student == students.size());
    require(next_problem == problems.size());
    return 0;
}
