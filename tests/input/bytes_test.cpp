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

// Random texts against byte-by-byte loops: the ASCII prefix and its LFs,
// the span without three bytes, and the LFs counted, from every start.
TEST(BytesTest, ScansAgreeWithByteByByteLoops) {
    std::mt19937 random(11);
    const std::string alphabet("\n\r\x8a,;\"\t a\x00", 10);
    const std::string ascii(",;\"\t a\n"); // no high byte and no CR: long ASCII prefixes
    for (int round = 0; round != 2000; ++round) {
        const std::string& bytes = round % 2 ? alphabet : ascii;
        std::string text(random() % 80, ' ');
        // Every third text mostly letters, for long spans.
        for (char& c : text)
            c = round % 3 == 0 && random() % 24 != 0 ? 'a' : bytes[random() % bytes.size()];
        if (round % 4 == 2 && !text.empty())
            text[random() % text.size()] = round % 8 == 2 ? '\r' : '\x8a';
        for (std::size_t from = 0; from != std::min<std::size_t>(text.size(), 17); ++from) {
            const char* p = text.data() + from;
            const std::size_t size = text.size() - from;
            // The ASCII prefix is whole words of eight bytes with no high byte and no CR.
            std::size_t prefix = 0;
            unsigned long lf = 0, expected_lf = 0;
            while (size - prefix >= 8 && std::none_of(p + prefix, p + prefix + 8, [](char c) {
                       return static_cast<unsigned char>(c) >= 0x80 || c == '\r';
                   }))
                prefix += 8;
            expected_lf = static_cast<unsigned long>(std::count(p, p + prefix, '\n'));
            ASSERT_EQ(ascii_lines(p, size, lf), prefix) << round << " from " << from;
            ASSERT_EQ(lf, expected_lf) << round << " from " << from;
            const std::size_t span = static_cast<std::size_t>(
                std::find_if(p, p + size,
                             [](char c) { return c == ',' || c == '\n' || c == '"'; }) -
                p);
            ASSERT_EQ(span_without(p, size, ',', '\n', '"'), span) << round << " from " << from;
            if (size >= 16) {
                const std::size_t in_block = static_cast<std::size_t>(
                    std::find_if(
                        p, p + 16,
                        [](char c) { return c == ',' || c == '\n' || c == '"' || c == '\r'; }) -
                    p);
                ASSERT_EQ(span_in_block(p, ',', '\n', '"', '\r'), in_block)
                    << round << " from " << from;
            }
            ASSERT_EQ(count_line_feeds(p, size),
                      static_cast<std::size_t>(std::count(p, p + size, '\n')));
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
