// A source that reads in pieces of chosen sizes, for tests and fuzzers.
#ifndef GUARD_chunked_source_h
#define GUARD_chunked_source_h

// A source that gives a text in reads of the sizes it is told, in turn and
// over again, so that records, CR LF pairs and byte order marks fall across
// two reads.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "source.h"

class Chunked_source : public Source {
  public:
    // sizes of 0 read 1 byte; no sizes read everything at once.
    Chunked_source(std::string text, std::vector<std::size_t> sizes)
        : text_(std::move(text)), sizes_(std::move(sizes)) {}

  private:
    std::size_t read_some(char* buf, std::size_t size) override {
        std::size_t n = text_.size() - at_;
        if (!sizes_.empty())
            n = std::min(n, std::max<std::size_t>(1, sizes_[next_++ % sizes_.size()]));
        n = std::min(n, size);
        std::memcpy(buf, text_.data() + at_, n);
        at_ += n;
        return n;
    }

    std::string text_;
    std::vector<std::size_t> sizes_;
    std::size_t at_ = 0, next_ = 0;
};

// Read sizes chosen by one byte of a fuzz input: a quarter of the bytes read
// everything at once; the rest read in a cycle of three sizes from 1 to 7.
inline std::vector<std::size_t> read_sizes(unsigned char byte) {
    if (byte < 64)
        return {};
    return {1u + byte % 7u, 1u + byte / 7u % 7u, 1u + byte / 49u % 7u};
}

#endif
