// The options of grades as one table, which both the parser and the help
// read, and the checks of the options that go together.
#include "options.h"

#include <algorithm>
#include <cstring>

#include "encoding.h"
#include "score.h"
#include "text.h"

namespace {

// What the parser knows while it reads: the options so far, and which of the
// report options, which exclude each other, was given.
struct Parsing {
    // The setters write straight into the caller's Options, so parse_options sees every change
    // without copying.
    Options& options;
    // The name of the report option given so far, compared by set_report; nullptr until one is
    // given.
    const char* report_option = nullptr;
    // Only options with a value and a Repeat of once are recorded here. Flags are not, so a
    // repeated flag only sets the same field again.
    std::vector<std::string> given; // the options of one value given so far
};

// Sets what one option says; false, with the error, for a wrong value. A flag
// given twice says the same thing twice; an option of one value given twice
// is an error.
using Setter = bool (*)(Parsing& p, const char* option, const std::string& value,
                        std::string& error);

// Where an option's line goes in the help.
enum class Section { general, columns, policy };

// Whether an option with a value may be given more than once.
enum Repeat { once, repeatable };

// What an option says of the inputs: nothing, or that they are tables.
enum Reads { any, tables };

// The table below holds one of these per option. It drives both parsing (find_option) and the help
// (option_lines, in table order within each section).
struct Option {
    const char* name;
    const char* value; // what the help calls its value; nullptr for a flag
    Repeat repeat;
    Reads reads;
    // parse_options combines these with std::max over every option given. The greatest
    // Output_format among them decides the output, whatever the order of the options on the
    // command line.
    Output_format writes; // list when the option asks for no output of its own
    Section section;
    const char* help; // lines after the first indented as the first
    Setter set;
};

// A value the option does not take: "OPTION takes WHAT: 'VALUE'". Returns
// false, for the setter to return.
bool refuse(const char* option, const char* what, const std::string& value, std::string& error) {
    // The value goes through printable before it is quoted in the message.
    error = std::string(option) + " takes " + what + ": '" + printable(value) + "'";
    return false;
}

// The same report option given twice is accepted, because strcmp finds the names equal. Any two
// different report options (--fails, --all, --explain, --html, --summary, --import-for) fail:
// "--all --fails" gives "--all and --fails exclude each other".
bool set_report(Parsing& p, const char* option, Selection selection, std::string& error) {
    if (p.report_option != nullptr && std::strcmp(p.report_option, option) != 0) {
        error = std::string(p.report_option) + " and " + option + " exclude each other";
        return false;
    }
    p.report_option = option;
    p.options.output.selection = selection;
    return true;
}

// The delimiter a --delimiter value names.
bool parse_delimiter(const std::string& value, char& delimiter) {
    // The word "tab" is checked before the one-byte rule, since it is three bytes long.
    if (value == "tab") {
        delimiter = '\t';
        return true;
    }
    // Exactly one byte is taken: ";" gives ';', while ";;" or an empty value is refused. A quote,
    // CR or LF is refused as well.
    if (value.size() != 1 || value[0] == '"' || value[0] == '\r' || value[0] == '\n')
        return false;
    delimiter = value[0];
    return true;
}

// A pattern of a column option.
bool add_pattern(std::vector<std::string>& list, const std::string& value) {
    // Always succeeds; the bool lets a setter return its result directly.
    list.push_back(value);
    return true;
}

// find_option returns the first entry with a matching name, and option_lines writes the entries in
// this order within each section.
const Option options_table[] = {
    {"--csv", nullptr, once, tables, Output_format::csv, Section::general,
     "read CSV (name,midterm,final,homework...; a header row\n"
     "is skipped) and write CSV: name,grade",
     [](Parsing& p, const char*, const std::string&, std::string&) {
         // The assignment yields true, which the setter returns as success.
         return p.options.output.csv = true; // the explanations too
     }},
    {"--delimiter", "C", once, tables, Output_format::csv, Section::general,
     "the byte between CSV fields, in and out ('tab' names\n"
     "the tab); implies --csv. By default each CSV input's\n"
     "is the most frequent of , ; tab | in its first record,\n"
     "and the output's the first input's",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         // On a bad value, read.delimiter keeps whatever parse_delimiter left in it, and the error
         // stops parsing.
         if (!parse_delimiter(value, p.options.read.delimiter))
             return refuse(option, "one byte other than a quote, CR and LF, or tab", value, error);
         // One delimiter serves both the inputs and the output.
         p.options.output.delimiter = p.options.read.delimiter; // in and out
         return true;
     }},
    {"--decimal-comma", nullptr, once, tables, Output_format::csv, Section::general,
     "read a score with one comma between digits (8,50) as a\n"
     "decimal, as a table delimited by other than , always\n"
     "does (then grades are written with one); implies --csv",
     [](Parsing& p, const char*, const std::string&, std::string&) {
         return p.options.read.decimal_comma = true;
     }},
    {"--fails", nullptr, once, any, Output_format::list, Section::general,
     "write the failing students instead",
     [](Parsing& p, const char* option, const std::string&, std::string& error) {
         return set_report(p, option, Selection::failing, error);
     }},
    {"--all", nullptr, once, any, Output_format::list, Section::general,
     "write every student, with a third field: pass or fail",
     [](Parsing& p, const char* option, const std::string&, std::string& error) {
         // result adds the pass-or-fail field to each written student.
         p.options.output.result = true;
         return set_report(p, option, Selection::all, error);
     }},
    {"--explain", nullptr, once, any, Output_format::explain, Section::general,
     "write every student as --all does, each followed by how\n"
     "the grade was made: a line a component, and the sum;\n"
     "with --csv, a column a component and the notes",
     [](Parsing& p, const char* option, const std::string&, std::string& error) {
         p.options.output.result = true;
         // explain asks for reasons, and the HTML report keeps messages; both also select every
         // student through set_report.
         p.options.output.details = Detail::reasons;
         return set_report(p, option, Selection::all, error);
     }},
    {"--html", nullptr, once, any, Output_format::html, Section::general,
     "write instead a class report as one web page: counts,\n"
     "statistics, charts of the grades and of each score\n"
     "column, the students near the pass mark, every student\n"
     "with the grade explained, and every problem",
     [](Parsing& p, const char* option, const std::string&, std::string& error) {
         p.options.output.class_figures = true;
         p.options.output.keep_messages = true;
         return set_report(p, option, Selection::all, error);
     }},
    {"--summary", nullptr, once, any, Output_format::summary, Section::general,
     "write how the class did instead: counts, mean, median,\n"
     "min, max and a histogram of the grades",
     [](Parsing& p, const char* option, const std::string&, std::string& error) {
         return set_report(p, option, Selection::all, error);
     }},
    {"--import-for", "PLATFORM", once, tables, Output_format::import, Section::general,
     "write instead the file that PLATFORM's gradebook import\n"
     "takes (canvas, moodle, d2l, blackboard or sakai) from\n"
     "its exports: their identity columns and each student's\n"
     "grade in a new column",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         Platform platform;
         // parse_platform accepts the word for no platform, but an import for no platform is
         // refused here.
         if (!parse_platform(value, platform) || platform == Platform::none)
             return refuse(option, "canvas, moodle, d2l, blackboard or sakai", value, error);
         p.options.output.import_for = platform;
         // The import writer needs each student's identity cells, so it asks for identity details.
         p.options.output.details = Detail::identity;
         return set_report(p, option, Selection::all, error);
     }},
    {"--import-title", "TEXT", once, any, Output_format::list, Section::general,
     "the title of the grade's column in the import file\n"
     "(default: Course grade)",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         p.options.output.import_title = value;
         // The title is stored before the check; an empty value then makes refuse report the
         // error.
         return !value.empty() || refuse(option, "a title", value, error);
     }},
    {"--sheet", "NAME", once, any, Output_format::list, Section::general,
     "the sheet of a workbook to read (the first worksheet\n"
     "when not given)",
     [](Parsing& p, const char*, const std::string& value, std::string&) {
         p.options.read.sheet = value;
         return true;
     }},
    {"--encoding", "NAME", once, any, Output_format::list, Section::general,
     "the encoding of text inputs, as iconv names it (by\n"
     "default UTF-8, UTF-16 with its byte order mark, and\n"
     "Windows-1252 from a byte that is not UTF-8 on)",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         p.options.read.encoding = value;
         // known_encoding decides; refuse is called only when it returns false.
         return known_encoding(value) || refuse(option, "an encoding iconv knows", value, error);
     }},
    {"--help", nullptr, once, any, Output_format::list, Section::general, "show this help and exit",
     [](Parsing& p, const char*, const std::string&, std::string&) {
         // The setter returns true; parse_options then returns at once, before any later argument.
         return p.options.help = true;
     }},
    {"--version", nullptr, once, any, Output_format::list, Section::general,
     "show grades' version and exit",
     [](Parsing& p, const char*, const std::string&, std::string&) {
         return p.options.version = true;
     }},
    {"--show-columns", nullptr, once, tables, Output_format::columns, Section::general,
     "write the columns each table's header gives (the\n"
     "platform, then a column a line: name, midterm, final,\n"
     "homework, or score when not chosen yet) instead of\n"
     "grading; implies --csv",
     [](Parsing& p, const char*, const std::string&, std::string&) {
         // The table's columns are written instead of grades.
         return p.options.table.show_columns = true;
     }},
    {"--platform", "NAME", once, tables, Output_format::csv, Section::columns,
     // the platforms' words are filled in, and the text wrapped, for the help
     "read the tables as NAME's exports: {platforms} (by default told from the header)",
     [](Parsing& p, const char*, const std::string& value, std::string& error) {
         p.options.table.platform_given = true;
         if (parse_platform(value, p.options.table.platform))
             return true;
         // The error lists every platform word, so the user can see which ones are accepted.
         error = "unknown platform '" + printable(value) + "' (" + platform_words() + ")";
         return false;
     }},
    {"--name", "PATTERN", repeatable, tables, Output_format::csv, Section::columns,
     "a column of the name; repeat it to join several\n"
     "(--name 'First Name' --name 'Last Name'); a\n"
     "platform's export names its own",
     [](Parsing& p, const char*, const std::string& value, std::string&) {
         // --name is repeatable, so several patterns build up here and are joined.
         return add_pattern(p.options.table.columns.name, value);
     }},
    {"--midterm", "PATTERN", once, tables, Output_format::csv, Section::columns,
     "the midterm's column",
     [](Parsing& p, const char*, const std::string& value, std::string&) {
         // --midterm is once, and the given-once check in parse_options keeps this list at no more
         // than one pattern.
         return add_pattern(p.options.table.columns.midterm, value);
     }},
    {"--final", "PATTERN", once, tables, Output_format::csv, Section::columns, "the final's column",
     [](Parsing& p, const char*, const std::string& value, std::string&) {
         return add_pattern(p.options.table.columns.final, value);
     }},
    {"--homework", "PATTERN", repeatable, tables, Output_format::csv, Section::columns,
     "every column it matches is homework; may be repeated",
     [](Parsing& p, const char*, const std::string& value, std::string&) {
         return add_pattern(p.options.table.columns.homework, value);
     }},
    {"--except", "PATTERN", repeatable, tables, Output_format::csv, Section::columns,
     "no option above takes a column it matches; may be repeated",
     [](Parsing& p, const char*, const std::string& value, std::string&) {
         return add_pattern(p.options.table.columns.except, value);
     }},
    {"--percent", nullptr, once, any, Output_format::list, Section::columns,
     "scores in points become percentages of their column's\n"
     "maximum: a --max, the export's Points Possible row,\n"
     "its '- Max Points' column, or a number in the header\n"
     "(MaxPoints:10, [Total Pts: 10 ...], [10]); a\n"
     "platform's export is read so without it",
     [](Parsing& p, const char*, const std::string&, std::string&) {
         return p.options.table.percent = true;
     }},
    {"--points", nullptr, once, any, Output_format::list, Section::columns,
     "scores are taken as they are, a platform's export too",
     [](Parsing& p, const char*, const std::string&, std::string&) {
         return p.options.table.points = true;
     }},
    {"--missing", "skip|zero", once, tables, Output_format::csv, Section::columns,
     "an empty or '-' score, or one the row is too short to\n"
     "have: not counted (skip, the default; a midterm or\n"
     "final is then a problem) or 0",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         if (value == "skip" || value == "zero") {
             // missing_given records that the choice was explicit, even when it is the default
             // skip.
             p.options.table.missing = value == "zero" ? Missing::zero : Missing::skip;
             p.options.table.missing_given = true;
             return true;
         }
         return refuse(option, "skip or zero", value, error);
     }},
    {"--max", "PATTERN=N", repeatable, tables, Output_format::csv, Section::columns,
     "the columns PATTERN matches are out of N (with --percent\n"
     "or a platform's export)",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         Max_option max;
         // parse_max_option splits PATTERN=N and checks N; any failure gets the generic message.
         if (!parse_max_option(value, max))
             return refuse(option, "PATTERN=N, N a score above 0", value, error);
         p.options.table.maxima.push_back(max);
         return true;
     }},
    {"--course", "FILE", once, any, Output_format::list, Section::policy,
     "the course's grading from FILE (TOML): its categories,\n"
     "weights, drops, letters, maxima and excused work; by\n"
     "default grades.toml in the current folder, if any;\n"
     "none reads none",
     [](Parsing& p, const char*, const std::string& value, std::string&) {
         // course_given separates an explicit --course from the default grades.toml.
         p.options.course_given = true;
         p.options.course = value;
         return true;
     }},
    {"--new-course", "EXPORT", once, tables, Output_format::new_course, Section::policy,
     "write instead a course file to start from for EXPORT:\n"
     "its platform, names, and a category a family of score\n"
     "columns, weights split evenly, marked as a draft",
     [](Parsing& p, const char*, const std::string& value, std::string&) {
         // The export is added to the inputs and show_columns is set, so the export's columns are
         // read without grading. Because this option reads tables, the loop in parse_options also
         // turns on CSV reading.
         p.options.new_course = true;
         p.options.table.show_columns = true;
         p.options.inputs.push_back(value);
         return true;
     }},
    {"--weights", "M,F,H", once, any, Output_format::list, Section::policy,
     "the weights of midterm, final and homework, as parts of\n"
     "their sum (30,30,40 or 0.3,0.3,0.4)",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         // parse_weights decides; refuse is called only when it fails.
         return parse_weights(value, p.options.policy) ||
                refuse(option, "three numbers M,F,H, none below 0, with a sum above 0", value,
                       error);
     }},
    {"--homework-rule", "median|mean", once, any, Output_format::list, Section::policy,
     "how the homework scores become one (default median)",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         if (value != "median" && value != "mean")
             return refuse(option, "median or mean", value, error);
         p.options.policy.rule_given = true;
         p.options.policy.rule = value == "mean" ? Homework_rule::mean : Homework_rule::median;
         return true;
     }},
    {"--drop-lowest", "N", once, any, Output_format::list, Section::policy,
     "leave out each student's N lowest homework scores\n"
     "(never the last one)",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         p.options.policy.drop_given = true;
         return parse_count(value, p.options.policy.drop_lowest) ||
                refuse(option, "a whole number", value, error);
     }},
    {"--pass", "N", once, any, Output_format::list, Section::policy, "the pass mark (default 60)",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         if (!parse_score(value, p.options.policy.pass))
             return refuse(option, "a number", value, error);
         p.options.policy.pass_given = true;
         return true;
     }},
    {"--letters", "SCALE", once, any, Output_format::list, Section::policy,
     "letter grades, each with its lowest grade, in descending\n"
     "order, the last a label for the rest: A=90,B=80,C=70,\n"
     "D=60,F",
     [](Parsing& p, const char* option, const std::string& value, std::string& error) {
         std::string reason;
         // parse_letters may give a specific reason, which is preferred over the generic
         // description of the scale.
         if (parse_letters(value, p.options.policy.letters, reason))
             return true;
         if (!reason.empty()) {
             error = std::string(option) + ": " + reason;
             return false;
         }
         return refuse(option,
                       "LABEL=N,...,LABEL (labels of 1 to 8 characters), N in descending order",
                       value, error);
     }},
};

// A linear search by exact name; an entry with no setter never matches.
const Option* find_option(const std::string& name) {
    for (const Option& o : options_table) {
        if (name == o.name && o.set != nullptr) // a line of the help alone has no setter
            return &o;
    }
    return nullptr;
}

// The options a table's messages name, as this table spells them.
Option_names spelled_names() {
    // The lambda dereferences find_option's result without a check, so each name passed to it must
    // be in the table.
    auto name = [](const char* option) { return std::string(find_option(option)->name); };
    Option_names names;
    names.name = name("--name");
    names.midterm = name("--midterm");
    names.final = name("--final");
    names.homework = name("--homework");
    names.max = name("--max");
    names.platform = name("--platform");
    names.csv = name("--csv");
    return names;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    // {"--midterm", "--final"} gives "--midterm and --final"; an empty list gives an empty string.
    std::string text;
    for (std::size_t i = 0; i != items.size(); ++i) {
        if (i != 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// Checks the options that go together; false, with the error, when they do not.
bool check_together(const Options& options, std::string& error) {
    const Column_patterns& c = options.table.columns;
    const bool showing = options.table.show_columns;
    // Checked before the columns, so this error wins over any other.
    if (options.table.percent && options.table.points) {
        error = "--percent and --points exclude each other";
        return false;
    }
    // A single column pattern requires all three, unless the columns are only being shown. With
    // only --homework median, missing holds --midterm and --final, and the hint about
    // --homework-rule is added.
    if (!showing && c.given()) {
        std::vector<std::string> missing;
        if (c.midterm.empty())
            missing.push_back("--midterm");
        if (c.final.empty())
            missing.push_back("--final");
        if (c.homework.empty())
            missing.push_back("--homework");
        if (!missing.empty()) {
            error = "columns chosen by header also need " + listed(missing);
            // the rule, as --homework once gave it
            const bool rule =
                c.homework.size() == 1 && (c.homework[0] == "median" || c.homework[0] == "mean");
            if (rule && c.midterm.empty() && c.final.empty())
                error += " (the homework rule is --homework-rule " + c.homework[0] + ")";
            return false;
        }
    } else if (!showing && (!c.except.empty() || options.table.percent)) {
        error = std::string(options.table.percent ? "--percent" : "--except") +
                " needs --midterm, --final and --homework";
        return false;
    }
    // The check compares against the default title. Giving --import-title with exactly the default
    // text therefore passes without --import-for.
    if (options.output.import_title != Output_options().import_title &&
        options.output.import_for == Platform::none) {
        error = "--import-title needs --import-for";
        return false;
    }
    // --max without --percent or --points is not refused here.
    if (!options.table.maxima.empty() && options.table.points) {
        error = "--max needs --percent, not --points";
        return false;
    }
    return true;
}

// text with its blanks made line ends, greedily, so that no line is longer
// than width (but for a word longer than that).
std::string wrapped(const std::string& text, std::size_t width) {
    // Greedy wrapping: "aa bb cc" at width 5 gives "aa bb" (2+1+2=5, not over), then "cc" on a new
    // line, since 5+1+2=8 exceeds 5.
    std::string out;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string word = text.substr(i, end - i);
        // Nothing has been placed on the current line yet, so the word goes there without a space,
        // however long it is.
        const bool first = out.size() == line_start;
        if (!first && out.size() - line_start + 1 + word.size() > width) {
            out += '\n';
            line_start = out.size();
        } else if (!first) {
            out += ' ';
        }
        out += word;
        // end+1 skips the single space; two spaces in a row yield an empty word.
        i = end + 1;
    }
    return out;
}

// An option's help: with the platforms' words where it names them.
std::string help_text(const Option& o) {
    const std::string marker = "{platforms}";
    std::string help = o.help;
    const std::size_t at = help.find(marker);
    if (at == std::string::npos)
        return help;
    std::string words = platform_words(); // "canvas, ..., none"
    // rfind finds the last space, so "or " goes in front of the last word: "a, b, none" becomes
    // "a, b, or none".
    words.insert(words.rfind(' ') + 1, "or ");
    return wrapped(help.replace(at, marker.size(), words), 55);
}

// The help's lines for the options of one section, their text from column width on.
std::string option_lines(Section section, std::size_t width) {
    std::string text;
    for (const Option& o : options_table) {
        if (o.section != section)
            continue;
        // For example "  --pass N" is 10 characters and is padded with spaces to width 20. A head
        // as long as width or longer ends the line instead, and the help starts on the next line
        // after width spaces.
        std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        if (head.size() >= width) // its text on a line of its own
            head += '\n';
        head.resize(head.back() == '\n' ? head.size() + width : width, ' ');
        text += head;
        // Each line end in the help is followed by width spaces, so continuation lines line up
        // under the first line.
        for (char h : help_text(o)) {
            text += h;
            if (h == '\n')
                text += std::string(width, ' ');
        }
        text += '\n';
    }
    return text;
}

} // namespace

bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error) {
    Parsing parsing{options, nullptr, {}};
    // The spelled names are set before the loop so that they are present even when parsing fails
    // partway.
    options.table.names = spelled_names();
    options.read.sheet_option = find_option("--sheet")->name;
    bool options_done = false;
    for (std::size_t i = 0; i != args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--", and for "-", an empty argument or anything not starting with '-', the
        // argument is an input.
        if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
            options.inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_done = true;
            continue;
        }
        // --option, --option VALUE or --option=VALUE.
        const std::size_t equals = arg.find('=');
        // With no '=', substr(0, npos) is the whole argument.
        const Option* option = find_option(arg.substr(0, equals));
        // A flag written with "=value" is reported as unknown rather than as taking no value.
        if (option == nullptr || (option->value == nullptr && equals != std::string::npos)) {
            error = "unknown option '" + printable(arg) + "'";
            return false;
        }
        std::string value;
        if (option->value != nullptr) {
            // "--pass=" gives an empty value, while "--pass" as the last argument is an error.
            if (equals == std::string::npos && i + 1 == args.size()) {
                error = std::string("option ") + option->name + " needs a value";
                return false;
            }
            // args[++i] takes the next argument as the value even when it starts with '-'.
            value = equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
            // Only options of once are recorded, so a repeatable option such as --homework never
            // trips this check.
            if (option->repeat == once) {
                if (std::find(parsing.given.begin(), parsing.given.end(), option->name) !=
                    parsing.given.end()) {
                    error = std::string(option->name) + " is given more than once";
                    return false;
                }
                parsing.given.push_back(option->name);
            }
        }
        if (!option->set(parsing, option->name, value, error))
            return false;
        // Any option that reads tables turns on CSV reading, and it stays on for the rest of
        // parsing.
        options.read.csv = options.read.csv || option->reads == tables;
        options.output.format = std::max(options.output.format, option->writes);
        // Help or version ends parsing at once: the later arguments and check_together are
        // skipped.
        if (options.help || options.version)
            return true;
    }
    if (!check_together(options, error))
        return false;
    // No FILE means standard input, named "-".
    if (options.inputs.empty())
        options.inputs.push_back("-");
    return true;
}

std::string usage() {
    return "usage: grades [--csv] [--fails | --all | --summary] [FILE...]\n"
           "       grades [--name PATTERN...] --midterm PATTERN --final PATTERN\n"
           "              --homework PATTERN... [--except PATTERN...] [OPTION...] [FILE...]\n"
           "       grades --show-columns [OPTION...] [FILE...]\n"
           "       grades [--course FILE] [OPTION...] [FILE...]\n"
           "       grades --new-course EXPORT\n"
           "Grades the student records in each FILE, or in standard input when no FILE\n"
           "is given or a FILE is -, and writes the passing students sorted by name,\n"
           "one line each: name, one space, grade. A FILE named .csv or .tsv is read as\n"
           "CSV, and one that is an Excel workbook (.xlsx) or an OpenDocument\n"
           "spreadsheet (.ods) as a table, as CSV is. Text in UTF-8, UTF-16 or\n"
           "Windows-1252 is read as such; lines end at LF, CR LF or a CR alone.\n"
           "\n"
           "A record is one line: a name, the midterm and final scores, then the\n"
           "homework scores, separated by blanks. The grade is 0.2 * midterm\n"
           "+ 0.4 * final + 0.4 * the median of the homework; below 60 fails.\n"
           "\n" +
           option_lines(Section::general, 20) +
           "\n"
           "Columns chosen by the header's names, as course platforms export them (each\n"
           "implies --csv; --midterm, --final and --homework go together):\n" +
           option_lines(Section::columns, 22) +
           "A PATTERN matches a whole header cell, letters in either case: * matches any\n"
           "run of characters, ? any one; every other character matches itself. In a\n"
           "platform's export (" +
           platform_names() +
           ", told\n"
           "from the header), the scores are chosen among its score columns only, and a\n"
           "PATTERN also matches a score column's title: its header without what the\n"
           "platform adds, such as Canvas's ' (501)'; its scores are percentages of\n"
           "the maxima it states. Without a platform, --name is needed.\n"
           "\n"
           "The course's grading policy (by default 20% midterm, 40% final, 40% the\n"
           "median of the homework, pass at 60):\n" +
           option_lines(Section::policy, 22) +
           "\n"
           "--fails, --all and --summary exclude each other.\n"
           "\n"
           "Exit status: 0 when every record was read and graded, 1 when a problem was\n"
           "reported (the other records are still graded), 2 for a wrong option.\n";
}

// passing and failing are decided by passes; all breaks out of the switch and writes every
// student.
bool written(Selection selection, const Policy& policy, double grade) {
    switch (selection) {
    case Selection::passing:
        return passes(policy, grade);
    case Selection::failing:
        return !passes(policy, grade);
    case Selection::all:
        break;
    }
    return true;
}

// Empty when no import is asked for or the platform takes one. Otherwise the message names the
// platform and lists the platforms to choose from.
std::string unwritable(const Options& options) {
    const Platform platform = options.output.import_for;
    if (platform == Platform::none || platform_descriptor(platform).import.taken)
        return "";
    return std::string(platform_name(platform)) +
           " takes no grade import; write the file for the course's platform (--import-for "
           "canvas, moodle, d2l, blackboard or sakai)";
}

std::string version_line() {
    return std::string("grades ") + GRADES_VERSION;
}
