// Tests of text for messages, trimming and comparison.
#include "text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PrintableTest, EscapesControlBytesOnly) {
    // Bytes below 0x20 and 0x7f become \x with two lowercase hex digits. Bytes of 0x80 and above
    // pass through, so UTF-8 stays as it is. The three-argument string keeps the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"Ann", "Ann"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\t\r\n\x7f", "\\x09\\x0d\\x0a\\x7f"},
        {"\xc3\xa9 ~\\", "\xc3\xa9 ~\\"}, // UTF-8 and printable ASCII stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(printable(c.first), c.second);
}

TEST(QuotedTest, CutsLongTextToItsFirst64BytesBeforeEscaping) {
    const std::string long_token = std::string(64, 'a') + "b";
    // The cut comes first and then the escaping. 62 a's + ESC + z is exactly 64 bytes, so nothing
    // is cut and only the ESC grows to four characters. 63 a's + ESC + zzz is 67 bytes: it is cut
    // to 63 a's + ESC, and then the ESC is escaped and "..." added.
    const std::pair<std::string, std::string> cases[] = {
        {"9O", "9O"},
        {std::string(64, 'x'), std::string(64, 'x')},
        {long_token, std::string(64, 'a') + "..."},
        {std::string(62, 'a') + "\x1bz", std::string(62, 'a') + "\\x1bz"},
        {std::string(63, 'a') + "\x1b" + "zzz", std::string(63, 'a') + "\\x1b..."},
        {std::string(16 << 20, 'y'), std::string(64, 'y') + "..."},
        // never inside a UTF-8 character: é is two bytes, 語 three, 😀 four
        {std::string(63, 'a') + "\xc3\xa9z", std::string(63, 'a') + "..."},
        {std::string(62, 'a') + "\xc3\xa9z", std::string(62, 'a') + "\xc3\xa9..."},
        {std::string(62, 'a') + "\xe8\xaa\x9ez", std::string(62, 'a') + "..."},
        {std::string(61, 'a') + "\xf0\x9f\x98\x80z", std::string(61, 'a') + "..."},
        {std::string(60, 'a') + "\xf0\x9f\x98\x80z", std::string(60, 'a') + "\xf0\x9f\x98\x80..."},
        // bytes that are not UTF-8 are cut where they are
        {std::string(60, 'a') + std::string(10, '\x80'),
         std::string(60, 'a') + "\x80\x80\x80\x80..."},
    };
    // The 16 << 20 case (16 MiB) shows that the length of the input has no bearing on the result.
    for (const auto& c : cases)
        EXPECT_EQ(message_text(c.first), c.second);
}

TEST(TrimmedTest, DropsSpacesTabsAndCrAtEitherEnd) {
    // A tab and CR inside the blanks are trimmed along with the spaces, and the inner space of "a
    // b" is kept.
    EXPECT_EQ(trimmed(" \t Points Possible\r "), "Points Possible");
    EXPECT_EQ(trimmed("a b"), "a b");
    EXPECT_EQ(trimmed("81 "), "81");
    EXPECT_EQ(trimmed("\t81"), "81");
    EXPECT_EQ(trimmed(" \t\r"), "");
    EXPECT_EQ(trimmed("\va\f"), "\va\f"); // only the blanks a table trims
}

// '@' (0x40) and '`' (0x60) differ by 0x20 as letters do, but they are not letters, so they are
// not folded.
TEST(EqualIgnoringCaseTest, FoldsAsciiLettersOnly) {
    EXPECT_TRUE(equal_ignoring_case("N/A", "n/a"));
    EXPECT_TRUE(equal_ignoring_case("Points POSSIBLE", "points possible"));
    EXPECT_FALSE(equal_ignoring_case("EX", "EXX"));
    EXPECT_FALSE(equal_ignoring_case("\xc3\x89", "\xc3\xa9")); // not beyond ASCII
    EXPECT_FALSE(equal_ignoring_case("@", "`"));
}

} // namespace
