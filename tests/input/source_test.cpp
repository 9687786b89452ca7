// Tests of the sources: the byte order mark dropped, and what an input
// starts with, told without waiting for more than it needs.
#include "source.h"

#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

#include "pipe.h"
#include "text.h"

namespace {

// The first bytes of a zip archive.
const std::string_view zip_signature("PK\3\4", 4);

// Everything source gives, read size bytes at a time.
std::string read_all(Source& source, std::size_t size) {
    std::string text;
    std::vector<char> buf(size);
    while (std::size_t n = source.read(buf.data(), buf.size()))
        text.append(buf.data(), n);
    return text;
}

TEST(SourceTest, DropsAByteOrderMarkAtTheStartOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xef\xbb\xbf"
         "a,b\n",
         "a,b\n"},
        {"\xef\xbb\xbf", ""},
        {"\xef\xbb", "\xef\xbb"},
        {"\xef\xbb"
         "a",
         "\xef\xbb"
         "a"},
        {"a\xef\xbb\xbf", "a\xef\xbb\xbf"},
        {"", ""},
    };
    for (const auto& c : cases) {
        for (std::size_t size = 1; size != 6; ++size) {
            SCOPED_TRACE(printable(c.first) + " read " + std::to_string(size) + " at a time");
            std::istringstream in(c.first);
            Stream_source source(in);
            EXPECT_EQ(read_all(source, size), c.second);
        }
    }
}

TEST(SourceTest, StartsWithGivesTheBytesAgain) {
    Pipe pipe;
    pipe.write_text(std::string("PK\3\4rest", 8));
    pipe.close_write();
    Fd_source source(pipe.fds[0]);
    EXPECT_TRUE(source.starts_with(zip_signature));
    EXPECT_EQ(read_all(source, 3), std::string("PK\3\4rest", 8));
}

TEST(SourceTest, StartsWithIsFalseForAShorterOrOtherInput) {
    for (const std::string& text :
         {std::string("PK\3", 3), std::string("Name,Mid"), std::string()}) {
        Pipe pipe;
        pipe.write_text(text);
        pipe.close_write();
        Fd_source source(pipe.fds[0]);
        EXPECT_FALSE(source.starts_with(zip_signature)) << printable(text);
        EXPECT_EQ(read_all(source, 64), text);
    }
}

TEST(SourceTest, StartsWithDoesNotWaitPastTheFirstByteThatDiffers) {
    Pipe pipe;
    pipe.write_text("N"); // the write end stays open, as a terminal's does
    Fd_source source(pipe.fds[0]);
    EXPECT_FALSE(source.starts_with(zip_signature));
    char c;
    EXPECT_EQ(source.read(&c, 1), 1u);
    EXPECT_EQ(c, 'N');
}

} // namespace
