// The course file of a run: found, read and put together with the command line.
#include "course_use.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "text.h"

namespace {

bool exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The file's setting into value, when the file has one and the command line
// did not give it: the command line's wins.
template <class T> void take(bool in_file, const T& from_file, bool& given, T& value) {
    if (in_file && !given) {
        value = from_file;
        given = true;
    }
}

// The command line's setting wins over the file's of the same thing.
void apply(const Course& course, Options& options) {
    Policy& policy = options.policy;
    Table_options& table = options.table;
    policy.course = course.name;
    policy.course_title = course.title;
    take(course.pass_given, course.pass, policy.pass_given, policy.pass);
    policy.pass_shown = course.pass_given;
    if (course.letters_given && policy.letters.empty())
        policy.letters = course.letters;
    policy.letters_shown = course.letters_given;
    take(course.missing_given, course.missing, table.missing_given, table.missing);
    policy.missing_shown = course.missing_given;
    policy.missing_word = table.missing == Missing::zero ? "zero" : "skip";
    take(course.platform_given, course.platform, table.platform_given, table.platform);
    if (table.columns.name.empty())
        table.columns.name = course.names;
    // The command line's --max first: the first that matches a column gives
    // its maximum. The file's maxima make scores in points percentages, as
    // --percent does.
    table.maxima.insert(table.maxima.end(), course.maxima.begin(), course.maxima.end());
    table.percent = table.percent || (!course.maxima.empty() && !table.points);
    policy.categories = course.categories;
    for (const Category& c : course.categories)
        table.categories.push_back(Category_patterns{c.name, c.columns, c.except});
    policy.excused = course.excused;
    // The file's table settings make the inputs tables and the list CSV, as
    // the options of the same things do.
    const bool tables = !course.categories.empty() || !course.names.empty() ||
                        course.platform_given || course.missing_given || !course.maxima.empty();
    if (tables) {
        options.read.csv = true;
        options.output.format = std::max(options.output.format, Output_format::csv);
    }
}

} // namespace

bool use_course(Options& options, std::vector<std::string>& errors, int& status) {
    std::string path = options.course;
    if (!options.course_given)
        path = exists("grades.toml") ? "grades.toml" : "";
    // A new course file is made from the export alone.
    if (path.empty() || (options.course_given && path == "none") || options.new_course)
        return true;
    status = 2;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(printable(path) + ": " + std::strerror(errno));
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Course course;
    if (!parse_course(text, printable(path), course, errors))
        return false;
    if (!course.excused.empty() && course.categories.empty()) {
        errors.push_back(course.name + ":" + std::to_string(course.excused.front().line) +
                         ": excused work needs the course's categories");
        return false;
    }
    const Column_patterns& c = options.table.columns;
    const Policy& p = options.policy;
    if (!course.categories.empty() &&
        (!c.midterm.empty() || !c.final.empty() || !c.homework.empty() || p.weights_given ||
         p.rule_given || p.drop_given)) {
        // A usage error, said as the command line's are.
        errors.push_back("the course file names its categories: leave out --midterm, --final and "
                         "--homework\nTry 'grades --help' for more information.");
        return false;
    }
    apply(course, options);
    status = 0;
    return true;
}

bool report_excuses(const Policy& policy, Results& results, Message_writer& messages,
                    bool keep_messages) {
    bool clean = true;
    for (std::size_t k = 0; k != policy.excused.size(); ++k) {
        const Excused& e = policy.excused[k];
        const bool student = k < results.excused_students.size() && results.excused_students[k];
        const bool column = k < results.excused_columns.size() && results.excused_columns[k];
        std::string why;
        if (!student)
            why = "no student '" + message_text(e.student) + "' to excuse";
        else if (!column)
            why = "no column matches '" + message_text(e.columns.front()) + "' to excuse '" +
                  message_text(e.student) + "' from";
        if (why.empty())
            continue;
        clean = false;
        messages.problem(policy.course, e.line, why);
        if (keep_messages)
            results.messages.push_back(Input_message{policy.course, e.line, why});
    }
    return clean;
}
