#include "options.h"

#include "text.h"

namespace {

// The options that take a value, and where each value goes.
std::vector<std::string>* value_list(const std::string& option, Options& o) {
    Column_patterns& c = o.table.columns;
    if (option == "--name")
        return &c.name;
    if (option == "--midterm")
        return &c.midterm;
    if (option == "--final")
        return &c.final;
    if (option == "--homework")
        return &c.homework;
    if (option == "--except")
        return &c.except;
    return nullptr;
}

bool takes_value(const std::string& option) {
    static const char* const with_value[] = {"--name",   "--midterm",   "--final", "--homework",
                                             "--except", "--delimiter", "--max",   "--sheet"};
    for (const char* o : with_value) {
        if (option == o)
            return true;
    }
    return false;
}

// The delimiter a --delimiter value names.
bool parse_delimiter(const std::string& value, char& delimiter) {
    if (value == "tab") {
        delimiter = '\t';
        return true;
    }
    if (value.size() != 1 || value[0] == '"' || value[0] == '\r' || value[0] == '\n')
        return false;
    delimiter = value[0];
    return true;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i != items.size(); ++i) {
        if (i != 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// Sets the option that takes a value; false, with the error, for a wrong value.
bool set_value(const std::string& option, const std::string& value, Options& options,
               std::string& error) {
    if (option == "--sheet") {
        options.sheet = value;
        return true;
    }
    options.csv = true; // every other option with a value is one of a table
    if (option == "--delimiter") {
        if (parse_delimiter(value, options.table.delimiter))
            return true;
        error = "--delimiter takes one byte other than a quote, CR and LF, or tab: '" +
                printable(value) + "'";
        return false;
    }
    if (option == "--max") {
        Max_option max;
        if (!parse_max_option(value, max)) {
            error = "--max takes PATTERN=N, N a score above 0: '" + printable(value) + "'";
            return false;
        }
        options.table.maxima.push_back(max);
        return true;
    }
    std::vector<std::string>& list = *value_list(option, options);
    if ((option == "--midterm" || option == "--final") && !list.empty()) {
        error = option + " is given more than once";
        return false;
    }
    list.push_back(value);
    return true;
}

// Sets an option without a value; false, with the error, for an unknown one or
// a second report option that is not the first. report_option is the one given.
bool set_flag(const std::string& arg, Options& options, const char*& report_option,
              std::string& error) {
    Report report;
    if (arg == "--csv") {
        options.csv = true;
        return true;
    } else if (arg == "--percent") {
        options.table.percent = true;
        return true;
    } else if (arg == "--help") {
        options.help = true;
        return true;
    } else if (arg == "--fails") {
        report = Report::failing;
    } else if (arg == "--all") {
        report = Report::all;
    } else if (arg == "--summary") {
        report = Report::summary;
    } else {
        error = "unknown option '" + printable(arg) + "'";
        return false;
    }
    if (report_option != nullptr && report != options.report) {
        error = std::string(report_option) + " and " + arg + " exclude each other";
        return false;
    }
    report_option = arg == "--fails" ? "--fails" : arg == "--all" ? "--all" : "--summary";
    options.report = report;
    return true;
}

// Checks the options that go together; false, with the error, when they do not.
bool check_together(const Options& options, std::string& error) {
    const Column_patterns& c = options.table.columns;
    if (c.given()) {
        std::vector<std::string> missing;
        if (c.name.empty())
            missing.push_back("--name");
        if (c.midterm.empty())
            missing.push_back("--midterm");
        if (c.final.empty())
            missing.push_back("--final");
        if (c.homework.empty())
            missing.push_back("--homework");
        if (!missing.empty()) {
            error = "columns chosen by header also need " + listed(missing);
            return false;
        }
    } else if (!c.except.empty() || options.table.percent) {
        error = std::string(options.table.percent ? "--percent" : "--except") +
                " needs --name, --midterm, --final and --homework";
        return false;
    }
    if (!options.table.maxima.empty() && !options.table.percent) {
        error = "--max needs --percent";
        return false;
    }
    return true;
}

} // namespace

bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error) {
    const char* report_option = nullptr;
    bool options_done = false;
    for (std::size_t i = 0; i != args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
            options.inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_done = true;
            continue;
        }
        // An option with a value: --option VALUE or --option=VALUE.
        const std::size_t equals = arg.find('=');
        const std::string option = arg.substr(0, equals);
        if (takes_value(option)) {
            if (equals == std::string::npos && i + 1 == args.size()) {
                error = "option " + option + " needs a value";
                return false;
            }
            const std::string value =
                equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
            if (!set_value(option, value, options, error))
                return false;
            continue;
        }
        if (!set_flag(arg, options, report_option, error))
            return false;
        if (options.help)
            return true;
    }
    if (!check_together(options, error))
        return false;
    if (options.inputs.empty())
        options.inputs.push_back("-");
    return true;
}
