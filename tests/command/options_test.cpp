// Tests of the command line: options, values, inputs and usage errors.
#include "options.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The options as a line of text, or "error: ..." for a usage error.
std::string parse(const std::vector<const char*>& args) {
    // Each parse starts from a default Options; parse_options fills it and on failure returns
    // false with the message in error.
    Options o;
    std::string error;
    // The arguments hold no program name: an empty list parses, and with no input named the inputs
    // are "-".
    if (!parse_options(std::vector<std::string>(args.begin(), args.end()), o, error))
        return "error: " + error;
    std::ostringstream text;
    const Column_patterns& c = o.table.columns;
    // Writes label=item followed by a space for each item; an empty list writes nothing, so
    // options not given leave no trace.
    auto list = [&text](const char* label, const std::vector<std::string>& items) {
        for (const std::string& i : items)
            text << label << "=" << i << " ";
    };
    // The report: 0 passing, 1 failing, 2 all (with the result), 3 the summary.
    const int report =
        o.output.format == Output_format::summary ? 3 : static_cast<int>(o.output.selection);
    // A delimiter of 0 means none was chosen and is shown as the default ','; tab is shown as 'T'
    // so the line stays printable.
    const char delimiter = o.read.delimiter == 0 ? ',' : o.read.delimiter;
    text << (o.help ? "help " : "") << (o.read.csv ? "csv " : "") << "report=" << report
         << " delim=" << (delimiter == '\t' ? 'T' : delimiter) << " ";
    list("name", c.name);
    list("mid", c.midterm);
    list("fin", c.final);
    list("hw", c.homework);
    list("except", c.except);
    // Shown only when given; platform_name gives display names, "D2L" for d2l and "no platform"
    // for none.
    if (o.table.platform_given)
        text << "platform=" << platform_name(o.table.platform) << " ";
    // "zero" comes from the value and "missing-given" from the flag, so --missing skip shows only
    // "missing-given".
    text << (o.table.missing == Missing::zero ? "zero " : "")
         << (o.table.missing_given ? "missing-given " : "") << (o.table.show_columns ? "show " : "")
         << (o.table.percent ? "percent " : "") << (o.table.points ? "points " : "")
         << (o.read.decimal_comma ? "decimal-comma " : "");
    // "--max HW*=10" is split at '=' into the pattern HW* and the figure 10, while a --homework
    // value such as "Lab=*" is kept whole.
    for (const Max_option& m : o.table.maxima)
        text << "max=" << m.pattern << ":" << m.max << " ";
    if (!o.read.sheet.empty())
        text << "sheet=" << o.read.sheet << " ";
    if (!o.read.encoding.empty())
        text << "encoding=" << o.read.encoding << " ";
    // The policy, where it is not the default.
    const Policy& p = o.policy;
    // Policy figures are shown only when their flag is set, so a default policy adds nothing;
    // --weights 30,30,40 is stored as the fractions 0.3, 0.3 and 0.4.
    if (p.weights_given)
        text << "weights=" << p.weights[0] << "," << p.weights[1] << "," << p.weights[2] << " ";
    if (p.rule_given)
        text << "rule=" << (p.rule == Homework_rule::mean ? "mean" : "median") << " ";
    if (p.drop_given)
        text << "drop=" << p.drop_lowest << " ";
    if (p.pass_given)
        text << "pass=" << p.pass << " ";
    // A letter without a bound, as F in "A=90,B=80,F", gets negative infinity, which the stream
    // writes as "-inf".
    for (const Letter& l : p.letters)
        text << "letter=" << l.label << ":" << l.bound << " ";
    list("in", o.inputs);
    return text.str();
}

// The "--delimiter" and column options also set csv, while policy options such as --weights do
// not, as the last case shows.
TEST(ParseOptionsTest, ReadsOptionsValuesAndInputs) {
    const std::pair<std::vector<const char*>, std::string> cases[] = {
        {{}, "report=0 delim=, in=- "},
        {{"a.txt", "-", "--fails"}, "report=1 delim=, in=a.txt in=- "},
        {{"--csv", "--all", "--all"}, "csv report=2 delim=, in=- "},
        {{"--summary", "--", "--all", "-x"}, "report=3 delim=, in=--all in=-x "},
        {{"--delimiter", ";"}, "csv report=0 delim=; in=- "},
        {{"--delimiter=tab", "f.csv"}, "csv report=0 delim=T in=f.csv "},
        {{"--name", "First Name", "--name=Last Name", "--midterm", "Mid*", "--final=Final",
          "--homework", "HW*", "--homework", "Lab=*", "--except", "* - *"},
         "csv report=0 delim=, name=First Name name=Last Name mid=Mid* fin=Final hw=HW* "
         "hw=Lab=* except=* - * in=- "},
        {{"--name", "--midterm", "--midterm", "x", "--final", "", "--homework", "-"},
         "csv report=0 delim=, name=--midterm mid=x fin= hw=- in=- "},
        {{"--help", "--bogus"}, "help report=0 delim=, "},
        // with a platform --name is not needed; --show-columns needs no column option
        {{"--platform", "d2l", "--midterm", "M", "--final", "F", "--homework", "H"},
         "csv report=0 delim=, mid=M fin=F hw=H platform=D2L in=- "},
        {{"--platform=none", "--missing", "zero", "--name", "N", "--midterm", "M", "--final", "F",
          "--homework", "H"},
         "csv report=0 delim=, name=N mid=M fin=F hw=H platform=no platform zero missing-given "
         "in=- "},
        {{"--show-columns", "--homework", "HW*", "--percent"},
         "csv report=0 delim=, hw=HW* show percent in=- "},
        {{"--show-columns"}, "csv report=0 delim=, show in=- "},
        // every option's effect, the policy's too
        {{"--percent", "--max", "HW*=10", "--max=Quiz=2.5", "--midterm", "M", "--final", "F",
          "--homework", "H", "--name", "N"},
         "csv report=0 delim=, name=N mid=M fin=F hw=H percent max=HW*:10 max=Quiz:2.5 in=- "},
        {{"--points", "--missing", "skip", "--decimal-comma", "--sheet", "Fall", "--encoding",
          "UTF-16LE"},
         "csv report=0 delim=, missing-given points decimal-comma sheet=Fall encoding=UTF-16LE "
         "in=- "},
        {{"--weights", "30,30,40", "--homework-rule", "mean", "--drop-lowest", "0", "--pass", "50",
          "--letters", "A=90,B=80,F"},
         "report=0 delim=, weights=0.3,0.3,0.4 rule=mean drop=0 pass=50 letter=A:90 letter=B:80 "
         "letter=F:-inf in=- "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.first), c.second) << c.second;
}

// --fails and --all exclude each other, though "--all --all" parses; --midterm, --final, --sheet
// and --delimiter may be given once only, while --name and --homework repeat.
TEST(ParseOptionsTest, UsageErrors) {
    const std::pair<std::vector<const char*>, std::string> cases[] = {
        {{"--bogus"}, "error: unknown option '--bogus'"},
        {{"--csv=yes"}, "error: unknown option '--csv=yes'"},
        {{"--fails", "--all"}, "error: --fails and --all exclude each other"},
        {{"--name"}, "error: option --name needs a value"},
        {{"--delimiter", "ab"},
         "error: --delimiter takes one byte other than a quote, CR and LF, or tab: 'ab'"},
        {{"--delimiter", "\""},
         "error: --delimiter takes one byte other than a quote, CR and LF, or tab: '\"'"},
        {{"--delimiter="},
         "error: --delimiter takes one byte other than a quote, CR and LF, or tab: ''"},
        {{"--name", "N"},
         "error: columns chosen by header also need --midterm, --final and --homework"},
        {{"--name", "N", "--midterm", "M", "--homework", "H"},
         "error: columns chosen by header also need --final"},
        {{"--midterm", "M", "--midterm", "N"}, "error: --midterm is given more than once"},
        {{"--final=F", "--final", "F"}, "error: --final is given more than once"},
        {{"--sheet", "A", "--sheet=B"}, "error: --sheet is given more than once"},
        {{"--delimiter", ";", "--delimiter", ";"}, "error: --delimiter is given more than once"},
        {{"--except", "x"}, "error: --except needs --midterm, --final and --homework"},
        {{"--platform", "Canvas"},
         "error: unknown platform 'Canvas' (canvas, gradescope, d2l, blackboard, sakai, moodle, "
         "none)"},
        {{"--missing", "0"}, "error: --missing takes skip or zero: '0'"},
        {{"--homework-rule", "mode"}, "error: --homework-rule takes median or mean: 'mode'"},
        {{"--percent", "--points", "--name", "N", "--midterm", "M", "--final", "F", "--homework",
          "H"},
         "error: --percent and --points exclude each other"},
        {{"--points", "--max", "H=1", "--name", "N", "--midterm", "M", "--final", "F", "--homework",
          "H"},
         "error: --max needs --percent, not --points"},
        {{"--encoding", "klingon"}, "error: --encoding takes an encoding iconv knows: 'klingon'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.first), c.second) << c.second;
}

// An output's form as a word; a form added later fails to compile here.
const char* form_word(Output_format format) {
    switch (format) {
    case Output_format::list:
        return "list";
    case Output_format::csv:
        return "csv";
    case Output_format::explain:
        return "explain";
    case Output_format::html:
        return "html";
    case Output_format::import:
        return "import";
    case Output_format::summary:
        return "summary";
    case Output_format::columns:
        return "columns";
    case Output_format::new_course:
        return "new course";
    }
    // Reached only by a value outside the enumerators listed.
    return "?";
}

TEST(ParseOptionsTest, EachOptionAsksForItsOutput) {
    const struct {
        std::vector<const char*> args;
        // The delimiter shows as '0' when none was chosen, unlike parse's ','; "result" marks an
        // output that carries the pass or fail result.
        std::string output; // form, selection, result, delimiter, and the names the table's
                            // messages give the options
    } cases[] = {
        {{}, "list passing - 0"},
        {{"--all"}, "list all result 0"},
        {{"--fails"}, "list failing - 0"},
        {{"--csv"}, "csv passing - 0"},
        {{"--all", "--csv"}, "csv all result 0"},
        {{"--delimiter", ";"}, "csv passing - ;"},
        {{"--decimal-comma"}, "csv passing - 0"},
        {{"--platform", "canvas"}, "csv passing - 0"},
        {{"--percent", "--name", "N", "--midterm", "M", "--final", "F", "--homework", "H"},
         "csv passing - 0"},
        {{"--summary"}, "summary all - 0"},
        {{"--summary", "--csv"}, "summary all - 0"},
        {{"--csv", "--summary"}, "summary all - 0"},
        {{"--show-columns"}, "columns passing - 0"},
        {{"--show-columns", "--summary"}, "columns all - 0"},
        {{"--sheet", "Fall"}, "list passing - 0"},
        {{"--import-for", "sakai"}, "import all - 0"},
        {{"--explain"}, "explain all result 0"},
        {{"--explain", "--csv"}, "explain all result 0"},
        {{"--html"}, "html all - 0"},
        {{"--new-course", "export.csv"}, "new course passing - 0"},
        {{"--html", "--csv"}, "html all - 0"},
        {{"--show-columns", "--html"}, "columns all - 0"},
        {{"--show-columns", "--import-for", "sakai"}, "columns all - 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        Options o;
        std::string error;
        // A failed parse ends the whole test, since ASSERT returns from the test body, not from
        // this iteration.
        ASSERT_TRUE(parse_options(std::vector<std::string>(c.args.begin(), c.args.end()), o, error))
            << error;
        // Indexed by the selection's value, 0 passing, 1 failing, 2 all, the same numbering parse
        // prints as report.
        const char* selections[] = {"passing", "failing", "all"};
        const std::string output = std::string(form_word(o.output.format)) + " " +
                                   selections[static_cast<int>(o.output.selection)] + " " +
                                   (o.output.result ? "result" : "-") + " " +
                                   (o.output.delimiter == 0 ? '0' : o.output.delimiter);
        EXPECT_EQ(output, c.output);
        // Every case, whatever its arguments, must leave the option names the table's messages use
        // at their usual spellings, compared here as one joined string.
        const Option_names& n = o.table.names;
        EXPECT_EQ(n.name + n.midterm + n.final + n.homework + n.max + n.platform + n.csv +
                      o.read.sheet_option,
                  "--name--midterm--final--homework--max--platform--csv--sheet");
    }
}

} // namespace
