// Tests of the progress line's text.
#include "progress.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressTest, APercentageOfAKnownSizeOrTheBytesRead) {
    // The percentage rounds down: 999 of 1000 gives 99. Reading past the size caps at 100. A size
    // of 0 gives the byte count instead.
    EXPECT_EQ(progress_text("roster.txt", 45, 100), "roster.txt: 45%");
    EXPECT_EQ(progress_text("roster.txt", 999, 1000), "roster.txt: 99%");
    EXPECT_EQ(progress_text("book.xlsx", 0, 77338122), "book.xlsx: 0%");
    EXPECT_EQ(progress_text("book.xlsx", 80, 80), "book.xlsx: 100%");
    EXPECT_EQ(progress_text("grown.txt", 120, 100), "grown.txt: 100%"); // the file grew
    EXPECT_EQ(progress_text("-", 123456, 0), "-: 123456 bytes read");
}

} // namespace
