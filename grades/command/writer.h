// What grades writes, one writer a form of output: the text list, CSV, the
// summary, the column listing. A new form is one writer's file and one line
// of the table in writer.cpp, and an option that asks for it in the options
// table.
#ifndef GUARD_writer_h
#define GUARD_writer_h

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "messages.h"
#include "output_options.h"
#include "policy.h"
#include "results.h"
#include "text_buffer.h"

// What every writer writes from: where, how, under which policy, and all
// that reading the inputs gave.
struct Output_context {
    std::ostream& os;
    const Output_options& options;
    const Policy& policy;
    const Results& results;
    Message_writer& messages; // where a writer names a student it leaves out
};

// Writes one form of output: begin, each student of the results, end.
class Writer {
  public:
    virtual ~Writer() = default;
    // Before begin, for a writer of students in name order: the order, valid
    // until end, for a writer that needs it before it takes the students.
    virtual void order_known(const std::vector<const Graded_student*>&) {}
    virtual void begin() {}
    // A student the writer takes a few students from now, for a writer to
    // ask the memory for what it will read of it: students taken in name
    // order are scattered.
    virtual void ahead(const Graded_student&) {}
    virtual void student(const Graded_student&) {}
    virtual void end() {}
    // False when the writer left a student out (and named it).
    virtual bool complete() const {
        return true;
    }
    // Whether the students come in name order; else in the inputs' order.
    virtual bool in_name_order() const {
        return true;
    }
};

// The details of student s of the results, as far as the output asks.
Student_details details_of(const Output_context& context, const Graded_student& s);

// "pass" or "fail", as policy says of grade.
const char* result_word(const Policy& policy, double grade);
// The letter of grade under policy; null when the policy has no letters.
const std::string* letter_of(const Policy& policy, double grade);

// The name as written: its control bytes escaped on a terminal, where they
// could act on it; as it is in a file or a pipe, which are data. An escaped
// name is kept in buffer.
const std::string& shown_name(const Output_options& options, const std::string& name,
                              std::string& buffer);

// The CSV list's header and a student's record, without their line ends:
// name, grade, the result with --all, the letter with letters. The
// explanations' CSV starts with them too.
void write_csv_head(const Output_context& context);
// The fields go to out; an escaped name is kept in buffer.
void write_csv_fields(const Output_context& context, const Graded_student& s, std::string& buffer,
                      Text& out);

// The writers, one a form; each defined in a file of its own.
std::unique_ptr<Writer> list_writer(const Output_context& context);
std::unique_ptr<Writer> csv_writer(const Output_context& context);
std::unique_ptr<Writer> summary_writer(const Output_context& context);
std::unique_ptr<Writer> columns_writer(const Output_context& context);
std::unique_ptr<Writer> import_writer(const Output_context& context);
std::unique_ptr<Writer> explain_writer(const Output_context& context);
std::unique_ptr<Writer> html_writer(const Output_context& context);
std::unique_ptr<Writer> new_course_writer(const Output_context& context);

// The notes of a student's explanation: the homework dropped, then that not
// counted and why ("HW3 dropped; HW4 not counted (empty)").
std::string explanation_notes(const Student_details& d);

// Writes the results as context.options.format asks, by its writer; false
// when writing failed. complete is then false when a student was left out.
bool write_report(const Output_context& context, bool& complete);

#endif
