// Reading a course file with toml++: every error found, with its line.
#include "course_file.h"

#include <algorithm>
#include <cmath>
#include <toml++/toml.h>

#include "summary.h"
#include "text.h"

namespace {

// The errors of one file, each with its line, given in the file's order.
class Errors {
  public:
    // Only a reference to the name is kept, so the name must outlive the Errors; parse_course
    // gives it course.name.
    explicit Errors(const std::string& name) : name_(name) {}
    void add(const toml::source_region& where, const std::string& message) {
        add(where.begin.line, message);
    }
    // Each message is kept with its line so that give() can order the messages by line.
    void add(unsigned long line, const std::string& message) {
        found_.emplace_back(line, name_ + ":" + std::to_string(line) + ": " + message);
    }
    bool any() const {
        return !found_.empty();
    }
    void give(std::vector<std::string>& errors) {
        std::stable_sort(found_.begin(), found_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& e : found_)
            errors.push_back(std::move(e.second));
    }

  private:
    const std::string& name_;
    std::vector<std::pair<unsigned long, std::string>> found_;
};

// The keys a table may have, for the message of one it may not.
void check_keys(const toml::table& table, const std::vector<std::string>& known,
                const std::string& in, Errors& errors) {
    // The known keys are joined with ", " for the message.
    std::string list;
    for (const std::string& k : known)
        list += (list.empty() ? "" : ", ") + k;
    // Every unknown key is reported at the key's own position, not just the first.
    for (auto&& entry : table) {
        const std::string key(entry.first.str());
        if (std::find(known.begin(), known.end(), key) == known.end())
            errors.add(entry.first.source(),
                       "unknown key '" + printable(key) + "'" + in + " (" + list + ")");
    }
}

// A number, or an error naming key.
bool number(const toml::node& node, const std::string& key, double& x, Errors& errors) {
    // Both integers and floats are taken as numbers; inf and nan get the same error.
    if (const auto value = node.value<double>(); value && (node.is_number())) {
        x = *value;
        if (std::isfinite(x))
            return true;
    }
    errors.add(node.source(), key + ": expected a number");
    return false;
}

bool text(const toml::node& node, const std::string& key, std::string& s, Errors& errors) {
    if (const auto value = node.value<std::string>(); value && node.is_string()) {
        s = *value;
        return true;
    }
    errors.add(node.source(), key + ": expected a string");
    return false;
}

// An array of strings, or one string.
bool texts(const toml::node& node, const std::string& key, std::vector<std::string>& list,
           Errors& errors) {
    // The list is cleared first. A single string becomes a one-element list: emplace_back makes
    // the slot, and text() fills it.
    list.clear();
    if (node.is_string())
        return text(node, key, list.emplace_back(), errors);
    const toml::array* array = node.as_array();
    // Every element is checked before any is copied, so a mixed array leaves the list empty.
    bool ok = array != nullptr;
    for (std::size_t i = 0; ok && i != array->size(); ++i)
        ok = (*array)[i].is_string();
    if (!ok) {
        errors.add(node.source(), key + ": expected a list of strings");
        return false;
    }
    for (const toml::node& item : *array)
        list.push_back(*item.value<std::string>());
    return true;
}

// A whole number not below 0.
bool count(const toml::node& node, const std::string& key, std::size_t& n, Errors& errors) {
    // is_integer() is required, so 3.0 is refused, and so is any value below 0.
    const auto value = node.value<std::int64_t>();
    if (!node.is_integer() || !value || *value < 0) {
        errors.add(node.source(), key + ": expected a whole number, 0 or more");
        return false;
    }
    n = static_cast<std::size_t>(*value);
    return true;
}

void read_category(const toml::table& t, Course& course, Errors& errors) {
    check_keys(t, {"name", "weight", "columns", "except", "rule", "drop_lowest", "extra"},
               " in a category", errors);
    Category c;
    // The table's first line is used for the messages about the category as a whole.
    c.line = t.source().begin.line;
    bool weight_given = false;
    // A bad value adds its error and reading goes on, so one pass finds every error in the table.
    for (auto&& [key, node] : t) {
        const std::string k(key.str());
        if (k == "name")
            text(node, k, c.name, errors);
        else if (k == "weight")
            weight_given = number(node, k, c.weight, errors);
        else if (k == "columns")
            texts(node, k, c.columns, errors);
        else if (k == "except")
            texts(node, k, c.except, errors);
        else if (k == "drop_lowest")
            count(node, k, c.drop_lowest, errors);
        else if (k == "extra" && number(node, k, c.extra, errors) && c.extra <= 0)
            errors.add(node.source(), "extra: expected the points it adds, above 0");
        else if (k == "rule") {
            std::string rule;
            // An unknown rule word still sets rule_given; only a value that is not a string skips
            // it.
            if (!text(node, k, rule, errors))
                continue;
            c.rule_given = true;
            if (rule == "median" || rule == "mean" || rule == "points")
                c.rule = rule == "median" ? Category_rule::median
                         : rule == "mean" ? Category_rule::mean
                                          : Category_rule::points;
            else
                errors.add(node.source(),
                           "rule: expected median, mean or points, not '" + printable(rule) + "'");
        }
    }
    const std::string named =
        c.name.empty() ? "a category" : "the category '" + printable(c.name) + "'";
    if (c.name.empty())
        errors.add(c.line, "a category without a name");
    if (c.columns.empty())
        errors.add(c.line, named + " has no columns");
    // A category counted as extra may give a weight only of 0. Any other category needs a weight
    // given, and above 0.
    if (c.is_extra() && weight_given && c.weight != 0)
        errors.add(c.line, named + " is extra credit: it has no weight");
    if (!c.is_extra() && !weight_given)
        errors.add(c.line, named + " has no weight (or extra points)");
    if (!c.is_extra() && weight_given && c.weight <= 0)
        errors.add(c.line, named + ": weight: expected a number above 0");
    // Names are compared without case, and only against categories read earlier, so the second of
    // two is the one reported.
    for (const Category& other : course.categories) {
        if (!c.name.empty() && equal_ignoring_case(other.name, c.name))
            errors.add(c.line, named + " is named twice");
    }
    // The category is kept even with errors, so the weights' sum and the checks for later names
    // still see it.
    course.categories.push_back(c);
}

void read_max(const toml::table& t, Course& course, Errors& errors) {
    check_keys(t, {"columns", "points"}, " in a max", errors);
    std::vector<std::string> columns;
    double points = 0;
    // Both keys are required. When one is missing, the error goes at the table, but the key that
    // is present is still checked. The "&& ok" after each call makes every call run.
    bool ok = t.contains("columns") && t.contains("points");
    if (!ok)
        errors.add(t.source(), "a max needs columns and points");
    if (const toml::node* n = t.get("columns"))
        ok = texts(*n, "columns", columns, errors) && ok;
    if (const toml::node* n = t.get("points")) {
        ok = number(*n, "points", points, errors) && ok;
        // Checked only when everything so far is good, so a bad value gets one message, not two.
        if (ok && points <= 0) {
            errors.add(n->source(), "points: expected a number above 0");
            ok = false;
        }
    }
    // One maximum a column, each with the same points and the course's name.
    for (std::size_t i = 0; ok && i != columns.size(); ++i)
        course.maxima.push_back(Max_option{columns[i], points, course.name});
}

void read_excused(const toml::table& t, Course& course, Errors& errors) {
    check_keys(t, {"student", "columns", "reason"}, " in an excused entry", errors);
    Excused e;
    e.line = t.source().begin.line;
    // Each field is optional on its own, but the entry is kept only if it has a student and
    // columns and no field had an error.
    bool ok = true;
    if (const toml::node* n = t.get("student"))
        ok = text(*n, "student", e.student, errors) && ok;
    if (const toml::node* n = t.get("columns"))
        ok = texts(*n, "columns", e.columns, errors) && ok;
    if (const toml::node* n = t.get("reason"))
        ok = text(*n, "reason", e.reason, errors) && ok;
    if (e.student.empty() || e.columns.empty()) {
        errors.add(e.line, "an excused entry needs a student and columns");
        ok = false;
    }
    if (ok)
        course.excused.push_back(e);
}

// Each table of an array of tables (a [[category]] and the like) to read.
template <class Read>
void each_table(const toml::node& node, const std::string& key, Errors& errors, Read read) {
    const toml::array* array = node.as_array();
    // Only an array of tables is taken; a single [key] table or an inline array gets this error.
    if (array == nullptr || !array->is_array_of_tables()) {
        errors.add(node.source(), key + ": expected [[" + key + "]] tables");
        return;
    }
    // as_table() cannot be null here, because every item was found to be a table.
    for (const toml::node& item : *array)
        read(*item.as_table());
}

void read_setting(const std::string& k, const toml::node& node, Course& course, Errors& errors) {
    if (k == "pass") {
        // When pass is not a number, pass_given is false and pass keeps its default.
        course.pass_given = number(node, k, course.pass, errors);
    } else if (k == "draft") {
        // Only a boolean true makes a draft; anything else is false, with an error.
        course.draft = node.is_boolean() && *node.value<bool>();
        if (!node.is_boolean())
            errors.add(node.source(), "draft: expected true or false");
    } else if (k == "letters") {
        std::vector<std::string> labels;
        std::string joined, reason;
        if (!texts(node, k, labels, errors))
            return;
        // The labels are joined with commas for parse_letters: ["A=90", "B=80", "F"] becomes
        // "A=90,B=80,F". When parse_letters gives no reason, the generic message is used.
        for (const std::string& l : labels)
            joined += (joined.empty() ? "" : ",") + l;
        course.letters_given = parse_letters(joined, course.letters, reason);
        if (!course.letters_given)
            errors.add(node.source(),
                       "letters: " + (reason.empty() ? "expected [\"LABEL=N\", ..., \"LABEL\"] "
                                                       "(labels of 1 to 8 characters), N in "
                                                       "descending order"
                                                     : reason));
    } else if (k == "missing") {
        std::string word;
        if (text(node, k, word, errors) && word != "skip" && word != "zero")
            errors.add(node.source(),
                       "missing: expected skip or zero, not '" + printable(word) + "'");
        // Only skip or zero counts as given; any other value leaves skip.
        course.missing_given = word == "skip" || word == "zero";
        course.missing = word == "zero" ? Missing::zero : Missing::skip;
    } else if (k == "platform") {
        std::string word;
        if (text(node, k, word, errors) && !parse_platform(word, course.platform))
            errors.add(node.source(), "platform: unknown platform '" + printable(word) + "' (" +
                                          platform_words() + ")");
        // Set even when the word is not a platform, with its error already added.
        course.platform_given = true;
    } else if (k == "name") {
        texts(node, k, course.names, errors);
    } else if (k == "category") {
        // Keys that are not settings fall through without a word, since check_keys has already
        // reported them.
        each_table(node, k, errors,
                   [&](const toml::table& t) { read_category(t, course, errors); });
    } else if (k == "max") {
        each_table(node, k, errors, [&](const toml::table& t) { read_max(t, course, errors); });
    } else if (k == "excused") {
        each_table(node, k, errors, [&](const toml::table& t) { read_excused(t, course, errors); });
    }
}

// The file's first comment, when it starts with one: its title.
std::string title_of(std::string_view text) {
    // Leading blanks and line ends are skipped, and the first character left must be '#'. The
    // title is the rest of that line, trimmed: "\n# Physics 101\n" gives "Physics 101".
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text[start] != '#')
        return "";
    const std::size_t end = text.find('\n', start);
    return std::string(
        trimmed(text.substr(start + 1, end == text.npos ? text.npos : end - start - 1)));
}

} // namespace

bool parse_course(std::string_view text, const std::string& name, Course& course,
                  std::vector<std::string>& errors) {
    // Reset, so that nothing from an earlier call is left in course.
    course = Course();
    course.name = name;
    course.title = title_of(text);
    Errors found(course.name);
    toml::table table;
    try {
        // A syntax error throws and ends the parse, so it is the only error reported for the file.
        table = toml::parse(text, name);
    } catch (const toml::parse_error& e) {
        found.add(e.source(), std::string(e.description()));
        found.give(errors);
        return false;
    }
    check_keys(
        table,
        {"pass", "letters", "missing", "platform", "name", "draft", "category", "max", "excused"},
        "", found);
    // Settings are read in the table's order; give() sorts the errors by line in any case.
    for (auto&& [key, node] : table)
        read_setting(std::string(key.str()), node, course, found);
    double weights = 0;
    bool weighted = false;
    for (const Category& c : course.categories) {
        // Only categories that are not extra add weight. With 30, 30 and 40 the sum is 100. With
        // 30, 30 and 30 it is 90, which is reported at the first category's line.
        weights += c.is_extra() ? 0 : c.weight;
        weighted = weighted || !c.is_extra();
    }
    if (!course.categories.empty()) {
        course.categories_line = course.categories.front().line;
        if (std::fabs(weights - 100) > 1e-9)
            found.add(course.categories_line,
                      "the weights add up to " + grade_text(weights, false) + ", not 100");
    }
    if (found.any()) {
        found.give(errors);
        return false;
    }
    // A draft is reported only when there is no other error, and its message has no line.
    if (course.draft) {
        errors.push_back(name + ": a draft: check its categories and weights, then remove "
                                "'draft = true'");
        return false;
    }
    return true;
}
