// Reading one input: the file, its format, and the sink of its results.
#include "read_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "format.h"
#include "huge_pages.h"
#include "parts_reading.h"
#include "progress.h"
#include "roster.h"
#include "source.h"
#include "table_reading.h"
#include "text.h"

namespace {

// The results of one input: the students the output writes are kept; each
// problem is written at once, with the input's name and its line.
class Input_sink : public Roster_sink {
  public:
    Input_sink(const std::string& name, const Options& options, Results& results,
               Message_writer& messages)
        : name_(printable(name)), options_(options), results_(results), messages_(messages),
          input_(results.inputs.size()) {
        results.inputs.push_back(name_);
        results.kept.next_input(input_);
    }

    void expect(std::size_t records) override {
        if (!options_.table.show_columns)
            reserve_large(results_.students, results_.students.size() + records);
    }
    void student(const Graded_record& record) override {
        if (!refused_ && written(options_.output.selection, options_.policy, record.grade())) {
            results_.students.push_back(Graded_student{record.name(), record.grade()});
            if (options_.output.details != Detail::none)
                record.keep(results_.kept);
            if (options_.output.class_figures)
                results_.figures.add(record.details(Detail::reasons), record.grade());
        }
        // The clock is looked at once every so many records, not for each.
        if (progress_ != nullptr && ++records_ % 1024 == 0)
            progress_->tick();
    }
    void held_students(std::vector<Graded_student>& students) override;
    void not_counted(std::size_t cells, std::size_t empty) override {
        results_.not_counted += cells;
        empty_not_counted_ += empty;
    }
    // At the input's end: its homework cells left out for being empty, when
    // no --missing says what they are, told in a note (not a problem).
    void finish() {
        if (empty_not_counted_ != 0 && !options_.table.missing_given)
            say(0,
                std::to_string(empty_not_counted_) +
                    (options_.policy.categories.empty() ? " homework" : " score") +
                    " cells not counted (empty); --missing zero counts them as 0, "
                    "--missing skip says they stay out",
                "");
    }
    // An import file needs the identity columns of its platform's export: the
    // students of another table have none, and are not kept.
    void platform_read(Platform platform,
                       const std::vector<std::string>& identity_headers) override {
        const Platform wanted = options_.output.import_for;
        if (wanted == Platform::none)
            return;
        if (platform == wanted) {
            if (results_.identity_headers.empty())
                results_.identity_headers = identity_headers;
            return;
        }
        refused_ = true;
        write(0,
              std::string("not a ") + platform_name(wanted) +
                  " export: the import needs its identity columns",
              "");
    }
    void columns_listed(const Column_listing& listing) override {
        results_.columns.push_back(Input_columns{name_, listing});
    }
    void excuses_read(const std::vector<bool>& students, const std::vector<bool>& columns) override;
    void delimiter_found(char delimiter) override {
        if (results_.delimiter == 0)
            results_.delimiter = delimiter;
    }
    void decimal_comma_read() override {
        results_.decimal_comma = true;
    }
    // The line that shows how far the reading is, while it is read.
    void show_progress(Progress_line* progress) {
        progress_ = progress;
    }
    void problem(unsigned long line, std::string_view message) override {
        write(line, message, "");
    }
    void input_dropped(unsigned long line, std::string_view message) override {
        write(line, message, "; " + name_ + " not graded");
    }
    bool clean() const {
        return clean_;
    }

  private:
    // A problem, which makes the input not clean.
    void write(unsigned long line, std::string_view message, std::string_view end) {
        clean_ = false;
        say(line, message, end);
    }
    // "grades: NAME:LINE: MESSAGE" and the end, or "grades: NAME: MESSAGE" for line 0.
    void say(unsigned long line, std::string_view message, std::string_view end) {
        if (progress_ != nullptr)
            progress_->erase(); // a message starts a line of its own
        messages_.problem(name_, line, message, end);
        if (options_.output.keep_messages)
            results_.messages.push_back(
                Input_message{name_, line, std::string(message) + std::string(end)});
    }

    std::string name_;
    const Options& options_;
    Results& results_;
    Message_writer& messages_;
    bool clean_ = true;
    Progress_line* progress_ = nullptr;
    unsigned long records_ = 0;
    std::size_t empty_not_counted_ = 0;
    std::size_t input_;    // its index among the inputs
    bool refused_ = false; // its students are not kept
};

// Students held by a reading in parts, which keeps no details: the
// first lot becomes the results' students, when there are none yet,
// without a copy.
void Input_sink::held_students(std::vector<Graded_student>& students) {
    if (refused_ || !results_.students.empty() || options_.output.details != Detail::none ||
        options_.output.class_figures)
        return Roster_sink::held_students(students);
    const auto not_written = [this](const Graded_student& s) {
        return !written(options_.output.selection, options_.policy, s.grade);
    };
    students.erase(std::remove_if(students.begin(), students.end(), not_written), students.end());
    results_.students.swap(students);
    std::vector<Graded_student>().swap(students);
}

void Input_sink::excuses_read(const std::vector<bool>& students, const std::vector<bool>& columns) {
    auto merge = [](std::vector<bool>& into, const std::vector<bool>& found) {
        into.resize(std::max(into.size(), found.size()), false);
        for (std::size_t k = 0; k != found.size(); ++k)
            into[k] = into[k] || found[k];
    };
    merge(results_.excused_students, students);
    merge(results_.excused_columns, columns);
}

// An open file, closed however its reading ends (running out of memory too).
struct File_descriptor {
    explicit File_descriptor(int descriptor) : fd(descriptor) {}
    ~File_descriptor() {
        if (fd >= 0)
            close(fd);
    }
    File_descriptor(const File_descriptor&) = delete;
    File_descriptor& operator=(const File_descriptor&) = delete;
    const int fd;
};

// The size of the file fd reads, or 0 when it is not a file (a pipe).
std::uint64_t file_size(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

// Reads the input of its format's rows: a blank-separated roster, or a table.
void read_rows(Opened_input& input, const Options& options, Input_sink& sink) {
    sink.expect(input.records);
    if (input.format == Format::lines)
        return read_roster(*input.rows, sink, options.policy, options.table.names.csv);
    sink.delimiter_found(input.delimiter);
    Table_options table = options.table;
    table.decimal_comma = input.decimal_comma;
    read_table(*input.rows, table, sink, options.policy);
}

// Whether an input is read in two parts, one a core: a large text file, when
// nothing is asked of its students but their grades (their details would be
// made from rows of both parts at once), nor its columns. A pipe, and a file
// shown reading on a terminal, are read as a whole: a pipe's reader flushes
// the messages before each wait for input, and the terminal's line looks at
// how far the one reading is.
bool in_parts(Format format, std::uint64_t size, const Options& options, bool progress_shown) {
    const std::uint64_t large = std::uint64_t(4) << 20;
    return (format == Format::lines || format == Format::csv) && size >= large && !progress_shown &&
           options.read.encoding.empty() && options.output.details == Detail::none &&
           !options.output.class_figures && !options.output.keep_messages &&
           !options.table.show_columns && std::thread::hardware_concurrency() > 1;
}

// Reads the open input fd by its format: a workbook, whatever its name, is
// read as a table from the file itself.
void read_open_input(int fd, const std::string& name, const Options& options, Input_sink& sink,
                     Message_writer& messages) {
    const std::uint64_t size = file_size(fd);
    Progress_line* shown = nullptr; // once made, below
    // Messages go out before each wait for input, so that a reader of a pipe
    // sees them while the input is still coming.
    Fd_source source(fd, [&messages, &shown] {
        messages.flush();
        if (shown != nullptr)
            shown->tick();
    });
    Opened_input input;
    // A spreadsheet's reader counts its sheet's part as expanded; text, the bytes read.
    const bool on_terminal = isatty(STDERR_FILENO) != 0;
    Progress_line progress(
        on_terminal, printable(name),
        [&] {
            return input.format == Format::spreadsheet && input.rows
                       ? input.rows->progress()
                       : Row_reader::Progress{source.position(), size};
        },
        messages);
    shown = &progress;
    sink.show_progress(&progress);
    const Format format = detect_format(source, name, options.read);
    if ((format == Format::lines || format == Format::csv) && !options.read.sheet.empty()) {
        sink.problem(0, options.read.sheet_option + " applies only to workbooks");
    } else if (in_parts(format, size, options, on_terminal) &&
               read_in_parts(fd, size, format, options, sink)) {
        // read, both parts
    } else {
        // The archive is read from its end: a pipe, a terminal or a FIFO,
        // even given by a path, is not a file.
        input = open_input(format, source, name, name != "-" && size != 0, options.read);
        if (input.rows)
            read_rows(input, options, sink);
        else
            sink.problem(0, input.problem);
    }
    sink.show_progress(nullptr); // the line is erased as it goes
}

} // namespace

bool read_input(const std::string& name, const Options& options, Results& results,
                Message_writer& messages) {
    Input_sink sink(name, options, results, messages);
    const bool standard_input = name == "-";
    const File_descriptor file(standard_input ? -1 : open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (!standard_input && file.fd < 0) {
        sink.problem(0, std::strerror(errno));
        return false;
    }
    read_open_input(standard_input ? STDIN_FILENO : file.fd, name, options, sink, messages);
    sink.finish();
    return sink.clean();
}
