// Tests of converting inputs in other encodings to UTF-8.
#include "encoding.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "chunked_source.h"
#include "text.h"

namespace {

// All the text of raw as the decoding source gives it, read in pieces of
// size bytes, then "|LINE: problem" for each line of the first 9 that has one.
std::string decoded(const std::string& raw, std::size_t size, const std::string& encoding = "") {
    Chunked_source source(raw, {size});
    Decoding_source text(source, encoding);
    std::string out;
    char buf[7];
    for (std::size_t n; (n = text.read(buf, std::min(size, sizeof buf))) != 0;)
        out.append(buf, n);
    for (unsigned long line = 1; line != 10; ++line) {
        if (const char* p = text.problem_in(line, line))
            out += "|" + std::to_string(line) + ": " + p;
    }
    return printable(out);
}

TEST(DecodingSourceTest, TheEncodingIsToldByTheInput) {
    const struct {
        std::string raw, encoding, text;
    } cases[] = {
        {"Jos\xc3\xa9 1\n", "", "Jos\xc3\xa9 1\\x0a"}, // UTF-8 as it stands
        {"\xef\xbb\xbfZo\xc3\xab", "", "Zo\xc3\xab"},  // its byte order mark dropped
        {std::string("\xff\xfeZ\0\xeb\0\n\0", 8), "", "Z\xc3\xab\\x0a"}, // UTF-16 LE
        {std::string("\xfe\xff\0Z\0\xeb\0\n", 8), "", "Z\xc3\xab\\x0a"}, // UTF-16 BE
        {"Ren\xe9\r\n\x80", "", "Ren\xc3\xa9\\x0d\\x0a\xe2\x82\xac"},    // Windows-1252
        // UTF-8 until a byte that is not: from there, Windows-1252
        {"a\nb\xe9", "", "a\\x0ab\xc3\xa9"},
        {"\xc3\xa9\xe9", "", "\xc3\xa9\xc3\xa9"},
        // an overlong form and a surrogate are not UTF-8
        {"\xc0\xaf", "", "\xc3\x80\xc2\xaf"},
        {"\xed\xa0\x80", "", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        // named: no sniffing at all
        {"\xff\xfe", "ISO-8859-15", "\xc3\xbf\xc3\xbe"},
        {"R\xa4", "ISO-8859-15", "R\xe2\x82\xac"},
    };
    for (const auto& c : cases) {
        for (std::size_t size : {1, 2, 3, 4096})
            EXPECT_EQ(decoded(c.raw, size, c.encoding), c.text)
                << printable(c.raw) << " read " << size << " bytes at a time";
    }
}

TEST(DecodingSourceTest, BytesThatCannotBeConvertedAreTheirLinesProblem) {
    // 0x81 is no character of Windows-1252; each line's first problem is kept.
    EXPECT_EQ(decoded("Ann\xe9\nB\x81\x81o\rC\r\nD\x8d", 3),
              "Ann\xc3\xa9\\x0aBo\\x0dC\\x0d\\x0aD|2: invalid byte 0x81|4: invalid byte 0x8d");
    // A lone surrogate, and an odd byte at the end.
    const std::string utf16("\xff\xfe"
                            "A\0\n\0\x00\xd8"
                            "B\0\n\0C",
                            13);
    EXPECT_EQ(decoded(utf16, 2), "A\\x0aB\\x0a|2: invalid UTF-16|3: invalid UTF-16");
    EXPECT_EQ(decoded(utf16, 4096), "A\\x0aB\\x0a|2: invalid UTF-16|3: invalid UTF-16");
}

TEST(DecodingSourceTest, Utf8IsCheckedToTheEnd) {
    // Past the first blocks too, a byte that is not UTF-8 turns the rest
    // into Windows-1252, and the lines stay counted for the problems after it.
    const std::string start(std::size_t(64) << 10, 'a');
    for (const std::string& lines : {start, std::string(70000, '\n'), std::string(70000, '\r')}) {
        SCOPED_TRACE(printable(lines.substr(0, 1)));
        for (std::size_t size : {3, 4096, 65536}) {
            Chunked_source source(lines + "Jos\xe9\nx\x81\n", {size});
            Decoding_source text(source);
            std::string out;
            std::vector<char> buf(size);
            for (std::size_t n; (n = text.read(buf.data(), buf.size())) != 0;)
                out.append(buf.data(), n);
            EXPECT_EQ(out.substr(lines.size()), "Jos\xc3\xa9\nx\n") << size;
            const unsigned long bad_line = lines[0] == 'a' ? 2 : 70002;
            ASSERT_NE(text.problem_in(bad_line, bad_line), nullptr) << size;
            EXPECT_STREQ(text.problem_in(bad_line, bad_line), "invalid byte 0x81");
            EXPECT_EQ(text.problem_in(1, bad_line - 1), nullptr);
        }
    }
    EXPECT_TRUE(known_encoding("UTF-16"));
    EXPECT_FALSE(known_encoding("klingon"));
}

TEST(DecodingSourceTest, Utf16WithoutItsMarkIsToldByItsZeros) {
    const struct {
        std::string raw, text;
    } cases[] = {
        {std::string("A\0n\0n\0 \0\xe9\0\n\0", 12), "Ann \xc3\xa9\\x0a"}, // LE
        {std::string("\0A\0n\0n\0 \0\xe9\0\n", 12), "Ann \xc3\xa9\\x0a"}, // BE
        // a zero that is not in every other byte: UTF-8, its zero kept
        {std::string("A\0nn\0", 5), "A\\x00nn\\x00"},
        {std::string("\0\0", 2), "\\x00\\x00"},
    };
    for (const auto& c : cases) {
        for (std::size_t size : {1, 3, 4096})
            EXPECT_EQ(decoded(c.raw, size), c.text) << printable(c.raw) << " in pieces of " << size;
    }
}

} // namespace
