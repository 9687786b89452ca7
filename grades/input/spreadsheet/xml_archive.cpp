// Zip archives through libzip, their parts through expat, and the guards.
#include "xml_archive.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "bounds.h"
#include "text.h"

namespace {

// Turns a libzip error code into its message and throws it, freeing the zip_error_t first, since
// the throw leaves this function before any later cleanup could run.
[[noreturn]] void fail_with_code(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw Unreadable(reason);
}

} // namespace

// A name of one byte cannot carry a prefix, so it is returned as it is; otherwise the text after
// the first colon ("x:row" gives "row"), or the whole name when there is no colon.
const char* local_name(const XML_Char* name) {
    // Names are a few bytes long: a loop of its own costs less than a call.
    if (name[0] != '\0' && name[1] == '\0')
        return name;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == ':')
            return p + 1;
    }
    return name;
}

// expat hands attributes as name, value pairs, ended by a null name; the first whose local name
// matches wins, so "r" and "x:r" count as one.
const char* attribute(const XML_Char** attributes, const char* local) {
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
        if (std::strcmp(local_name(a[0]), local) == 0)
            return a[1];
    }
    return nullptr;
}

// On failure zip_open leaves its reason in code; if check_names throws, zip_, already constructed,
// is still discarded.
Archive::Archive(const std::string& path) {
    int code = 0;
    zip_.reset(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (zip_ == nullptr)
        fail_with_code(code);
    check_names();
}

// The buffer source is created without taking the bytes (freep 0), so data must outlive the
// archive. If zip_open_from_source fails, the source is still this code's own and is freed here;
// once the open succeeds, it belongs to the archive.
Archive::Archive(const void* data, std::size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (source != nullptr) {
        zip_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        if (zip_ == nullptr)
            zip_source_free(source);
    }
    if (zip_ == nullptr) {
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Unreadable(reason);
    }
    zip_error_fini(&error);
    check_names();
}

// Two entries of one name (as names are looked up: in any case) leave it
// open which of them a part is: such an archive is refused.
void Archive::check_names() const {
    // Names are lowered and sorted, so that duplicates sit side by side: "Content.xml" and
    // "content.xml" both become "content.xml" and adjacent_find finds them. Entries without a name
    // are skipped.
    const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_.get(), static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr)
            continue;
        std::string lower = name;
        for (char& c : lower)
            c = ascii_lower(c);
        names.push_back(std::move(lower));
    }
    std::sort(names.begin(), names.end());
    const auto twice = std::adjacent_find(names.begin(), names.end());
    if (twice != names.end())
        throw Unreadable("duplicate part " + message_text(*twice));
}

bool Archive::has(const std::string& part) const {
    return zip_name_locate(zip_.get(), part.c_str(), ZIP_FL_NOCASE) >= 0;
}

// The checks use only the central directory's stat, before a byte is expanded: a part of 1 MiB
// compressed may expand to at most 200 MiB, and never past 1 GiB whatever its compressed size.
Zip_file Archive::open(const std::string& part, std::uint64_t& size) const {
    const zip_int64_t index = zip_name_locate(zip_.get(), part.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        throw Unreadable("missing part " + message_text(part));
    zip_stat_t stat;
    if (zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0 || (stat.valid & ZIP_STAT_COMP_SIZE) == 0)
        throw Unreadable("no size for part " + message_text(part));
    if (stat.size > max_part_size)
        throw Unreadable("part " + message_text(part) + " would expand to " +
                         std::to_string(stat.size) + " bytes, more than " +
                         size_text(max_part_size));
    if (stat.size > max_expansion * stat.comp_size)
        throw Unreadable("part " + message_text(part) + " would expand to more than " +
                         std::to_string(max_expansion) + " times its compressed size");
    Zip_file file(zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0));
    if (file == nullptr)
        throw Unreadable(message_text(part) + ": " + zip_strerror(zip_.get()));
    size = stat.size;
    return file;
}

// The file is opened before the parser is made, so a failed XML_ParserCreate leaves only file_ to
// close; expect is called last, once everything it might rely on is set up.
Part_parser::Part_parser(const Archive& archive, const std::string& part, Xml_handler& handler)
    : part_(part), handler_(handler) {
    file_ = archive.open(part, size_);
    parser_ = XML_ParserCreate(nullptr);
    if (parser_ == nullptr)
        throw std::bad_alloc(); // the part is closed with file_
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, on_start, on_end);
    XML_SetCharacterDataHandler(parser_, on_text);
    XML_SetStartDoctypeDeclHandler(parser_, on_doctype);
    handler_.expect(size_);
}

Part_parser::~Part_parser() {
    XML_ParserFree(parser_);
}

// Expands the next block and parses it, or resumes a suspended parse. The
// block is expanded into expat's own buffer, so that it is never copied.
XML_Status Part_parser::parse_block() {
    // A suspended parse still has unparsed bytes in expat's buffer, so it is resumed rather than
    // fed. A read of 0 bytes marks the end and is passed as the final block. Counting read_
    // against the stat size stops a part whose stored size understates its data.
    if (suspended_) {
        suspended_ = false;
        return XML_ResumeParser(parser_);
    }
    void* buf = XML_GetBuffer(parser_, static_cast<int>(block_size));
    if (buf == nullptr)
        throw std::bad_alloc();
    const zip_int64_t count = zip_fread(file_.get(), buf, block_size);
    if (count < 0)
        throw Unreadable("damaged part " + message_text(part_) + ": " +
                         zip_error_strerror(zip_file_get_error(file_.get())));
    read_ += static_cast<std::uint64_t>(count);
    if (read_ > size_)
        throw Unreadable("part " + message_text(part_) + " is longer than it says");
    finished_ = count == 0;
    return XML_ParseBuffer(parser_, static_cast<int>(count), finished_);
}

// A handler's fail stops the parse as an error, so a stored failure_ is the real reason and is
// thrown ahead of expat's own message. A suspension returns true, and the next run resumes where
// the handler stopped.
bool Part_parser::run() {
    while (suspended_ || !finished_) {
        const XML_Status status = parse_block();
        if (status == XML_STATUS_ERROR) {
            if (!failure_.empty())
                throw Unreadable(failure_);
            throw Unreadable("malformed XML in " + message_text(part_) + ": " +
                             XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
                             std::to_string(XML_GetCurrentLineNumber(parser_)));
        }
        if (status == XML_STATUS_SUSPENDED) {
            suspended_ = true;
            return true;
        }
    }
    return false;
}

// A resumable stop: expat finishes the current callback, and parse_block resumes from the next
// event.
void Part_parser::suspend() {
    XML_StopParser(parser_, XML_TRUE);
}

// Only the first reason is kept; the stop cannot be resumed, so run throws it.
void Part_parser::fail(const std::string& reason) {
    if (failure_.empty())
        failure_ = reason;
    XML_StopParser(parser_, XML_FALSE);
}

void XMLCALL Part_parser::on_start(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<Part_parser*>(self)->handler_.start(local_name(name), attributes);
}

void XMLCALL Part_parser::on_end(void* self, const XML_Char* name) {
    static_cast<Part_parser*>(self)->handler_.end(local_name(name));
}

void XMLCALL Part_parser::on_text(void* self, const XML_Char* text, int size) {
    static_cast<Part_parser*>(self)->handler_.text(text, static_cast<std::size_t>(size));
}

// Any DOCTYPE fails the part when it starts, before its entity declarations can be used.
void XMLCALL Part_parser::on_doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                     int) {
    Part_parser* p = static_cast<Part_parser*>(self);
    p->fail("a document type in " + message_text(p->part_));
}

// The temporary parser lives until run_to_end returns, and its file and parser are freed even when
// it throws.
void parse_part(const Archive& archive, const std::string& part, Xml_handler& handler) {
    Part_parser(archive, part, handler).run_to_end();
}
