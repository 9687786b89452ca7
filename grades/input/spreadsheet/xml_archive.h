// Zip archives and their XML parts, streamed: the plumbing under the workbook
// reader, with the guards against zip bombs and document types. Nothing here
// knows what a spreadsheet is.
#ifndef GUARD_xml_archive_h
#define GUARD_xml_archive_h

#include <cstddef>
#include <cstdint>
#include <expat.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <zip.h>

// Thrown when the archive or one of its parts cannot be read; its text is
// the reason.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A part is refused before it is expanded when it would pass either bound.
const std::uint64_t max_part_size = std::uint64_t(1) << 30;
const std::uint64_t max_expansion = 200;

// An element's or attribute's name without its prefix ("x:c" is "c"). Parts
// use one namespace for their elements, so the prefix, when there is one,
// tells nothing, and leaving namespaces unresolved halves expat's work.
const char* local_name(const XML_Char* name);

// The value of the attribute whose local name is local, or nullptr.
const char* attribute(const XML_Char** attributes, const char* local);

// name == local, byte by byte, so that a shorter name stops the comparison
// at its end: the one comparison of element names.
template <std::size_t N> bool name_is(const char* name, const char (&local)[N]) {
    for (std::size_t i = 0; i != N; ++i) {
        if (name[i] != local[i])
            return false;
    }
    return true;
}

// A part of an archive, open for reading, closed with it.
struct Zip_file_closer {
    void operator()(zip_file_t* file) const {
        zip_fclose(file);
    }
};
using Zip_file = std::unique_ptr<zip_file_t, Zip_file_closer>;

// A zip archive, open for reading.
class Archive {
  public:
    explicit Archive(const std::string& path);
    Archive(const void* data, std::size_t size);

    bool has(const std::string& part) const;
    // Opens part to be read whole, once its sizes say it is no bomb; size is
    // what it expands to.
    Zip_file open(const std::string& part, std::uint64_t& size) const;

  private:
    void check_names() const;
    struct Discard {
        void operator()(zip_t* zip) const {
            zip_discard(zip);
        }
    };
    std::unique_ptr<zip_t, Discard> zip_; // discarded however the constructor ends
};

// What a part's XML means, told event by event, names without their prefix.
class Xml_handler {
  public:
    virtual ~Xml_handler() = default;
    virtual void start(const char* name, const XML_Char** attributes) = 0;
    virtual void end(const char* name) = 0;
    virtual void text(const char*, std::size_t) {}
    // Called first with the size the part expands to.
    virtual void expect(std::uint64_t) {}
};

// One part of the archive, expanded and parsed as a stream. A handler may
// suspend the parse (to hand on what it has so far) or fail it. A part with
// a document type is refused, and its entities with it.
class Part_parser {
  public:
    Part_parser(const Archive& archive, const std::string& part, Xml_handler& handler);
    ~Part_parser();
    Part_parser(const Part_parser&) = delete;
    Part_parser& operator=(const Part_parser&) = delete;

    // Parses on until the handler suspends (true) or the part ends (false).
    bool run();
    // Parses the whole part.
    void run_to_end() {
        while (run()) {
        }
    }
    void suspend();
    void fail(const std::string& reason);
    const std::string& part() const {
        return part_;
    }
    // The part's bytes expanded so far, and all it expands to.
    std::uint64_t expanded() const {
        return read_;
    }
    std::uint64_t size() const {
        return size_;
    }

  private:
    static void XMLCALL on_start(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL on_end(void* self, const XML_Char* name);
    static void XMLCALL on_text(void* self, const XML_Char* text, int size);
    static void XMLCALL on_doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                   int);
    XML_Status parse_block();

    std::string part_;
    Xml_handler& handler_;
    Zip_file file_;
    XML_Parser parser_ = nullptr;
    std::uint64_t size_ = 0, read_ = 0;
    bool suspended_ = false, finished_ = false;
    std::string failure_;
};

// Parses the whole of part with handler.
void parse_part(const Archive& archive, const std::string& part, Xml_handler& handler);

#endif
