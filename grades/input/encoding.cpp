// Converting an input's text to UTF-8 as it is read.
#include "encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "bounds.h"
#include "bytes.h"

namespace {

// How far into an input without a byte order mark its bytes tell UTF-16.
const std::size_t utf16_checked = std::size_t(64) << 10;

const char hex[] = "0123456789abcdef";

// True when a byte of the 64 at text is not ASCII.
bool any_high_bit(const char* text) {
    std::uint64_t words[8];
    std::memcpy(words, text, sizeof words);
    std::uint64_t all = 0;
    for (std::uint64_t w : words)
        all |= w;
    return (all & 0x8080808080808080u) != 0;
}

// Checks that text[0, size) is UTF-8, as far as it goes: false at the first
// character that is not, which starts at lead_at; true when every one is,
// with lead_at where the last starts and continuation its bytes still to come.
bool utf8_prefix(const char* text, std::size_t size, std::size_t& lead_at, int& continuation) {
    unsigned char lead = 0;
    for (std::size_t i = 0; i != size; ++i) {
        if (continuation == 0) {
            // ASCII, as most text is, passes 64 bytes at a time.
            while (size - i >= 64 && !any_high_bit(text + i))
                i += 64;
            if (i == size) {
                lead_at = i - 1;
                return true;
            }
        }
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (continuation == 0) {
            lead = b;
            lead_at = i;
            continuation = b < 0x80                ? 0
                           : b >= 0xc2 && b < 0xe0 ? 1
                           : b >= 0xe0 && b < 0xf0 ? 2
                           : b >= 0xf0 && b < 0xf5 ? 3
                                                   : -1;
            if (continuation < 0)
                return false;
            continue;
        }
        // The second byte of a few leads has a narrower range: no overlong
        // forms, no surrogates, nothing past U+10FFFF.
        const bool second = i == lead_at + 1;
        const unsigned char low = second && lead == 0xe0   ? 0xa0
                                  : second && lead == 0xf0 ? 0x90
                                                           : 0x80;
        const unsigned char high = second && lead == 0xed   ? 0x9f
                                   : second && lead == 0xf4 ? 0x8f
                                                            : 0xbf;
        if (b < low || b > high)
            return false;
        --continuation;
    }
    return true;
}

} // namespace

bool known_encoding(const std::string& name) {
    const iconv_t c = iconv_open("UTF-8", name.c_str());
    if (c == iconv_t(-1))
        return false;
    iconv_close(c);
    return true;
}

Decoding_source::Decoding_source(Source& raw, const std::string& encoding, bool input_start)
    : raw_(raw) {
    if (!encoding.empty()) {
        start_converting(encoding.c_str());
        return;
    }
    if (!input_start)
        return;
    // The byte order mark of UTF-16, if it is there, is the first two bytes.
    in_.resize(2);
    const std::size_t n = read_raw(0, 2);
    const std::string_view start(in_.data(), n);
    if (start == "\xff\xfe" || start == "\xfe\xff") {
        in_.clear();
        utf16_ = true;
        start_converting(start == "\xff\xfe" ? "UTF-16LE" : "UTF-16BE");
        return;
    }
    // The text's own first bytes. One zero among them may be UTF-16 saved
    // without its mark: the first 64 KiB tell, when every other byte is zero.
    in_.resize(n);
    if (n == 2 && (in_[0] == '\0') != (in_[1] == '\0')) {
        in_.resize(utf16_checked);
        in_.resize(2 + read_raw(2, utf16_checked - 2));
        const std::size_t zero_at = in_[0] == '\0' ? 0 : 1;
        bool every_other = true;
        for (std::size_t i = zero_at; i < in_.size() && every_other; i += 2)
            every_other = in_[i] == '\0';
        if (every_other) {
            utf16_ = true;
            start_converting(zero_at == 0 ? "UTF-16BE" : "UTF-16LE");
        }
    }
}

// Reads raw bytes into in_[at, at + size) until that is full or the input
// ends; returns how many.
std::size_t Decoding_source::read_raw(std::size_t at, std::size_t size) {
    std::size_t n = 0;
    while (n != size) {
        const std::size_t count = raw_.read(in_.data() + at + n, size - n);
        if (count == 0)
            break;
        n += count;
    }
    return n;
}

Decoding_source::~Decoding_source() {
    if (converter_ != iconv_t(-1))
        iconv_close(converter_);
}

void Decoding_source::start_converting(const char* from) {
    converter_ = iconv_open("UTF-8", from);
    if (converter_ == iconv_t(-1)) {
        error_ = std::string("cannot convert from ") + from + ": " + std::strerror(errno);
        unconvertible_ = true;
    }
}

const char* Decoding_source::problem_in(unsigned long first, unsigned long last) const {
    const auto found = problems_.lower_bound(first);
    return found != problems_.end() && found->first <= last ? found->second.c_str() : nullptr;
}

void Decoding_source::problem(std::string message) {
    problems_.emplace(line_, std::move(message)); // the line's first stays
    has_problems_ = true;
}

std::size_t Decoding_source::read_some(char* buf, std::size_t size) {
    if (unconvertible_)
        return 0;
    // UTF-8 is checked in the reader's own buffer, with no copy, when that
    // has room for a character held back from the last read.
    if (out_begin_ == out_end_ && converter_ == iconv_t(-1) && size > 4) {
        const std::size_t n = pass_utf8(buf, size);
        if (error_.empty() && !raw_.error().empty())
            error_ = raw_.error();
        return n;
    }
    if (out_begin_ == out_end_) {
        // The text is made a block at a time, whatever the reader asks for,
        // so that a character never has to be cut.
        out_.resize(block_size);
        out_begin_ = 0;
        out_end_ = converter_ == iconv_t(-1) ? pass_utf8(out_.data(), out_.size())
                                             : convert(out_.data(), out_.size());
        if (error_.empty() && !raw_.error().empty())
            error_ = raw_.error();
    }
    const std::size_t n = std::min(size, out_end_ - out_begin_);
    std::copy_n(out_.begin() + static_cast<long>(out_begin_), n, buf);
    out_begin_ += n;
    return n;
}

// UTF-8 text, given as it is, every byte checked: from the first character
// that is not UTF-8 on, wherever it is, the rest is converted as
// Windows-1252.
std::size_t Decoding_source::pass_utf8(char* buf, std::size_t size) {
    // The bytes held back or read ahead before, then what the raw source gives.
    std::size_t n = std::min(size, in_.size() - in_begin_);
    std::copy_n(in_.begin() + static_cast<long>(in_begin_), n, buf);
    in_begin_ += n;
    const std::size_t got = n != size ? raw_.read(buf + n, size - n) : 0;
    const bool more = got != 0 || in_begin_ != in_.size();
    n += got;
    // An ASCII prefix is counted and checked at once; the rest byte by byte.
    const std::size_t ascii = last_was_cr_ ? 0 : ascii_lines(buf, n, line_);
    std::size_t lead_at = 0; // where the last character checked starts
    int continuation = 0;    // of its bytes, not yet read
    bool valid = utf8_prefix(buf + ascii, n - ascii, lead_at, continuation);
    lead_at += ascii;
    if (valid && continuation > 0 && !more)
        valid = false; // a character cut by the end of the input
    if (!valid || continuation > 0) {
        // From the character at lead_at on, the bytes are read again: whole
        // next time when a read cut it, or else as Windows-1252.
        in_.erase(in_.begin(), in_.begin() + static_cast<long>(in_begin_));
        in_.insert(in_.begin(), buf + lead_at, buf + n);
        in_begin_ = 0;
        n = lead_at;
        if (!valid)
            start_converting("WINDOWS-1252");
    }
    count_lines_of(buf + ascii, n - std::min(n, ascii));
    if (n == 0 && in_begin_ != in_.size())
        return converter_ != iconv_t(-1) ? convert(buf, size) : pass_utf8(buf, size);
    return n;
}

// Converts raw bytes into buf, as many as fit; what cannot be converted is
// left out, as its line's problem.
std::size_t Decoding_source::convert(char* buf, std::size_t size) {
    char* out = buf;
    std::size_t out_left = size;
    const char* counted = buf; // the lines of the text before it are counted
    while (out_left != 0) {
        if (in_begin_ == in_.size() || (in_.size() - in_begin_ < 4 && !raw_ended_)) {
            // More raw bytes, after those kept.
            in_.erase(in_.begin(), in_.begin() + static_cast<long>(in_begin_));
            in_begin_ = 0;
            const std::size_t kept = in_.size();
            in_.resize(kept + block_size);
            const std::size_t count = raw_.read(in_.data() + kept, block_size);
            in_.resize(kept + count);
            raw_ended_ = count == 0;
            if (in_.empty())
                break;
        }
        char* in = in_.data() + in_begin_;
        std::size_t in_left = in_.size() - in_begin_;
        const std::size_t result = iconv(converter_, &in, &in_left, &out, &out_left);
        in_begin_ = in_.size() - in_left;
        if (result != std::size_t(-1))
            continue;
        if (errno == E2BIG)
            break;
        if (errno == EINVAL && !raw_ended_)
            continue; // a character cut by the read: its rest comes next
        // A byte (or unit) that is not one of the encoding's: left out.
        const unsigned char bad = static_cast<unsigned char>(in_[in_begin_]);
        count_lines_of(counted, static_cast<std::size_t>(out - counted));
        counted = out;
        if (utf16_)
            problem("invalid UTF-16");
        else
            problem(std::string("invalid byte 0x") + hex[bad >> 4] + hex[bad & 0xf]);
        in_begin_ += std::min<std::size_t>(utf16_ ? 2 : 1, in_.size() - in_begin_);
    }
    count_lines_of(counted, static_cast<std::size_t>(out - counted));
    return static_cast<std::size_t>(out - buf);
}

// Counts the line ends of text given: LF, CR LF as one, a CR alone. Text
// without a CR, as most is, is counted at its LFs alone.
void Decoding_source::count_lines_of(const char* text, std::size_t size) {
    if (size == 0)
        return;
    if (!last_was_cr_ && std::memchr(text, '\r', size) == nullptr) {
        line_ += static_cast<unsigned long>(count_line_feeds(text, size));
        return;
    }
    for (std::size_t i = 0; i != size; ++i) {
        const char c = text[i];
        if (c == '\n' && !last_was_cr_)
            ++line_;
        else if (c == '\r')
            ++line_;
        last_was_cr_ = c == '\r';
    }
}
