// Tests of scanning text eight bytes at a time, against a byte-by-byte count.
#include "bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

TEST(BytesTest, LineFeedsCountedAsByteByByte) {
    std::mt19937 random(7);
    const std::string alphabet("\n\r\x0a\x8a\x0b\x09\xff\x00 a", 10);
    for (int round = 0; round != 500; ++round) {
        std::string text(random() % 100, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        for (std::size_t from = 0; from != std::min<std::size_t>(text.size(), 9); ++from) {
            const std::size_t size = text.size() - from;
            ASSERT_EQ(count_line_feeds(text.data() + from, size),
                      static_cast<std::size_t>(std::count(text.begin() + from, text.end(), '\n')))
                << round << " from " << from;
        }
    }
}

TEST(BytesTest, TheAsciiPrefixStopsAtTheWordOfAHighByteOrACr) {
    const struct {
        std::string text;
        std::size_t prefix;
        unsigned long lf;
    } cases[] = {
        {"abc\ndefgh\nijklmno\n", 16, 2}, // the last two bytes are no whole word
        {"abcdefgh\xc3\xa9"
         "bcdefgh",
         8, 0},                          // the second word has a high byte
        {"a\nb\nc\nd\ne\rfghijk", 8, 4}, // a CR in the second word
        {"\n\n\n\n\n\n\n\n", 8, 8},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        unsigned long lf = 0;
        EXPECT_EQ(ascii_lines(c.text.data(), c.text.size(), lf), c.prefix) << c.text;
        EXPECT_EQ(lf, c.lf) << c.text;
    }
}

} // namespace
