// Tests of the CSV reader and of CSV fields.
#include "csv.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "bounds.h"
#include "chunked_source.h"
#include "failing_buf.h"
#include "rows.h"
#include "text.h"

namespace {

// Every record of text as "LINE: cell|cell|...", or "LINE: problem"; the
// same whether the text is read at once or in reads of 1 to 5 bytes.
std::string records(const std::string& text, char delimiter = ',') {
    std::istringstream in(text);
    Stream_source source(in);
    Csv_reader reader(source, delimiter);
    const std::string whole = rows_read(reader);
    // Reads of a few bytes are only worth it, and only quick, on short texts.
    for (std::size_t size = 1; size != 6 && text.size() < 4096; ++size) {
        Chunked_source chunked(text, {size});
        Csv_reader in_pieces(chunked, delimiter);
        EXPECT_EQ(rows_read(in_pieces), whole) << "read " << size << " bytes at a time";
    }
    return whole;
}

TEST(CsvReaderTest, SplitsRecordsIntoCellsWithTheirLines) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a,b,c\n", "1: a|b|c\n"},
        {"a,b,c", "1: a|b|c\n"},
        {"a,b\r\nc,d\r\n", "1: a|b\n2: c|d\n"},
        {"\n,\n", "1: \n2: |\n"},
        {"\"Lee, Ann\",70\n", "1: Lee, Ann|70\n"},
        {"\"Say \"\"hi\"\"\",1\n", "1: Say \"hi\"|1\n"},
        {"\"two\nlines\",1\nnext,2\n", "1: two\\x0alines|1\n3: next|2\n"},
        {"  a \t, \" b \" ,c\r\n", "1: a| b |c\n"}, // blanks around, kept inside quotes
        {"\"ab\"c,\"ab\" c d,x\"y\"\n", "1: abc|abc d|x\"y\"\n"},
        {"\xef\xbb\xbf"
         "a,b\n",
         "1: a|b\n"},
        {"\xef\xbb"
         "a\n",
         "1: \xef\xbb"
         "a\n"},
        {"a\n\"open,1\nb,2\n", "1: a\n2: unclosed quote\n"},
        {",,\n", "1: ||\n"},
        {"\"\",\"\"\"\"\n", "1: |\"\n"},
        // a CR alone ends a record, as old Macs wrote; inside quotes it is
        // text, and a line as an editor shows it
        {"a,b\rc,d\r", "1: a|b\n2: c|d\n"},
        {"a \r\r\"x\ry\",1 \r\nb", "1: a\n2: \n3: x\\x0dy|1\n5: b\n"},
        {"\"x\r\ny\r\r\nz\",1\rb", "1: x\\x0d\\x0ay\\x0d\\x0d\\x0az|1\n5: b\n"},
        {"\"a\"\rb", "1: a\n2: b\n"},
        {"\"\r\"\rb\n\"\ry", "1: \\x0d\n3: b\n4: unclosed quote\n"},
        {"a\r", "1: a\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(records(c.first), c.second) << printable(c.first);
}

// Once told which columns are read, the reader hands the others on empty,
// quoted or not, with every record's cells and lines as before.
TEST(CsvReaderTest, ColumnsNotReadAreHandedOnEmpty) {
    // A quote or a lone CR in a column not read still ends or starts what it does.
    const std::string text =
        "a,b,c,d\n 1 ,\"x,\ny\",3 ,\"q\"\"\"\n5,6\n7,8,9,10,11\n12,x\ry,13\n14,\"u,v\",15\n";
    std::istringstream in(text);
    Stream_source source(in);
    Csv_reader reader(source);
    Row row;
    ASSERT_TRUE(reader.next(row)); // the header, all read
    EXPECT_EQ(row.cell(1), "b");
    reader.read_only({true, false, true});
    std::string out;
    while (reader.next(row)) {
        out += std::to_string(row.line) + ":";
        for (std::size_t i = 0; i != row.size(); ++i)
            out += (i == 0 ? " " : "|") + std::string(row.cell(i));
        out += "\n";
    }
    EXPECT_EQ(out, "2: 1||3|\n4: 5|\n5: 7||9||\n6: 12|\n7: y|\n8: 14||15\n");
}

TEST(CsvReaderTest, DelimiterSniffedFromTheFirstRecordThatIsNotEmpty) {
    const std::pair<const char*, char> cases[] = {
        {"a;b;c\n", ';'},
        {"a\tb,c\td\n", '\t'},
        {"a|b|c;d\n", '|'},
        {"a;b,c\n", ','},        // a tie: the first of , ; tab |
        {"a;b\t\tc|d|\n", '\t'}, // a tie of tab and |
        {"abc\n", ','},          // none
        {"", ','},
        {" \t\n\r\na;b\n", ';'},   // records of blanks only are passed over
        {"\"a,b,c\";d\n", ';'},    // quoted ones do not count
        {"\"x\ny,z\";a;b\n", ';'}, // nor line ends inside quotes
        {"a;b\rc,d,e,f\n", ';'},   // a CR alone ends the record
        {"a;b;c", ';'},            // cut short by the end
        // a comma between digits may be a decimal comma: it counts only
        // where no other candidate is in the record
        {"Ann;70,5;80,5;90,5\n", ';'},
        {"Ann\t70,5\t80,5\t90,5\n", '\t'},
        {"Ann|70,5|80,5\n", '|'},
        {"Ann,7,5,8,5\n", ','},
        {"Ann;1,5,x,y\n", ','}, // commas not between digits still count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sniff_delimiter(c.first), c.second) << printable(c.first);
        // The reader takes the same, read whole or a byte at a time.
        Chunked_source bytes(c.first, {1});
        EXPECT_EQ(Csv_reader::sniffing(bytes).delimiter(), c.second) << printable(c.first);
    }
    // and reads the records from the first, none of them lost to the sniffing
    Chunked_source source("\n\nName;Mid\nAnn;70", {3});
    Csv_reader reader = Csv_reader::sniffing(source);
    EXPECT_EQ(rows_read(reader), "1: \n2: \n3: Name|Mid\n4: Ann|70\n");
}

TEST(CsvReaderTest, DelimiterIsNeverTrimmed) {
    EXPECT_EQ(records("a;\"b;c\";d,e\n", ';'), "1: a|b;c|d,e\n");
    EXPECT_EQ(records(" a\t\tb \n", '\t'), "1: a||b\n");
    EXPECT_EQ(records("a  b\n", ' '), "1: a||b\n");
}

TEST(CsvReaderTest, RecordsPastTheBoundAreNamedNotStored) {
    const std::string big(max_record_size - 2, 'x');
    EXPECT_EQ(records("a," + big + "\nb\n"), "1: a|" + big + "\n2: b\n");
    EXPECT_EQ(records("a," + big + "\r\nb\n"), "1: a|" + big + "\n2: b\n");
    EXPECT_EQ(records("a,x" + big + "\nb\n"), "1: record longer than 16 MiB\n2: b\n");
    // a quoted cell's line ends count; the problem is at the line where the record starts
    EXPECT_EQ(records("a\n\"" + big + "\n\n\",1\nb\n"),
              "1: a\n2: record longer than 16 MiB\n5: b\n");
    EXPECT_EQ(records("\"" + big + big), "1: record longer than 16 MiB\n");
}

TEST(CsvReaderTest, AFailingSourceEndsTheInputWithoutItsCutRecord) {
    std::string text;
    for (int i = 0; i != 100000; ++i)
        text += "a,1\n";
    Failing_buf buf(text + "b,");
    std::istream in(&buf);
    Stream_source source(in);
    Csv_reader reader(source);
    Row row;
    std::size_t count = 0;
    while (reader.next(row)) {
        ASSERT_EQ(row.size(), 2u);
        ASSERT_EQ(row.cell(0), "a");
        ++count;
    }
    EXPECT_GT(count, 0u);
    EXPECT_LE(count, 100000u);
    EXPECT_EQ(reader.error(), "read error");
}

TEST(CsvFieldTest, QuotesWhatWouldNotReadBackAsItIs) {
    const std::pair<std::string, std::string> cases[] = {
        {"Ann", "Ann"},
        {"Mary Ann", "Mary Ann"},
        {"Lee, Ann", "\"Lee, Ann\""},
        {"Say \"hi\"", "\"Say \"\"hi\"\"\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        {" Ann", "\" Ann\""},
        {"Ann\t", "\"Ann\t\""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csv_field(c.first), c.second);
    EXPECT_EQ(csv_field("Lee, Ann", ';'), "Lee, Ann");
    EXPECT_EQ(csv_field("Lee; Ann", ';'), "\"Lee; Ann\"");

    // Every name written reads back the same.
    for (const std::string name : {" Ann ", "a,\"b\"\r\n", "\t", "x y"}) {
        EXPECT_EQ(records(csv_field(name) + ",1\n"), "1: " + printable(name) + "|1\n");
    }
}

} // namespace
