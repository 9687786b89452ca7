// The file a course platform's gradebook import takes: the identity columns
// of its own export and each student's grade, in the list's order. A student
// the platform could not match (no identity, or the same as another's) is
// left out and named.
#include <map>
#include <ostream>

#include "csv.h"
#include "print.h"
#include "writer.h"

namespace {

// Text as one field where every field is quoted: "a ""b""".
std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (char ch : text)
        q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

// Identity cell k of a student's; empty when it has none.
std::string identity(const Student_details& d, int k) {
    const std::size_t i = static_cast<std::size_t>(k);
    return i < d.identity.size() ? d.identity[i] : std::string();
}

// The header of identity column k as the export writes it; empty when the
// export has none.
std::string export_header(const Results& results, int k) {
    const std::size_t i = static_cast<std::size_t>(k);
    return i < results.identity_headers.size() ? results.identity_headers[i] : std::string();
}

// The identity column the platform would match a student by: the first of
// its columns that is not empty; -1 when none.
int key_column(const Platform_import& import, const Student_details& d) {
    for (int k : import.match) {
        if (!identity(d, k).empty())
            return k;
    }
    return -1;
}

// "line 12", or "line 12 of FILE" when other came from another input.
std::string where(const Results& r, const std::vector<Student_details>& details,
                  std::size_t student, std::size_t other) {
    std::string text = "line " + std::to_string(details[other].line);
    if (r.kept.input_of(other) != r.kept.input_of(student))
        text += " of " + r.inputs[r.kept.input_of(other)];
    return text;
}

// By student, why the platform could not tell it from another student ("the
// same ID as line 12"); empty for one it can.
std::vector<std::string>
duplicates(const Results& results, const std::vector<Student_details>& details, Platform platform) {
    const Platform_descriptor& descriptor = platform_descriptor(platform);
    std::map<std::pair<int, std::string>, std::vector<std::size_t>> by_key;
    for (std::size_t i = 0; i != details.size(); ++i) {
        const int k = key_column(descriptor.import, details[i]);
        if (k >= 0)
            by_key[{k, identity(details[i], k)}].push_back(i);
    }
    std::vector<std::string> same_as(details.size());
    for (const auto& group : by_key) {
        const int k = group.first.first;
        const std::string header = export_header(results, k);
        const std::string name = header.empty() ? descriptor.identity[k] : header;
        const std::vector<std::size_t>& same = group.second;
        for (std::size_t j = 0; same.size() > 1 && j != same.size(); ++j)
            same_as[same[j]] = "the same " + name + " as " +
                               where(results, details, same[j], same[j == 0 ? 1 : 0]);
    }
    return same_as;
}

class Import_writer : public Writer {
  public:
    explicit Import_writer(const Output_context& context)
        : c_(context), platform_(context.options.import_for),
          import_(platform_descriptor(platform_).import),
          letters_(import_.letters && !context.policy.letters.empty()) {}

    void begin() override {
        choose_columns();
        for (const Graded_student& s : c_.results.students)
            details_.push_back(details_of(c_, s));
        same_as_ = duplicates(c_.results, details_, platform_);
        const std::string& title = c_.options.import_title;
        std::vector<std::string> fields;
        for (const Import_column& column : columns_)
            fields.push_back(column.header != nullptr ? column.header
                                                      : export_header(c_.results, column.identity));
        fields.push_back(title + import_.grade_end);
        if (letters_)
            fields.push_back(title + " letter");
        if (*import_.end_of_line != '\0')
            fields.push_back(import_.end_of_line);
        write_record(fields);
        if (import_.points_possible) {
            fields.assign(fields.size(), "");
            fields[0] = "Points Possible";
            fields[columns_.size()] = "100";
            write_record(fields);
        }
        if (!c_.policy.letters.empty() && !import_.letters)
            c_.messages.write({"grades: a ", platform_name(platform_),
                               " import takes no letters: they are not written\n"});
    }

    void student(const Graded_student& s) override {
        const std::size_t i = static_cast<std::size_t>(&s - c_.results.students.data());
        const Student_details& d = details_[i];
        if (key_column(import_, d) < 0)
            return leave_out(i, std::string("no ") + import_.match_words + " to match in " +
                                    platform_name(platform_));
        if (!same_as_[i].empty())
            return leave_out(i, same_as_[i]);
        std::vector<std::string> fields;
        for (const Import_column& column : columns_)
            fields.push_back(column.identity < 0 ? s.name : identity(d, column.identity));
        fields.push_back(format_grade(s.grade));
        if (letters_)
            fields.push_back(*letter_of(c_.policy, s.grade));
        if (*import_.end_of_line != '\0')
            fields.push_back("#");
        write_record(fields);
    }

    bool complete() const override {
        return complete_;
    }

  private:
    // The columns before the grade; of Moodle's, the first the export has.
    void choose_columns() {
        columns_ = import_.columns;
        if (!import_.first_present)
            return;
        for (const Import_column& column : import_.columns) {
            if (!export_header(c_.results, column.identity).empty()) {
                columns_ = {column};
                return;
            }
        }
        columns_.resize(1);
    }
    void leave_out(std::size_t i, const std::string& why) {
        complete_ = false;
        const Results& r = c_.results;
        c_.messages.problem(r.inputs[r.kept.input_of(i)], details_[i].line, why);
    }
    void write_record(const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i != fields.size(); ++i) {
            if (i != 0)
                c_.os << ',';
            c_.os << (import_.quote_all ? quoted(fields[i]) : csv_field(fields[i], ','));
        }
        c_.os << '\n';
    }

    const Output_context& c_;
    const Platform platform_;
    const Platform_import& import_;
    const bool letters_;
    std::vector<Import_column> columns_;
    std::vector<Student_details> details_; // by student: who each is
    std::vector<std::string> same_as_;     // by student: why it cannot be told apart
    bool complete_ = true;
};

} // namespace

std::unique_ptr<Writer> import_writer(const Output_context& context) {
    return std::make_unique<Import_writer>(context);
}
