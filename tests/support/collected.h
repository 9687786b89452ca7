// A sink that collects what a roster reader hands on, for tests and fuzzers.
#ifndef GUARD_collected_h
#define GUARD_collected_h

// What a roster reader hands on, collected for tests and fuzzers: every
// student and every problem, in order; and one line read as a roster's.
#include <string>
#include <string_view>
#include <vector>

#include "format.h"
#include "kept_records.h"
#include "lines.h"
#include "name_order.h"
#include "record.h"
#include "roster.h"
#include "sink.h"
#include "table_reading.h"

// A problem as a reader reported it.
struct Roster_problem {
    unsigned long line; // from 1; 0 when the problem is the input's, not a line's
    std::string message;
};

struct Collected : Roster_sink {
    std::vector<Graded_student> students;
    std::vector<Roster_problem> problems;
    std::size_t cells_not_counted = 0; // homework cells of graded students
    std::size_t empty_not_counted = 0; // of those, the empty ones
    char delimiter = 0;                // a CSV input's, once found
    bool want_details = false;         // ask each student's details, into details
    std::vector<Student_details> details;
    Kept_records* kept = nullptr; // where each student's record is kept, if anywhere

    void student(const Graded_record& record) override {
        students.push_back(Graded_student{record.name(), record.grade()});
        if (want_details)
            details.push_back(record.details(Detail::reasons));
        if (kept != nullptr)
            record.keep(*kept);
    }
    void problem(unsigned long line, std::string_view message) override {
        problems.push_back(Roster_problem{line, std::string(message)});
    }
    void delimiter_found(char d) override {
        delimiter = d;
    }
    void not_counted(std::size_t cells, std::size_t empty) override {
        cells_not_counted += cells;
        empty_not_counted += empty;
    }
};

// Reads the text of source (decoded already) as the command reads an input
// of format lines or csv, into collected: CSV with read's delimiter (found
// in its first record when 0) and decimal-comma rule.
inline void read_text_as(Format format, Source& source, Collected& collected,
                         const Read_options& read = Read_options(),
                         const Table_options& table = Table_options(),
                         const Policy& policy = Policy()) {
    Opened_input input = open_text(format, source, read);
    if (format == Format::lines) {
        read_roster(*input.rows, collected, policy, "--csv");
        return;
    }
    collected.delimiter_found(input.delimiter);
    Table_options options = table;
    options.decimal_comma = input.decimal_comma;
    read_table(*input.rows, options, collected, policy);
}

// line_record for one line of text, its line end removed.
inline Line_kind parse_line(std::string_view line, Student_info& s, std::string& problem) {
    Row row;
    split_line(line, row);
    return line_record(row, s, problem);
}

#endif
