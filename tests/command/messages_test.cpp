// Tests of the message writer.
#include "messages.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// The size of every write made to a sequenced-packet socket, whose reads keep
// the boundaries of its writes.
std::vector<std::size_t> write_sizes(int fd) {
    std::vector<std::size_t> sizes;
    char buf[1 << 16];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        sizes.push_back(static_cast<std::size_t>(n));
    return sizes;
}

TEST(MessageWriterTest, GathersWholeMessagesIntoWritesOfAtMost4096Bytes) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
    {
        Message_writer messages(fds[1]);
        const std::string message(100, 'x'); // 40 fit in 4096 bytes, 41 do not
        for (int i = 0; i != 41; ++i)
            messages.write(message);
        messages.flush();
        messages.write(std::string(5000, 'y')); // longer than the buffer: alone
        messages.write("z\n");
    } // the rest goes out when the writer ends
    close(fds[1]);
    EXPECT_EQ(write_sizes(fds[0]), (std::vector<std::size_t>{4000, 100, 5000, 2}));
    close(fds[0]);
}

TEST(MessageWriterTest, WritesNothingUntilFullOrFlushed) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Message_writer messages(fds[1]);
    messages.write("grades: a:1: not a score: x\n");
    char buf[64];
    // Nothing is in the pipe yet.
    ASSERT_EQ(write(fds[1], "!", 1), 1);
    EXPECT_EQ(read(fds[0], buf, sizeof buf), 1);
    messages.flush();
    const ssize_t n = read(fds[0], buf, sizeof buf);
    EXPECT_EQ(std::string(buf, n > 0 ? n : 0), "grades: a:1: not a score: x\n");
    close(fds[0]);
    close(fds[1]);
}

} // namespace
