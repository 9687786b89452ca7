// Choosing the writer of an output, and handing it the students.
#include "writer.h"

#include <ostream>

#include "name_order.h"
#include "text.h"

namespace {

struct Known_writer {
    Output_format format;
    std::unique_ptr<Writer> (*make)(const Output_context&);
};

// Each output format with the function that makes its writer; write_report matches
// context.options.format against this table.
const Known_writer writers[] = {
    {Output_format::list, list_writer},       {Output_format::csv, csv_writer},
    {Output_format::summary, summary_writer}, {Output_format::columns, columns_writer},
    {Output_format::import, import_writer},   {Output_format::explain, explain_writer},
    {Output_format::html, html_writer},       {Output_format::new_course, new_course_writer},
};

// Asks the memory for the student at s (two cache lines at most).
void prefetch(const Graded_student* s) {
    __builtin_prefetch(s);
    // The last byte of the student as well as its first: a Graded_student that straddles two cache
    // lines gets both of them asked for.
    __builtin_prefetch(reinterpret_cast<const char*>(s + 1) - 1);
}

} // namespace

Student_details details_of(const Output_context& context, const Graded_student& s) {
    // The student's index comes from its place in results.students, so s must be an element of
    // that vector; the kept records are looked up by that same index.
    const auto i = static_cast<std::size_t>(&s - context.results.students.data());
    return context.results.kept.details(i, context.policy, context.options.details);
}

const char* result_word(const Policy& policy, double grade) {
    return passes(policy, grade) ? "pass" : "fail";
}

const std::string* letter_of(const Policy& policy, double grade) {
    return policy.letters.empty() ? nullptr : &policy.letters[letter_index(policy, grade)].label;
}

const std::string& shown_name(const Output_options& options, const std::string& name,
                              std::string& buffer) {
    if (!options.terminal)
        return name;
    buffer = printable(name);
    return buffer;
}

bool write_report(const Output_context& context, bool& complete) {
    std::unique_ptr<Writer> writer;
    for (const Known_writer& w : writers) {
        // With no break, the last entry whose format matches is the one used.
        if (w.format == context.options.format)
            writer = w.make(context);
    }
    const std::vector<Graded_student>& students = context.results.students;
    // A writer in the inputs' order walks the students as stored, with no sort and nothing fetched
    // ahead.
    if (!writer->in_name_order()) {
        writer->begin();
        for (const Graded_student& s : students)
            writer->student(s);
    } else {
        const std::vector<const Graded_student*> order = sorted_by_name(students);
        // The order is handed over before begin(), as Writer asks for a writer that needs it up
        // front.
        writer->order_known(order);
        writer->begin();
        const Kept_records& kept = context.results.kept;
        // Kept records are fetched only when there is one for each student, since each is found by
        // the student's index.
        const bool fetch = kept.size() == students.size() && !students.empty();
        // Three distances are used: a kept record's start 16 students ahead, its record 8 ahead,
        // and the student itself 8 ahead; at k = 0, order[16]'s start and order[8]'s record are
        // requested while order[0] is written.
        for (std::size_t k = 0; k != order.size(); ++k) {
            // The kept records are read in this order: fetched ahead of it.
            if (fetch && k + 16 < order.size())
                kept.fetch_start(static_cast<std::size_t>(order[k + 16] - students.data()));
            if (fetch && k + 8 < order.size())
                kept.fetch_record(static_cast<std::size_t>(order[k + 8] - students.data()));
            // Students in name order are scattered: each is asked of the
            // memory a few students before it is written.
            if (k + 8 < order.size()) {
                prefetch(order[k + 8]);
                writer->ahead(*order[k + 8]);
            }
            writer->student(*order[k]);
        }
    }
    writer->end();
    // Read after end(), because a writer may leave a student out during end() too.
    complete = writer->complete();
    // False when the stream failed anywhere in writing or in this flush.
    return static_cast<bool>(context.os.flush());
}
