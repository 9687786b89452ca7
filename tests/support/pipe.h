// A pipe for tests of what reads a file descriptor.
#ifndef GUARD_pipe_h
#define GUARD_pipe_h

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

// A pipe whose write end the test holds.
struct Pipe {
    int fds[2];
    Pipe() {
        if (pipe(fds) != 0)
            throw std::runtime_error("no pipe");
    }
    ~Pipe() {
        close(fds[0]);
        if (fds[1] >= 0)
            close(fds[1]);
    }
    void write_text(const std::string& text) {
        ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void close_write() {
        close(fds[1]);
        fds[1] = -1;
    }
};

#endif
