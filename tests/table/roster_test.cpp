// Tests of rows into students or problems, and of reading whole rosters.
#include "roster.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

#include "bounds.h"
#include "chunked_source.h"
#include "collected.h"
#include "failing_buf.h"
#include "grade.h"
#include "spelled.h"
#include "text.h"

namespace {

TEST(ParseLineTest, SplitsOnBlanksIntoNameScoresAndHomework) {
    struct Case {
        const char* line;
        Line_kind kind;
        Student_info record; // for a record
        const char* problem; // for a problem
    };
    const Case cases[] = {
        {"Ann 70 80 90 85", Line_kind::record, {"Ann", 70, 80, {90, 85}}, ""},
        {"\t Ann\t70\r80 \v90\f85\r", Line_kind::record, {"Ann", 70, 80, {90, 85}}, ""},
        {"3Com 1 2 3", Line_kind::record, {"3Com", 1, 2, {3}}, ""}, // any name at all
        {"-5 1 2 3", Line_kind::record, {"-5", 1, 2, {3}}, ""},
        {"Ann 70 80", Line_kind::record, {"Ann", 70, 80, {}}, ""}, // graded later
        {"", Line_kind::blank, {}, ""},
        {" \t\r\v\f", Line_kind::blank, {}, ""},
        {"Ann", Line_kind::problem, {}, "expected midterm and final scores"},
        {"Ann 70", Line_kind::problem, {}, "expected midterm and final scores"},
        {"Ann x", Line_kind::problem, {}, "expected midterm and final scores"},
        {"Bob 70 80 9O", Line_kind::problem, {}, "not a score: 9O"},
        {"Bob x 80 y", Line_kind::problem, {}, "not a score: x"}, // the first one
        {"Bob 70 80 90 1e999", Line_kind::problem, {}, "not a score: 1e999"},
        {"Bob 70 \x1b[31m 90", Line_kind::problem, {}, "not a score: \\x1b[31m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.line));
        Student_info s;
        std::string problem;
        const Line_kind kind = parse_line(c.line, s, problem);
        ASSERT_EQ(kind, c.kind);
        if (kind == Line_kind::record) {
            EXPECT_EQ(s.name, c.record.name);
            EXPECT_EQ(s.midterm, c.record.midterm);
            EXPECT_EQ(s.final, c.record.final);
            EXPECT_EQ(s.homework, c.record.homework);
        } else if (kind == Line_kind::problem) {
            EXPECT_EQ(problem, c.problem);
        }
    }
}

// Each student's name and grade, the grade exactly: the shortest text that
// reads back as the same double.
std::string describe(const std::vector<Graded_student>& students) {
    std::string text;
    for (const Graded_student& s : students) {
        char grade[32];
        char* end = std::to_chars(grade, grade + sizeof grade, s.grade).ptr;
        text += s.name + " " + std::string(grade, end - grade) + "\n";
    }
    return text;
}

std::string describe(const std::vector<Roster_problem>& problems) {
    std::string text;
    for (const Roster_problem& p : problems)
        text += std::to_string(p.line) + ": " + p.message + "\n";
    return text;
}

struct Read_case {
    std::string text;
    std::string students; // as describe() writes them
    std::string problems;
};

// How a test reads CSV: as the command would, with these options.
struct Csv_options {
    Read_options read;
    Table_options table = spelled_table_options();
};

// Reads text as a roster: blank-separated, or CSV when csv is set.
std::vector<Roster_problem> read_text(std::istream& in, std::vector<Graded_student>& students,
                                      bool csv, const Csv_options& options = {}) {
    Stream_source source(in);
    Collected collected;
    read_text_as(csv ? Format::csv : Format::lines, source, collected, options.read, options.table);
    students = std::move(collected.students);
    return collected.problems;
}

// All that reading text as CSV hands on.
Collected csv_read(const std::string& text, const Csv_options& options = {}) {
    std::istringstream in(text);
    Stream_source source(in);
    Collected collected;
    read_text_as(Format::csv, source, collected, options.read, options.table);
    return collected;
}

// Reads the case whole, and again in reads of 1 to 5 bytes: the result must
// not depend on where the reads end.
void check_read(const Read_case& c, bool csv = false, const Csv_options& options = {}) {
    std::istringstream in(c.text);
    std::vector<Graded_student> students;
    const std::vector<Roster_problem> problems = read_text(in, students, csv, options);
    EXPECT_EQ(describe(students), c.students);
    EXPECT_EQ(describe(problems), c.problems);
    // Reads of a few bytes are only worth it, and only quick, on short texts.
    for (std::size_t size = 1; size != 6 && c.text.size() < 4096; ++size) {
        SCOPED_TRACE("read " + std::to_string(size) + " bytes at a time");
        Chunked_source source(c.text, {size});
        Collected collected;
        read_text_as(csv ? Format::csv : Format::lines, source, collected, options.read,
                     options.table);
        EXPECT_EQ(describe(collected.students), c.students);
        EXPECT_EQ(describe(collected.problems), c.problems);
    }
}

TEST(ReadRosterTest, GradesEveryLineOrNamesItAndGoesOn) {
    const Read_case cases[] = {
        {"Ann 70 80 90\nBob 70 80 9O\nCid 70 80 90\nDan 70 80 90\n", "Ann 82\nCid 82\nDan 82\n",
         "2: not a score: 9O\n"},
        {"Ann 70 80 90\n\n  \nBob\n70 80 90\nCid 70 80\n\x1b]0;x\x07 1 2\n", "Ann 82\n",
         "4: expected midterm and final scores\n"
         "5: 70: student has done no homework\n" // a line without a name
         "6: Cid: student has done no homework\n"
         "7: \\x1b]0;x\\x07: student has done no homework\n"},
        {"Ann 70 80 90", "Ann 82\n", ""},                                // no final line end
        {"Ann 70 80 90\r\nBob 50 40 30 20\r\n", "Ann 82\nBob 36\n", ""}, // CRLF
        {"Ann 70 80\r\n", "", "1: Ann: student has done no homework\n"},
        // a CR alone ends a line, and counts as one
        {"Ann 70 80 90\rBob 1\r\rCid 70 80 90\r\nDee x 1 1\r", "Ann 82\nCid 82\n",
         "2: expected midterm and final scores\n5: not a score: x\n"},
        {"Bob 1 2 3 3Com 4 5 6\n", "", "1: not a score: 3Com\n"},
        {"", "", ""},
        {"\n\n", "", ""},
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        check_read(c);
    }
}

TEST(ReadRosterTest, LinesBeyondSixteenMebibytesAreNamedAndSkipped) {
    // Blank padding keeps a line a record at any length.
    const std::string record = "Ann 70 80 90";
    const std::string longest = record + std::string(max_record_size - record.size(), ' ');
    const std::string too_long = longest + " ";
    const std::string huge(3 * max_record_size, 'x');
    const Read_case cases[] = {
        {longest + "\nBob 50 40 30\n", "Ann 82\nBob 38\n", ""},
        {longest, "Ann 82\n", ""},
        {too_long + "\nBob 50 40 30\n", "Bob 38\n", "1: line longer than 16 MiB\n"},
        {"Bob 50 40 30\n" + huge + "\nCid 70 80 90\n" + huge, "Bob 38\nCid 82\n",
         "2: line longer than 16 MiB\n4: line longer than 16 MiB\n"},
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(c.text.size());
        check_read(c);
    }
}

TEST(ReadRosterTest, FailingSourceIsReportedAndItsCutLineNotGraded) {
    // Whole lines read before the failure are kept; the line it cut is not graded.
    std::string text;
    for (int i = 0; i != 100000; ++i)
        text += "Ann 70 80 90\n";
    Failing_buf buf(text + "Bob 60 ");
    std::istream in(&buf);
    std::vector<Graded_student> students;
    const std::vector<Roster_problem> problems = read_text(in, students, false);
    EXPECT_EQ(describe(problems), "0: read error\n");
    EXPECT_LE(students.size(), 100000u);
    for (const Graded_student& s : students)
        ASSERT_EQ(s.name, "Ann");
}

TEST(ReadCsvRosterTest, QuotingAsRfc4180) {
    const Read_case cases[] = {
        {"Ann,70,80,90,85\n", "Ann 81\n", ""},
        {"\"Lee, Ann\",70,80,90\n", "Lee, Ann 82\n", ""},
        {"\"Say \"\"hi\"\"\",70,80,90\n", "Say \"hi\" 82\n", ""},
        {"\"Two\nlines\",70,80,90\nBob,50,40,30\n", "Two\nlines 82\nBob 38\n", ""},
        {"\"\",70,80,90\n", "", "1: expected a name\n"},
        {"  Ann\t , 70 ,\t80, 90 \n", "Ann 82\n", ""}, // blanks around fields
        {"\" Ann \",70,80,90\n", " Ann  82\n", ""},    // a name's quotes keep all
        {"Ann,\"70\",80,\"90\"\n", "Ann 82\n", ""},
        {"Ann,\" 70\",80,90\n", "Ann 82\n", ""}, // a score is trimmed
        {"Ann,\" 7 0\",80,90\n", "", "1: not a score: 7 0\n"},
        {"Ann,70,80,90\nBob", "Ann 82\n", "2: expected midterm and final scores\n"},
        {"A\"nn,70,80,90\n", "A\"nn 82\n", ""}, // a quote inside a field is text
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        check_read(c, true);
    }
}

TEST(ReadCsvRosterTest, SpreadsheetExportsHeadersAndEmptyCells) {
    const std::string bom = "\xef\xbb\xbf";
    const Read_case cases[] = {
        // a byte order mark and CRLF line ends, as spreadsheets write them
        {bom + "Name,Midterm,Final,HW1,HW2\r\nAnn,70,80,90,85\r\nBob,50,40,30,20\r\n",
         "Ann 81\nBob 36\n", ""},
        {bom + "Ann,70,80,90\r\n", "Ann 82\n", ""},
        // the header rule: neither the second nor the third field is a score
        {"Zed,90,90,90\nAnn,70,80,90\n", "Zed 90\nAnn 82\n", ""},
        {"Name,Midterm,Final\n", "", "0: no students\n"}, // a header alone says so
        {"Name,Mid,Final\n\nPoints Possible,10,10,10\n,,,\n", "", "0: no students\n"},
        {"\n,,,\n", "", ""},                                       // nothing at all: nothing to say
        {"\n,,,\nName,Mid,Final\nAnn,70,80,90\n", "Ann 82\n", ""}, // first non-empty
        {"Name,Mid,Final\nName,Mid,Final\n", "", "2: not a score: Mid\n"}, // one header only
        {"Ann,x,80,90\n", "", "1: not a score: x\n"}, // a score in field 3: a record
        // empty homework cells are skipped, not zeros; empty records are skipped
        {"Ann,70,80,,90,,\n,,,,\n\nBob,50,40,30,,\n", "Ann 82\nBob 38\n", ""},
        {"Ann,70,80,,,\n", "", "1: Ann: student has done no homework\n"},
        {"Ann,,80,90\nBob,70,,90\n,70,80,90\nCid,70\n", "",
         "1: expected midterm and final scores\n2: expected midterm and final scores\n"
         "3: expected a name\n4: expected midterm and final scores\n"},
        // a problem names the line where its record starts
        {"\"A\nB\",x,1,2\nCid,70,80,90\n", "Cid 82\n", "1: not a score: x\n"},
        // blanks inside a score's quotes are not the score's, as in a workbook
        {"Ann,\" 70 \",\"\t80\",\" 90 \",\" - \",\" EX\"\n", "Ann 82\n", ""},
        {"Ann,\" \",80,90\n", "", "1: expected midterm and final scores\n"},
        {",x,\"9 \"\n,\" \",\" \"\n", "", "1: expected a name\n"}, // a score, trimmed, is a score
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        check_read(c, true);
    }
}

TEST(ReadCsvRosterTest, UnclosedQuoteIsAProblemOfItsRecord) {
    const Read_case cases[] = {
        {"Ann,70,80,90\n\"Bob,70,80,90\nCid,70,80,90\n", "Ann 82\n", "2: unclosed quote\n"},
        {"Ann,70,80,\"90", "", "1: unclosed quote\n"},
        // an unclosed quote at the end of a very long input stops at the bound
        {"Ann,70,80,90\n\"" + std::string(max_record_size + 10, 'x'), "Ann 82\n",
         "2: record longer than 16 MiB\n"},
        {"\"" + std::string(max_record_size, 'x') + "\",1,2,3\nBob,50,40,30\n", "Bob 38\n",
         "1: record longer than 16 MiB\n"},
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(printable(c.text.substr(0, 40)));
        check_read(c, true);
    }
}

TEST(ReadRosterTest, ARecordOfExactly16MiBIsReadWithAnyLineEnd) {
    // Blanks pad a record to any length; the line end is not part of its size.
    for (const bool csv : {false, true}) {
        const std::string record = csv ? "Ann,70,80,90" : "Ann 70 80 90";
        const std::string longest = record + std::string(max_record_size - record.size(), ' ');
        const std::string problem =
            csv ? "1: record longer than 16 MiB\n" : "1: line longer than 16 MiB\n";
        for (const char* line_end : {"\n", "\r\n", ""}) {
            SCOPED_TRACE(std::string(csv ? "csv" : "lines") + " " + printable(line_end));
            check_read({longest + line_end, "Ann 82\n", ""}, csv);
            check_read({longest + " " + line_end, "", problem}, csv);
        }
    }
}

TEST(ReadRosterTest, SkipsAByteOrderMarkInEitherFormat) {
    const std::string bom = "\xef\xbb\xbf";
    check_read({bom + "Ann 70 80 90\n", "Ann 82\n", ""});
    check_read({bom, "", ""});
    check_read({bom + bom + "Ann 70 80 90\n", bom + "Ann 82\n", ""}); // only the first
    check_read({bom + "Ann,70,80,90\n", "Ann 82\n", ""}, true);
    check_read({"\xef\xbb"
                "Ann 70 80 90\n",
                "\xef\xbb"
                "Ann 82\n",
                ""}); // not a mark
}

TEST(ReadCsvRosterTest, ARowTooShortForACellHasItEmpty) {
    // Every row below holds the same sheet however its end is written: a
    // workbook leaves the trailing empty cells out, a CSV may write them.
    Csv_options zero;
    zero.table.missing = Missing::zero;
    const std::string header = "Name,Midterm,Final,HW1,HW2,HW3\n";
    const Read_case counted_as_zero[] = {
        {header + "Ann,50,50,90,80,\n", "Ann 62\n", ""},
        {header + "Ann,50,50,90,80\n", "Ann 62\n", ""},
        {header + "Ann,50,50,90,80,,,,\n", "Ann 62\n", ""},
        // without a header, the first record tells how wide the table is
        {"Ann,50,50,90,80,\nBob,50,50,90,80,70\n", "Ann 64\nBob 62\n", ""},
        {"Bob,50,50,90,80,70\nAnn,50,50,90,80\n", "Bob 62\nAnn 62\n", ""},
    };
    for (const Read_case& c : counted_as_zero) {
        SCOPED_TRACE(printable(c.text));
        check_read(c, true, zero);
    }
    // Not counted otherwise, the same number of cells either way.
    for (const char* row : {"Ann,50,50,90,80,\n", "Ann,50,50,90,80\n"}) {
        const Collected collected = csv_read(header + row);
        EXPECT_EQ(describe(collected.students), "Ann 64\n") << row;
        EXPECT_EQ(collected.cells_not_counted, 1u) << row;
    }
}

TEST(ReadCsvRosterTest, RowsThatAreNotStudentsAndHomeworkThatDoesNotCount) {
    const std::string long_token(100, 'x');
    const Read_case cases[] = {
        // the maxima that course platforms export, in any case, with blanks around
        {"    Points Possible,10,50,100\nAnn,70,80,90\n", "Ann 82\n", ""},
        {"Ann,70,80,90\n points POSSIBLE ,10,50,100\n", "Ann 82\n", ""},
        // no name and no score: skipped; no name with a score: a problem
        {"Ann,70,80,90\n,,,\n,Manual Posting,,\n,,,x\n", "Ann 82\n", ""},
        {"Ann,70,80,90\n,70,,\n,,,90\n", "Ann 82\n", "2: expected a name\n3: expected a name\n"},
        // homework that is not done, excused or not assigned is not a zero
        {"Ann,70,80,EX,-,N/A,,n/a,ex,90\n", "Ann 82\n", ""},
        {"Ann,70,80,EX,-\n", "", "1: Ann: student has done no homework\n"},
        {"Ann,70,80,90,x\n", "", "1: not a score: x\n"},
        {"Ann,70,80,90,--\n", "", "1: not a score: --\n"},
        // the markers are homework's only: a midterm or final must be a score
        {"Ann,-,80,90\nBob,70,EX,90\n", "", "1: not a score: -\n2: not a score: EX\n"},
        // a first record with an empty midterm or final is a record, not a header
        {"Ann,,,90\n", "", "1: expected midterm and final scores\n"},
        {"Ann,70,80," + long_token + "\n", "",
         "1: not a score: " + long_token.substr(0, 64) + "...\n"},
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        check_read(c, true);
    }
}

TEST(ReadCsvRosterTest, DelimiterOtherThanAComma) {
    Csv_options semicolon, tab, comma;
    semicolon.read.delimiter = ';';
    tab.read.delimiter = '\t';
    comma.read.delimiter = ',';
    // where the delimiter is not a comma, a comma between digits is a decimal one
    check_read({"Name;Mid;Final\n\"Lee; Ann\";70;80;90,5\nBob;70;80;90\nCy;1,5,0;80;9,0,0\n",
                "Lee; Ann 82.2\nBob 82\n", "4: not a score: 1,5,0\n"},
               true, semicolon);
    check_read({"Ann,70,80,\"90,5\"\n", "", "1: not a score: 90,5\n"}, true, comma);
    comma.read.decimal_comma = true;
    check_read({"Ann,70,80,\"90,5\",\"80,5 %\",\",5\"\n", "", "1: not a score: ,5\n"}, true, comma);
    check_read({"Ann,\"-1,5\",80,\"90,5\",\"80,5 %\"\n", "Ann 65.9\n", ""}, true, comma);
    // a blank that is the delimiter is not trimmed: two tabs leave an empty cell
    check_read({"Ann\t70\t80\t90\n Bob \t\t80\t90\n", "Ann 82\n",
                "2: expected midterm and final scores\n"},
               true, tab);
}

TEST(ReadCsvRosterTest, TheDelimiterIsFoundInTheFirstRecordThatIsNotEmpty) {
    const struct {
        const char* text;
        const char* students;
        char delimiter; // found, and handed to the sink
    } cases[] = {
        {"Name;Mid;Final;HW\nAnn;70;80;90,5\n", "Ann 82.2\n", ';'},
        {"Name\tMid\tFinal\tHW\nAnn\t70\t80\t90\n", "Ann 82\n", '\t'},
        {"Name|Mid|Final|HW\nAnn|70|80|90\n", "Ann 82\n", '|'},
        // blank records first; delimiters inside quotes do not count
        {"\n  \n\"A;B;C;D\",Mid,Final,HW\nAnn,70,80,90\n", "Ann 82\n", ','},
        // ties go in the order , ; tab |; none at all is a comma
        {"N;M,F\nAnn;70,80\n", "", ','},
        {"Ann\n", "", ','},
        // a CR alone ends the first record too
        {"Name;Mid;Final;HW\rAnn;70;80;90\r", "Ann 82\n", ';'},
        // decimal commas do not outweigh the semicolons between them
        {"Ann;70,5;80,5;90,5\n", "Ann 82.5\n", ';'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printable(c.text));
        const Collected collected = csv_read(c.text);
        EXPECT_EQ(describe(collected.students), c.students);
        EXPECT_EQ(collected.delimiter, c.delimiter);
    }
}

TEST(ReadCsvRosterTest, ColumnsChosenByHeader) {
    Csv_options gradescope;
    gradescope.table.columns.name = {"First Name", "Last Name"};
    gradescope.table.columns.midterm = {"midterm"};
    gradescope.table.columns.final = {"final*"};
    gradescope.table.columns.homework = {"HW*"};
    gradescope.table.columns.except = {"* - *"};
    const std::string header = "First Name,Last Name,SID,HW1,HW1 - Max Points,Midterm,HW2,"
                               "HW2 - Submission Time,Final Exam\n";
    const Read_case cases[] = {
        {header + "Ann,Lee,1,90,10,70,EX,2026-01-01,80\n Bob ,,2,30,10,50,20,,40\n",
         "Ann Lee 82\nBob 36\n", ""},
        // blank records before the header; a row shorter than the header; cells past it
        {"\n,,\n" + header + "Ann,Lee,1,90,10,70\nCid,,3,90,10,70,80,x,80,junk,\n", "Cid 80\n",
         "4: expected midterm and final scores\n"},
        {header + ",,,,,,,,\n,,9,,,,,,\n,,9,1,,,,,\n", "", "4: expected a name\n"},
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        check_read(c, true, gradescope);
    }
}

TEST(ReadCsvRosterTest, ScoresWrittenAsPercentages) {
    check_read({"Ann,70 %,80%,90.0 %,EX,-\nBob,70,80,%\n", "Ann 82\n", "2: not a score: %\n"},
               true);
}

TEST(ReadCsvRosterTest, PercentOfEachColumnsMaximum) {
    Csv_options o;
    o.table.percent = true;
    o.table.columns.name = {"Name"};
    o.table.columns.midterm = {"Mid*"};
    o.table.columns.final = {"Final*"};
    o.table.columns.homework = {"HW*"};
    o.table.columns.except = {"* - Max Points"};
    const std::string header = "Name,Midterm [50],Final,HW1,HW1 - Max Points\n";
    const Read_case cases[] = {
        // Points Possible before the first student gives Final's; HW1's is the row's own
        {header + ",,,,\nPoints Possible,,100,,\nAnn,40,80,9,10\nBob,25,50,4,8\n"
                  "Points Possible,1,1,1,1\nCid,50,100,80 %,20\n",
         "Ann 84\nBob 50\nCid 92\n", ""},
        // no maximum: reported at the first row that is not skipped, no student graded
        {header + ",,,,\nAnn,40,80,9,10\nBob,25,50,4,8\n", "",
         "3: no maximum for column Final (give one with --max)\n"},
        // a Points Possible row after the first student is skipped, too late
        {header + "Ann,40,80,9,10\nPoints Possible,,100,,\n", "",
         "2: no maximum for column Final (give one with --max)\n"},
        {header + "Points Possible,,(read only),,\nAnn,40,80,9,10\n", "",
         "2: not a maximum for column Final: (read only)\n"},
        // a bad Max Points cell costs its row only, and only when a score needs it
        {header + "Points Possible,,100,,\nAnn,40,80,9,none\nBob,25,50,EX,\nCid,25,50,4,8\n",
         "Cid 50\n",
         "3: not a maximum for column HW1: none\n4: Bob: student has done no homework\n"},
        // an empty one too, when no other source gives HW1 one
        {header + "Points Possible,,100,,\nAnn,40,80,9,\nCid,25,50,4,8\n", "Cid 50\n",
         "3: no maximum for column HW1 (give one with --max)\n"},
        // a second Points Possible row before the first student: the first stands
        {header + "Points Possible,,100,,\nPoints Possible,,10,,\nCid,25,50,4,8\n", "Cid 50\n",
         "3: a second Points Possible row\n"},
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        check_read(c, true, o);
    }
    Csv_options with_max = o;
    with_max.table.maxima = {{"F*", 200}, {"Final", 100}};
    check_read({header + "Points Possible,,100,,\nAnn,40,80,9,10\n", "Ann 68\n", ""}, true,
               with_max);
}

TEST(ReadCsvRosterTest, HeaderProblemsStopTheInput) {
    Csv_options o;
    o.table.columns.name = {"Name"};
    o.table.columns.midterm = {"Mid*"};
    o.table.columns.final = {"Final"};
    o.table.columns.homework = {"HW*"};
    const Read_case cases[] = {
        {"\nName,Midterm 1,Midterm 2,Final,Lab\nAnn,70,70,80,90\n", "",
         "2: --midterm 'Mid*' matches 2 columns: Midterm 1, Midterm 2\n"
         "2: no column matches --homework 'HW*'\n"},
        {"Name,Mid,HW Final,HW1\nAnn,70,80,90\n", "", "1: no column matches --final 'Final'\n"},
        {"Name,Mid,Final,HW1,Final\n", "", "1: --final 'Final' matches 2 columns: Final, Final\n"},
    };
    for (const Read_case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        check_read(c, true, o);
    }
    Csv_options chosen_twice = o;
    chosen_twice.table.columns.midterm = {"*Mid*"};
    chosen_twice.table.columns.homework = {"HW*"};
    check_read({"Name,Final,HW1,HW Mid\x1b\n", "",
                "1: column HW Mid\\x1b is chosen by both --midterm and --homework\n"},
               true, chosen_twice);
}

} // namespace
