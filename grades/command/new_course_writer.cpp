// A course file to start from, for an export: its platform and names, a
// category a family of score columns (told by the words of their titles),
// every other score column in a comment, weights split evenly, and
// draft = true, which grades refuses until the teacher has checked it.
#include <cctype>
#include <iterator>
#include <ostream>

#include "text.h"
#include "writer.h"

namespace {

// The families, in the order a title is tried against them: a title is of
// the first whose word it has ("Midterm Exam" is a Midterm).
struct Family {
    const char* name;
    std::vector<const char*> words;
};
const Family families[] = {
    {"Midterm", {"midterm"}}, {"Final", {"final"}}, {"Homework", {"homework", "hw"}},
    {"Quizzes", {"quiz"}},    {"Labs", {"lab"}},    {"Projects", {"project"}},
    {"Exams", {"exam"}},
};

// True when text has word at the start of one of its words (letters),
// without regard to case: "HW1" has "hw", "Quiz 2" has "quiz".
bool has_word(const std::string& text, const std::string& word) {
    std::string lower = text;
    for (char& c : lower)
        c = ascii_lower(c);
    for (std::size_t at = lower.find(word); at != std::string::npos;
         at = lower.find(word, at + 1)) {
        const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
        if (starts)
            return true;
    }
    return false;
}

// A TOML basic string of text.
std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            q += '\\', q += static_cast<char>(c);
        else if (c < 0x20 || c == 0x7f) {
            static const char hex[] = "0123456789ABCDEF";
            q += "\\u00";
            q += hex[c >> 4];
            q += hex[c & 15];
        } else
            q += static_cast<char>(c);
    }
    return q + "\"";
}

std::string quoted_list(const std::vector<std::string>& items) {
    std::string list = "[";
    for (std::size_t i = 0; i != items.size(); ++i)
        list += (i == 0 ? "" : ", ") + quoted(items[i]);
    return list + "]";
}

class New_course_writer : public Writer {
  public:
    explicit New_course_writer(const Output_context& context) : c_(context) {}

    void begin() override {
        if (c_.results.columns.empty())
            return;
        const Input_columns& input = c_.results.columns.front();
        const Column_listing& listing = input.listing;
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> placed(std::size(families));
        std::vector<std::string> unplaced;
        for (const Listed_column& column : listing.columns) {
            if (column.role == Column_role::name) {
                names.push_back(column.header);
                continue;
            }
            std::size_t f = 0;
            while (f != std::size(families) && !of_family(column.header, families[f]))
                ++f;
            (f == std::size(families) ? unplaced : placed[f]).push_back(column.header);
        }
        write(input.input, listing, names, placed, unplaced);
    }
    bool in_name_order() const override {
        return false;
    }

  private:
    static bool of_family(const std::string& header, const Family& family) {
        for (const char* word : family.words) {
            if (has_word(header, word))
                return true;
        }
        return false;
    }
    void write(const std::string& input, const Column_listing& listing,
               const std::vector<std::string>& names,
               const std::vector<std::vector<std::string>>& placed,
               const std::vector<std::string>& unplaced) const;

    const Output_context& c_;
};

void New_course_writer::write(const std::string& input, const Column_listing& listing,
                              const std::vector<std::string>& names,
                              const std::vector<std::vector<std::string>>& placed,
                              const std::vector<std::string>& unplaced) const {
    std::ostream& os = c_.os;
    os << "# The course of " << printable(input) << "\n"
       << "# Made by grades --new-course: check each category's columns and weight,\n"
       << "# then remove the line draft = true.\n"
       << "draft = true\n";
    if (listing.kind != Platform::none)
        os << "platform = " << quoted(platform_descriptor(listing.kind).word) << "\n";
    else if (!names.empty())
        os << "name = " << quoted_list(names) << "\n";
    std::size_t count = 0;
    for (const std::vector<std::string>& columns : placed)
        count += columns.empty() ? 0 : 1;
    std::size_t made = 0;
    for (std::size_t f = 0; f != placed.size(); ++f) {
        if (placed[f].empty())
            continue;
        // Whole weights that add up to 100: the first categories take what is left over.
        const std::size_t weight = 100 / count + (made < 100 % count ? 1 : 0);
        ++made;
        os << "\n[[category]]\nname = " << quoted(families[f].name) << "\nweight = " << weight
           << "\ncolumns = " << quoted_list(placed[f]) << "\nrule = \"mean\"\n";
    }
    if (count == 0)
        os << "\n# No score column is of a family grades knows: make the categories here.\n";
    // Columns whose maximum the export does not state (Moodle's): the file must.
    std::vector<std::string> unknown;
    for (const Listed_column& column : listing.columns) {
        if (column.role != Column_role::name && column.maximum == "no maximum")
            unknown.push_back(column.header);
    }
    if (!unknown.empty())
        os << "\n# The export states no maximum for these: give each its points, as in\n"
           << "# [[max]]\n# columns = " << quoted_list(unknown) << "\n# points = 10\n";
    if (!unplaced.empty()) {
        os << "\n# Score columns in no category:\n";
        for (const std::string& column : unplaced)
            os << "#   " << quoted(column) << "\n";
    }
}

} // namespace

std::unique_ptr<Writer> new_course_writer(const Output_context& context) {
    return std::make_unique<New_course_writer>(context);
}
