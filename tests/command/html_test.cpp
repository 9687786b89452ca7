// Tests of the class report's page: well-formed, self-contained, every
// student and every problem on it, the counts right, and text from the
// inputs shown as text, however hostile; and the statistics it shows.
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "run_program.h"
#include "statistics.h"

namespace {

Run_result run_grades(const std::string& args, const std::string& input = "") {
    return run_program(std::string("cd ") + TEST_DATA_DIR + " && " + GRADES + " " + args, input);
}

// Why page is not well-formed: every element closed in the order opened
// (void elements and self-closed SVG ones apart), every attribute quoted,
// no stray '<'; empty when it is.
std::string unbalanced(const std::string& page) {
    static const std::vector<std::string> void_elements = {"meta", "br",   "img",
                                                           "hr",   "link", "input"};
    static const std::regex tag(
        R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)((?:\s+[a-zA-Z][a-zA-Z0-9:-]*="[^"<]*")*)\s*(/?)>)");
    std::vector<std::string> open;
    std::size_t at = page.find('>') + 1; // after the doctype
    while ((at = page.find('<', at)) != std::string::npos) {
        std::smatch m;
        const std::string rest = page.substr(at, 2000);
        if (!std::regex_search(rest, m, tag, std::regex_constants::match_continuous))
            return "not a tag at " + std::to_string(at) + ": " + rest.substr(0, 40);
        const std::string name = m[2];
        if (m[1] == "/") {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
            open.pop_back();
        } else if (m[4] != "/" && std::find(void_elements.begin(), void_elements.end(), name) ==
                                      void_elements.end()) {
            open.push_back(name);
        }
        at += static_cast<std::size_t>(m.length(0));
    }
    return open.empty() ? "" : "<" + open.back() + "> not closed";
}

// The number of times what occurs in text.
std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The part of page from the heading with this text to the next heading.
std::string section(const std::string& page, const std::string& heading) {
    const std::size_t start = page.find(">" + heading + "</h2>");
    if (start == std::string::npos)
        return "";
    return page.substr(start, page.find("<h2", start) - start);
}

TEST(HtmlTest, APageOfTheWholeClassThatStandsAlone) {
    const Run_result run = run_grades("--html --letters A=90,B=80,C=70,D=60,F roster.txt "
                                      "bad_record.txt");
    const std::string& page = run.out;
    EXPECT_EQ(unbalanced(page), "");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    // nothing to run and nothing fetched: inline styles and data: images alone
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                        "'none'; style-src 'unsafe-inline'; img-src data:\">"),
              std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_FALSE(std::regex_search(page, std::regex(R"(\son[a-z]+\s*=)")));
    EXPECT_FALSE(std::regex_search(page, std::regex(R"((src|href)\s*=)")));
    EXPECT_EQ(occurrences(page, "://"), occurrences(page, "xmlns=\"http://www.w3.org/2000/svg\""));
    // every student of both inputs, the failing too, once in the list of all
    const Run_result all = run_grades("--all roster.txt bad_record.txt");
    const std::string students = section(page, "Every student");
    EXPECT_EQ(occurrences(students, "<tr><td>"), occurrences(all.out, "\n"));
    EXPECT_EQ(occurrences(students, "<td class=\"fail\">fail</td>"),
              occurrences(all.out, " fail\n"));
    // every problem, with its input and line, as standard error had it
    const std::string problems = section(page, "Problems");
    EXPECT_EQ(occurrences(problems, "<li>"), occurrences(run.err, "\n")) << run.err;
    EXPECT_NE(problems.find("<li>bad_record.txt:2: "), std::string::npos) << problems;
    EXPECT_EQ(run.status, 1); // as for any input with a problem
    // each chart has its text alternative; the letters have theirs
    EXPECT_EQ(occurrences(page, "<svg"), occurrences(page, "<title>") - 1);
    EXPECT_EQ(occurrences(page, "<svg"), occurrences(page, "<desc>"));
    EXPECT_NE(page.find("<h2>Letters</h2>"), std::string::npos);
}

TEST(HtmlTest, CountsAndFiguresOfASmallClass) {
    const Run_result run =
        run_grades("--html", "Ann 70 80 90 85\nBo 50 50 50\nCy 62 62 62\nDee 90 90 -\n");
    const std::string& page = run.out;
    // Dee's homework is no score: a problem, not a student
    const struct {
        const char* label;
        const char* figure;
    } counts[] = {{"Students", "3"}, {"Passing", "2"}, {"Failing", "1"}, {"Mean", "64.3333"},
                  {"Median", "62"},  {"Min", "50"},    {"Max", "81"}};
    for (const auto& c : counts)
        EXPECT_NE(page.find(std::string("<tr><th>") + c.label + "</th><td class=\"n\">" + c.figure +
                            "</td></tr>"),
                  std::string::npos)
            << c.label;
    // near the pass mark: Bo failing (50) and Cy (62) within 5 points above 60; not Ann
    const std::string near = section(page, "Near or under the pass mark");
    EXPECT_NE(near.find("<td>Bo</td>"), std::string::npos);
    EXPECT_NE(near.find("<td>Cy</td>"), std::string::npos);
    EXPECT_EQ(near.find("<td>Ann</td>"), std::string::npos);
    EXPECT_NE(section(page, "Problems").find("<li>-:4: "), std::string::npos);
}

TEST(HtmlTest, TextFromTheInputsIsShownAsText) {
    const Run_result run =
        run_grades("--html --csv", "Name,Midterm,Final,HW1\n"
                                   "<script>alert(1)</script>,70,80,90\n"
                                   "\"\"\"><img src=x onerror=alert(1)>\",70,80,90\n"
                                   "Eve & 'Co',70,80,<b>\n");
    const std::string& page = run.out;
    EXPECT_EQ(unbalanced(page), "");
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    // the problem's cell, in a message, is escaped too
    EXPECT_NE(section(page, "Problems").find("&lt;b&gt;"), std::string::npos);
}

TEST(HtmlTest, NoStudentSaysSo) {
    const Run_result run = run_grades("--html", "");
    EXPECT_EQ(unbalanced(run.out), "");
    EXPECT_NE(run.out.find("<p>No student was graded.</p>"), std::string::npos);
    EXPECT_EQ(run.out.find("<svg"), std::string::npos);
}

TEST(HtmlTest, FiguresWithTheInputsDecimalComma) {
    const Run_result run =
        run_grades("--html --csv", "Name;Midterm;Final;HW1\nAnn;70,5;80;90\nBo;60;60;60,5\n");
    EXPECT_NE(run.out.find("<td class=\"n\">70,5</td>"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("<td class=\"n\">70.5</td>"), std::string::npos);
}

TEST(StatisticsTest, QuartilesAsSpreadsheetsInterpolateThem) {
    const struct {
        std::vector<double> figures;
        Statistics expected;
    } cases[] = {
        {{}, Statistics{}},
        {{7}, {1, 7, 7, 7, 7, 7, 7, 0}},
        {{4, 1, 3, 2}, {4, 1, 1.75, 2.5, 3.25, 4, 2.5, 1.118033988749895}},
        // repeated figures count each time
        {{10, 10, 10, 40}, {4, 10, 10, 10, 17.5, 40, 17.5, 12.99038105676658}},
        // whole percentages and other figures, below 0 and above 100, in one order
        {{-5, 0.5, 50, 100, 100.5, 100},
         {6, -5, 12.875, 75, 100, 100.5, 57.666666666666664, 45.95801223822554}},
    };
    for (const auto& c : cases) {
        Figures figures;
        for (double x : c.figures)
            figures.add(x);
        const Statistics s = statistics(figures);
        const Statistics& e = c.expected;
        EXPECT_EQ(s.count, e.count);
        EXPECT_DOUBLE_EQ(s.min, e.min);
        EXPECT_DOUBLE_EQ(s.first_quartile, e.first_quartile);
        EXPECT_DOUBLE_EQ(s.median, e.median);
        EXPECT_DOUBLE_EQ(s.third_quartile, e.third_quartile);
        EXPECT_DOUBLE_EQ(s.max, e.max);
        EXPECT_DOUBLE_EQ(s.mean, e.mean);
        EXPECT_NEAR(s.deviation, e.deviation, 1e-12);
    }
}

} // namespace
