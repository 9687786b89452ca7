// Tests of converting inputs in other encodings to UTF-8.
#include "encoding.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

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

TEST(DecodingSourceTest, OnlyTheFirst64KiBTellUtf8) {
    const std::string start(std::size_t(64) << 10, 'a');
    EXPECT_EQ(decoded(start + "\xe9", 4096).substr(start.size()), "\xe9");
    EXPECT_EQ(decoded(start.substr(1) + "\xe9", 4096).substr(start.size() - 1), "\xc3\xa9");
    EXPECT_TRUE(known_encoding("UTF-16"));
    EXPECT_FALSE(known_encoding("klingon"));
}

} // namespace
