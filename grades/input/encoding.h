// Text in other encodings than UTF-8: UTF-16 with its byte order mark, the
// Windows-1252 that spreadsheets on Windows save, or one named, converted to
// UTF-8 with the C library's iconv as it is read.
#ifndef GUARD_encoding_h
#define GUARD_encoding_h

#include <cstddef>
#include <iconv.h>
#include <map>
#include <string>
#include <vector>

#include "source.h"

// True when iconv knows the encoding called name.
bool known_encoding(const std::string& name);

// The UTF-8 text of a source in another encoding. Without a name, the input
// tells it: a UTF-16 byte order mark (either byte order) makes it UTF-16, and
// so does a zero in every other byte of its first 64 KiB (UTF-16 saved without
// its mark, in the order the zeros tell); otherwise it is UTF-8 as it stands,
// from the first byte that is not UTF-8 on, wherever that is, Windows-1252. A byte (or a UTF-16
// unit) that cannot be converted is left out, and the line it was in (counted in the text given, at
// LF, CR LF or a CR alone) has its problem: "invalid UTF-16", or "invalid byte 0x81".
class Decoding_source : public Source {
  public:
    // With input_start false, raw gives bytes from within an input whose
    // start was UTF-8: no UTF-16 is looked for.
    explicit Decoding_source(Source& raw, const std::string& encoding = "",
                             bool input_start = true);
    ~Decoding_source() override;
    Decoding_source(const Decoding_source&) = delete;
    Decoding_source& operator=(const Decoding_source&) = delete;

    std::size_t count_lines() override {
        return raw_.count_lines();
    }
    const char* problem_in(unsigned long first, unsigned long last) const override;
    // True once any of the text has been converted (or could not be): false
    // while it has all been UTF-8 as it stands.
    bool converted() const {
        return converter_ != iconv_t(-1) || unconvertible_;
    }
    // The line ends (LF, CR LF, a CR alone) of the text given so far.
    unsigned long line_ends() const {
        return line_ - 1;
    }

  private:
    std::size_t read_some(char* buf, std::size_t size) override;
    std::size_t read_raw(std::size_t at, std::size_t size);
    std::size_t pass_utf8(char* buf, std::size_t size);
    std::size_t convert(char* buf, std::size_t size);
    void start_converting(const char* from);
    void count_lines_of(const char* text, std::size_t size);
    void problem(std::string message);

    Source& raw_;
    iconv_t converter_ = iconv_t(-1); // none while the text is UTF-8 as it stands
    bool utf16_ = false;
    bool unconvertible_ = false; // iconv could not convert the text's encoding: error_ says so
    std::vector<char> in_;       // raw bytes not converted (or held back) yet: in_[in_begin_, end)
    std::size_t in_begin_ = 0;
    bool raw_ended_ = false;
    std::vector<char> out_; // text made, given from out_[out_begin_, out_end_)
    std::size_t out_begin_ = 0, out_end_ = 0;
    unsigned long line_ = 1; // of the text given
    bool last_was_cr_ = false;
    std::map<unsigned long, std::string> problems_; // by line: the first
};

#endif
