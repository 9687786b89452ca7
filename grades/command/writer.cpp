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

const Known_writer writers[] = {
    {Output_format::list, list_writer},       {Output_format::csv, csv_writer},
    {Output_format::summary, summary_writer}, {Output_format::columns, columns_writer},
    {Output_format::import, import_writer},   {Output_format::explain, explain_writer},
};

} // namespace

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
        if (w.format == context.options.format)
            writer = w.make(context);
    }
    writer->begin();
    const std::vector<Graded_student>& students = context.results.students;
    if (writer->in_name_order()) {
        for (const Graded_student* s : sorted_by_name(students))
            writer->student(*s);
    } else {
        for (const Graded_student& s : students)
            writer->student(s);
    }
    writer->end();
    complete = writer->complete();
    return static_cast<bool>(context.os.flush());
}
