// Reading a blank-separated roster: a record a line.
#include "roster.h"

#include <algorithm>

#include "grading.h"
#include "record.h"

// Counts each delimiter on its own and never sums them, so "a,b;c" is not a table but
// "name,midterm,final" is.
bool looks_like_a_table(std::string_view line) {
    for (char delimiter : {',', ';', '\t'}) {
        if (std::count(line.begin(), line.end(), delimiter) >= 2)
            return true;
    }
    return false;
}

void read_roster(Row_reader& reader, Roster_sink& sink, const Policy& policy,
                 const std::string& csv_option) {
    // A fresh part starts at_start and not stopped, so the whole input is read as one part.
    Roster_part whole;
    read_roster(reader, sink, policy, csv_option, whole);
}

void read_roster(Row_reader& reader, Roster_sink& sink, const Policy& policy,
                 const std::string& csv_option, Roster_part& part) {
    const Grader grader(policy, sink);
    const Columns columns = Columns::positional();
    const Record_rules rules;
    Row row;
    Student_info s;
    std::string problem;
    // A reference, so the caller's part keeps, from one call to the next, whether a non-blank line
    // has been seen.
    bool& first = part.at_start; // no line that is not blank read yet
    while (reader.next(row)) {
        if (!row.problem.empty()) {
            sink.problem(row.line, row.problem);
            // A line the reader could not make still ends the start, so a later table-like line is
            // graded instead.
            first = false;
            continue;
        }
        const Line_kind kind = line_record(row, s, problem);
        // A table's header read as a roster would be one problem a line.
        if (first && kind == Line_kind::problem && looks_like_a_table(reader.record_text())) {
            sink.problem(row.line, "this looks like a CSV table: give " + csv_option);
            part.stopped = true;
            return;
        }
        // Stays true only through blank lines: blank, blank, record turns it false at the record.
        first = first && kind == Line_kind::blank;
        grader.hand_on(kind, s, Record_source{row, columns, rules, false}, row.line, problem);
    }
    // Not reached after the table check, whose early return leaves the reader's error unreported.
    if (!reader.error().empty())
        sink.problem(0, reader.error());
}
