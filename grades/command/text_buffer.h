// Text made piece by piece and written at once.
#ifndef GUARD_text_buffer_h
#define GUARD_text_buffer_h

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

// Text made in one buffer, a student's at a time, and written at once: a
// stream's every insertion, and a string's every append, costs more than
// the few bytes most of the pieces are.
class Text {
  public:
    Text& operator<<(std::string_view piece) {
        std::memcpy(room(piece.size()), piece.data(), piece.size());
        size_ += piece.size();
        return *this;
    }
    Text& operator<<(char c) {
        return *this << std::string_view(&c, 1);
    }
    // Where n more bytes go; added() then counts those written there.
    char* room(std::size_t n) {
        if (size_ + n > buffer_.size())
            buffer_.resize(2 * (size_ + n));
        return &buffer_[size_];
    }
    void added(std::size_t n) {
        size_ += n;
    }
    std::size_t size() const {
        return size_;
    }
    void clear() {
        size_ = 0;
    }
    void write_to(std::ostream& os) const {
        os.write(buffer_.data(), static_cast<std::streamsize>(size_));
    }
    // Writes the text to os and starts again: once it holds a block of
    // block_size bytes, so that many small pieces go out in few writes; or,
    // at the end, whatever it holds.
    void write_block(std::ostream& os) {
        if (size_ >= block_size)
            write_rest(os);
    }
    void write_rest(std::ostream& os) {
        write_to(os);
        clear();
    }
    static const std::size_t block_size = 64 * 1024;

  private:
    std::string buffer_ = std::string(256, '\0');
    std::size_t size_ = 0;
};

#endif
