// A large text file read in two parts, one a core.
#include "parts_reading.h"

#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "encoding.h"
#include "huge_pages.h"
#include "output_options.h"
#include "parts.h"
#include "roster.h"
#include "source.h"
#include "table_reading.h"

namespace {

// The results of one part, held to be handed on later: the students the
// output writes, and the rest in the order it came.
class Part_sink : public Roster_sink {
  public:
    explicit Part_sink(const Options& options) : options_(options) {}

    void expect(std::size_t records) override {
        reserve_large(students_, records);
    }
    void student(const Graded_record& record) override {
        if (written(options_.output.selection, options_.policy, record.grade()))
            students_.push_back(Graded_student{record.name(), record.grade()});
    }
    void not_counted(std::size_t cells, std::size_t empty) override {
        cells_ += cells;
        empty_ += empty;
    }
    void platform_read(Platform platform, const std::vector<std::string>& headers) override {
        events_.push_back(Event{Event::platform_known, 0, {}, platform, headers});
    }
    void excuses_read(const std::vector<bool>& students,
                      const std::vector<bool>& columns) override {
        excuses_.emplace_back(students, columns);
    }
    void decimal_comma_read() override {
        decimal_comma_ = true;
    }
    void problem(unsigned long line, std::string_view message) override {
        events_.push_back(Event{Event::problem, line, std::string(message), {}, {}});
    }
    void input_dropped(unsigned long line, std::string_view message) override {
        events_.push_back(Event{Event::dropped, line, std::string(message), {}, {}});
    }
    void rest_begins() override {
        students_.clear(); // the room made for the part's students stays
        forget_notes();
    }
    std::size_t students() const {
        return students_.size();
    }

    // Hands the results to sink, their lines after the first moved by
    // first_line - 1 (0, the input's own, stays), and lets them go.
    void hand_on(Roster_sink& sink, unsigned long first_line) {
        for (const Event& e : events_) {
            const unsigned long line = e.line == 0 ? 0 : e.line + first_line - 1;
            if (e.kind == Event::platform_known)
                sink.platform_read(e.platform, e.headers);
            else if (e.kind == Event::problem)
                sink.problem(line, e.message);
            else
                sink.input_dropped(line, e.message);
        }
        for (const auto& excuses : excuses_)
            sink.excuses_read(excuses.first, excuses.second);
        if (decimal_comma_)
            sink.decimal_comma_read();
        if (cells_ != 0)
            sink.not_counted(cells_, empty_);
        sink.held_students(students_); // and lets them go
        forget_notes();
    }

  private:
    struct Event {
        enum Kind { problem, dropped, platform_known } kind;
        unsigned long line;
        std::string message;
        Platform platform;
        std::vector<std::string> headers; // of its identity columns
    };
    // Lets go of all but the students.
    void forget_notes() {
        events_.clear();
        excuses_.clear();
        decimal_comma_ = false;
        cells_ = empty_ = 0;
    }

    const Options& options_;
    std::vector<Graded_student> students_;
    std::vector<Event> events_;
    std::vector<std::pair<std::vector<bool>, std::vector<bool>>> excuses_;
    bool decimal_comma_ = false;
    std::size_t cells_ = 0, empty_ = 0;
};

// How a part's reading ended: sound when the part was read as it would be
// read within the whole; final when the whole input ends with it (it stopped
// or failed), so that no later part is read.
struct Part_end {
    bool sound = false;
    bool final = false;
};

// Reads the first part, opened as input from text, into sink.
Part_end read_first(const Opened_input& input, const Decoding_source& text, const Options& options,
                    Part_sink& sink) {
    bool stopped = false, started = false;
    if (input.format == Format::lines) {
        Roster_part part;
        read_roster(*input.rows, sink, options.policy, options.table.names.csv, part);
        stopped = part.stopped;
        started = !part.at_start;
    } else {
        Table_options table = options.table;
        table.decimal_comma = input.decimal_comma;
        const Table_part part = read_first_part(*input.rows, table, sink, options.policy);
        stopped = part.stopped;
        started = part.students_reached;
    }
    const bool final = stopped || !input.rows->error().empty();
    return Part_end{final || (started && !text.converted()), final};
}

// Reads the second part, [begin, end), into sink: a table's start is read
// again from the top for its header. Whether a CSV part may start inside
// quotes is the caller's to tell.
bool read_second(int fd, std::uint64_t begin, std::uint64_t end, const Opened_input& first,
                 const Options& options, Part_sink& sink) {
    Read_options read = options.read;
    read.delimiter = first.delimiter;
    read.decimal_comma = first.decimal_comma;
    Range_source raw(fd, begin, end);
    Decoding_source text(raw, "", false);
    Opened_input input = open_text(first.format, text, read, false);
    sink.expect(estimated_lines(fd, begin, end));
    if (first.format == Format::lines) {
        Roster_part part;
        part.at_start = false;
        read_roster(*input.rows, sink, options.policy, options.table.names.csv, part);
        return true;
    }
    Range_source start_raw(fd, 0, begin);
    Decoding_source start_text(start_raw);
    Opened_input start = open_text(Format::csv, start_text, read, false);
    Table_options table = options.table;
    table.decimal_comma = first.decimal_comma;
    return read_later_part(*start.rows, *input.rows, table, sink, options.policy).students_reached;
}

} // namespace

bool read_in_parts(int fd, std::uint64_t size, Format format, const Options& options,
                   Roster_sink& sink) {
    const std::uint64_t middle = second_part_start(fd, size);
    if (middle == 0)
        return false;
    Range_source first_raw(fd, 0, middle);
    Decoding_source first_text(first_raw);
    if (first_text.converted())
        return false; // UTF-16, from the start
    // The parts' records are not counted, which would read the file once
    // more: room is made for about as many as a first block tells. The
    // first part's students may become the input's, the second's then added
    // to them: its room is made for the whole file's.
    const Opened_input first = open_text(format, first_text, options.read, false);
    Part_sink first_sink(options), second_sink(options);
    first_sink.expect(estimated_lines(fd, 0, size));
    bool second_sound = false;
    std::exception_ptr failure;
    std::thread second;
    try {
        second = std::thread([&] {
            try {
                second_sound = read_second(fd, middle, size, first, options, second_sink);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return false; // no thread to be had: one core it is
    }
    Part_end end;
    bool quoted = false;
    try {
        end = read_first(first, first_text, options, first_sink);
        // Whether the second part may start inside quotes is looked at while
        // it is still being read, the first part done.
        quoted = !end.final && format == Format::csv && quote_before(fd, middle);
    } catch (...) {
        second.join();
        throw;
    }
    second.join();
    if (failure)
        std::rethrow_exception(failure);
    if (!end.sound || (!end.final && (!second_sound || quoted)))
        return false;

    sink.expect(first_sink.students() + (end.final ? 0 : second_sink.students()));
    if (format == Format::csv)
        sink.delimiter_found(first.delimiter);
    first_sink.hand_on(sink, 1);
    if (!end.final)
        second_sink.hand_on(sink, first_text.line_ends() + 1);
    return true;
}
