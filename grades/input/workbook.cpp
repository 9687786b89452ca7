#include "workbook.h"

#include <cstdint>
#include <cstring>
#include <expat.h>
#include <stdexcept>
#include <vector>
#include <zip.h>

#include "bounds.h"
#include "text.h"

namespace {

// Zip bombs: a part is refused before it is expanded when it would pass
// either bound.
const zip_uint64_t max_part_size = zip_uint64_t(1) << 30;
const zip_uint64_t max_expansion = 200;

// Excel's last column is XFD.
const std::size_t max_columns = 16384;

const std::size_t chunk_size = std::size_t(64) << 10;

// An element's or attribute's name without its prefix ("x:c" is "c"). Parts
// use one namespace for their elements, so the prefix, when there is one,
// tells nothing, and leaving namespaces unresolved halves expat's work.
const char* local_name(const XML_Char* name) {
    const char* colon = std::strchr(name, ':');
    return colon != nullptr ? colon + 1 : name;
}

// The value of the attribute called local, or nullptr.
const char* attribute(const XML_Char** attributes, const char* local) {
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
        if (std::strcmp(local_name(a[0]), local) == 0)
            return a[1];
    }
    return nullptr;
}

// name == local, for the short names of a sheet's elements.
// (Byte by byte, so that a shorter name stops the comparison at its end.)
template <std::size_t N> bool is(const char* name, const char (&local)[N]) {
    for (std::size_t i = 0; i != N; ++i) {
        if (name[i] != local[i])
            return false;
    }
    return true;
}

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A relationship's target, relative to the folder of the part that has it.
std::string resolve(const std::string& from_part, const std::string& target) {
    std::string path = target.size() > 0 && target[0] == '/'
                           ? target.substr(1)
                           : from_part.substr(0, from_part.rfind('/') + 1) + target;
    // Resolve "." and ".." segments.
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        const std::string segment = path.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string resolved;
    for (const std::string& s : segments)
        resolved += (resolved.empty() ? "" : "/") + s;
    return resolved;
}

// The part that holds a part's relationships: xl/workbook.xml has xl/_rels/workbook.xml.rels.
std::string relationships_of(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + name + ".rels";
}

// Thrown inside the reader when the workbook cannot be read; its text is the
// reason.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The archive, open for reading.
class Archive {
  public:
    Archive(const std::string& path) {
        int code = 0;
        zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
        if (zip_ == nullptr)
            fail_with_code(code);
    }
    Archive(const void* data, std::size_t size) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
        if (source != nullptr) {
            zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (zip_ == nullptr)
                zip_source_free(source);
        }
        if (zip_ == nullptr) {
            const std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw Unreadable(reason);
        }
        zip_error_fini(&error);
    }
    ~Archive() {
        if (zip_ != nullptr)
            zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool has(const std::string& part) const {
        return zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // Opens part to be read whole, once its sizes say it is no bomb; size is
    // what it expands to.
    zip_file_t* open(const std::string& part, zip_uint64_t& size) const {
        const zip_int64_t index = zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE);
        if (index < 0)
            throw Unreadable("missing part " + printable(part));
        zip_stat_t stat;
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0 || (stat.valid & ZIP_STAT_COMP_SIZE) == 0)
            throw Unreadable("no size for part " + printable(part));
        if (stat.size > max_part_size)
            throw Unreadable("part " + printable(part) + " would expand to " +
                             std::to_string(stat.size) + " bytes, more than 1 GiB");
        if (stat.size > max_expansion * stat.comp_size)
            throw Unreadable("part " + printable(part) + " would expand to more than " +
                             std::to_string(max_expansion) + " times its compressed size");
        zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr)
            throw Unreadable(printable(part) + ": " + zip_strerror(zip_));
        size = stat.size;
        return file;
    }

  private:
    [[noreturn]] void fail_with_code(int code) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Unreadable(reason);
    }
    zip_t* zip_ = nullptr;
};

// What a part's XML means, told event by event.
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
// suspend the parse (the sheet's reader does, at each row's end) or fail it.
class Part_parser {
  public:
    Part_parser(const Archive& archive, const std::string& part, Xml_handler& handler)
        : part_(part), handler_(handler), buf_(chunk_size) {
        file_ = archive.open(part, size_);
        parser_ = XML_ParserCreate(nullptr);
        if (parser_ == nullptr)
            throw std::bad_alloc();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, on_start, on_end);
        XML_SetCharacterDataHandler(parser_, on_text);
        // No workbook part has a document type; refusing one refuses its entities too.
        XML_SetStartDoctypeDeclHandler(parser_, on_doctype);
        handler_.expect(size_);
    }
    ~Part_parser() {
        XML_ParserFree(parser_);
        zip_fclose(file_);
    }
    Part_parser(const Part_parser&) = delete;
    Part_parser& operator=(const Part_parser&) = delete;

    // Parses on until the handler suspends (true) or the part ends (false).
    bool run() {
        for (;;) {
            XML_Status status;
            if (suspended_) {
                suspended_ = false;
                status = XML_ResumeParser(parser_);
            } else if (finished_) {
                return false;
            } else {
                const zip_int64_t count = zip_fread(file_, buf_.data(), buf_.size());
                if (count < 0)
                    throw Unreadable("damaged part " + printable(part_) + ": " +
                                     zip_error_strerror(zip_file_get_error(file_)));
                read_ += static_cast<zip_uint64_t>(count);
                if (read_ > size_)
                    throw Unreadable("part " + printable(part_) + " is longer than it says");
                finished_ = count == 0;
                status = XML_Parse(parser_, buf_.data(), static_cast<int>(count), finished_);
            }
            if (status == XML_STATUS_ERROR) {
                if (!failure_.empty())
                    throw Unreadable(failure_);
                throw Unreadable("malformed XML in " + printable(part_) + ": " +
                                 XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
                                 std::to_string(XML_GetCurrentLineNumber(parser_)));
            }
            if (status == XML_STATUS_SUSPENDED) {
                suspended_ = true;
                return true;
            }
        }
    }
    // Parses the whole part.
    void run_to_end() {
        while (run()) {
        }
    }
    void suspend() {
        XML_StopParser(parser_, XML_TRUE);
    }
    void fail(const std::string& reason) {
        if (failure_.empty())
            failure_ = reason;
        XML_StopParser(parser_, XML_FALSE);
    }
    const std::string& part() const {
        return part_;
    }

  private:
    static void XMLCALL on_start(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<Part_parser*>(self)->handler_.start(local_name(name), attributes);
    }
    static void XMLCALL on_end(void* self, const XML_Char* name) {
        static_cast<Part_parser*>(self)->handler_.end(local_name(name));
    }
    static void XMLCALL on_text(void* self, const XML_Char* text, int size) {
        static_cast<Part_parser*>(self)->handler_.text(text, static_cast<std::size_t>(size));
    }
    static void XMLCALL on_doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                   int) {
        Part_parser* p = static_cast<Part_parser*>(self);
        p->fail("a document type in " + printable(p->part_));
    }

    std::string part_;
    Xml_handler& handler_;
    std::vector<char> buf_;
    zip_file_t* file_ = nullptr;
    XML_Parser parser_ = nullptr;
    zip_uint64_t size_ = 0, read_ = 0;
    bool suspended_ = false, finished_ = false;
    std::string failure_;
};

// A part's relationships: which target each id has, and the targets by type.
struct Relationships : Xml_handler {
    struct Relationship {
        std::string id, type, target;
    };
    std::vector<Relationship> all;
    void start(const char* name, const XML_Char** attributes) override {
        if (std::strcmp(name, "Relationship") != 0)
            return;
        const char* id = attribute(attributes, "Id");
        const char* type = attribute(attributes, "Type");
        const char* target = attribute(attributes, "Target");
        if (id != nullptr && type != nullptr && target != nullptr)
            all.push_back(Relationship{id, type, target});
    }
    void end(const char*) override {}
    // The first target whose type ends with "/" + kind, or empty.
    std::string target_of_type(const std::string& kind) const {
        for (const Relationship& r : all) {
            if (ends_with(r.type, "/" + kind))
                return r.target;
        }
        return "";
    }
};

// The sheets of the workbook part, in its order.
struct Sheet_list : Xml_handler {
    struct Sheet {
        std::string name, relationship;
    };
    std::vector<Sheet> sheets;
    void start(const char* name, const XML_Char** attributes) override {
        if (std::strcmp(name, "sheet") != 0)
            return;
        const char* sheet_name = attribute(attributes, "name");
        const char* id = attribute(attributes, "id"); // r:id
        if (sheet_name != nullptr && id != nullptr)
            sheets.push_back(Sheet{sheet_name, id});
    }
    void end(const char*) override {}
};

// Which cell formats (the index a cell's s attribute gives) show percentages.
struct Styles : Xml_handler {
    std::vector<std::pair<unsigned long, std::string>> custom; // numFmtId, formatCode
    std::vector<unsigned long> formats;                        // of each cellXfs entry
    bool in_cell_formats = false;

    void start(const char* name, const XML_Char** attributes) override {
        if (std::strcmp(name, "numFmt") == 0) {
            const char* id = attribute(attributes, "numFmtId");
            const char* code = attribute(attributes, "formatCode");
            if (id != nullptr && code != nullptr)
                custom.emplace_back(std::strtoul(id, nullptr, 10), code);
        } else if (std::strcmp(name, "cellXfs") == 0) {
            in_cell_formats = true;
        } else if (in_cell_formats && std::strcmp(name, "xf") == 0) {
            const char* id = attribute(attributes, "numFmtId");
            formats.push_back(id != nullptr ? std::strtoul(id, nullptr, 10) : 0);
        }
    }
    void end(const char* name) override {
        if (std::strcmp(name, "cellXfs") == 0)
            in_cell_formats = false;
    }

    // A format code shows a percentage when it has a '%' outside quotes.
    static bool percent_code(const std::string& code) {
        bool quoted = false;
        for (std::size_t i = 0; i != code.size(); ++i) {
            if (code[i] == '"')
                quoted = !quoted;
            else if (code[i] == '\\')
                ++i; // an escaped character is shown as it is
            else if (code[i] == '%' && !quoted)
                return true;
        }
        return false;
    }
    std::vector<bool> percent_by_style() const {
        std::vector<bool> percent;
        for (unsigned long id : formats) {
            bool p = id == 9 || id == 10; // the built-in 0% and 0.00%
            for (const auto& c : custom) {
                if (c.first == id)
                    p = percent_code(c.second);
            }
            percent.push_back(p);
        }
        return percent;
    }
};

// The shared strings: each <si>, its text runs joined, phonetic runs left out.
// They are what a workbook reader must hold, and a workbook of a million
// students has millions: all their text is kept in one piece, with where
// each string ends (a part expands to 1 GiB at most, so four bytes will do).
class Shared_strings : public Xml_handler {
  public:
    std::size_t size() const {
        return ends_.size();
    }
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_.data() + begin, ends_[i] - begin);
    }

  private:
    void expect(std::uint64_t part_size) override {
        // Only the pages written are memory: reserving for the most that the
        // part can hold costs no more than what it does hold.
        text_.reserve(part_size);
        ends_.reserve(part_size / 9); // the shortest string is <si></si>
    }
    void start(const char* name, const XML_Char**) override {
        if (is(name, "si"))
            ends_.push_back(static_cast<std::uint32_t>(text_.size()));
        else if (is(name, "rPh"))
            ++phonetic_;
        else if (is(name, "t"))
            in_text_ = phonetic_ == 0 && !ends_.empty();
    }
    void end(const char* name) override {
        if (is(name, "rPh"))
            --phonetic_;
        else if (is(name, "t"))
            in_text_ = false;
        else if (is(name, "si") && !ends_.empty())
            ends_.back() = static_cast<std::uint32_t>(text_.size());
    }
    void text(const char* s, std::size_t size) override {
        if (in_text_)
            text_.append(s, size);
    }

    std::string text_;
    std::vector<std::uint32_t> ends_;
    int phonetic_ = 0;
    bool in_text_ = false;
};

// value, a number as stored, a hundred times over: the exponent moves, so
// that the digits stay as the sheet shows them (0.07 is 7, not 7.000000000000001).
std::string hundredfold(const std::string& value) {
    const std::size_t e = value.find_first_of("eE");
    if (e == std::string::npos)
        return value + "E2";
    char* end = nullptr;
    const long exponent = std::strtol(value.c_str() + e + 1, &end, 10);
    if (end != value.c_str() + value.size() || exponent > 100000 || exponent < -100000)
        return value; // not a number: it stays a problem of its own
    return value.substr(0, e) + "E" + std::to_string(exponent + 2);
}

class Workbook_reader : public Row_reader, private Xml_handler {
  public:
    Workbook_reader(std::unique_ptr<Archive> archive, const std::string& sheet)
        : archive_(std::move(archive)) {
        const std::string sheet_part = find_sheet(sheet);
        if (!sheet_part.empty())
            parser_.reset(new Part_parser(*archive_, sheet_part, *this));
    }
    explicit Workbook_reader(std::string error) : error_(std::move(error)) {}

    bool next(Row& row) override {
        if (parser_ == nullptr)
            return false;
        row_ = &row;
        row.clear();
        in_row_ = false;
        try {
            if (parser_->run())
                return true;
        } catch (const Unreadable& e) {
            error_ = "not a readable workbook: " + std::string(e.what());
        }
        parser_.reset(); // the end, or damage: nothing more is read
        return false;
    }
    std::string error() const override {
        return error_;
    }

  private:
    // The part of the sheet to read, after reading what its cells need.
    std::string find_sheet(const std::string& wanted) {
        Relationships package;
        parse("_rels/.rels", package);
        std::string workbook = package.target_of_type("officeDocument");
        workbook = workbook.empty() ? "xl/workbook.xml" : resolve("", workbook);
        Sheet_list list;
        parse(workbook, list);
        Relationships relationships;
        const std::string rels = relationships_of(workbook);
        if (archive_->has(rels))
            parse(rels, relationships);

        std::string sheet;
        for (const Sheet_list::Sheet& s : list.sheets) {
            if (!wanted.empty() && s.name != wanted)
                continue;
            for (const Relationships::Relationship& r : relationships.all) {
                // A chart sheet is a sheet of the workbook but holds no rows.
                if (r.id == s.relationship && ends_with(r.type, "/worksheet"))
                    sheet = resolve(workbook, r.target);
            }
            if (!sheet.empty() || !wanted.empty())
                break;
        }
        if (sheet.empty()) {
            if (!wanted.empty())
                error_ = "no sheet named " + printable(wanted);
            else
                throw Unreadable("no worksheet in " + printable(workbook));
            return "";
        }

        const std::string styles = relationships.target_of_type("styles");
        if (!styles.empty() && archive_->has(resolve(workbook, styles))) {
            Styles s;
            parse(resolve(workbook, styles), s);
            percent_ = s.percent_by_style();
        }
        const std::string strings = relationships.target_of_type("sharedStrings");
        if (!strings.empty() && archive_->has(resolve(workbook, strings))) {
            parse(resolve(workbook, strings), shared_);
        }
        return sheet;
    }

    void parse(const std::string& part, Xml_handler& handler) {
        Part_parser(*archive_, part, handler).run_to_end();
    }

    // The sheet, event by event: <row r="7"><c r="C7" t="s" s="2"><v>0</v></c></row>.
    void start(const char* name, const XML_Char** attributes) override {
        if (is(name, "c") && in_row_) {
            start_cell(attributes);
        } else if (in_cell_ && (is(name, "v") || (is(name, "t") && phonetic_ == 0))) {
            collecting_ = true;
        } else if (is(name, "row")) {
            const char* r = attribute(attributes, "r");
            line_ = r != nullptr ? std::strtoul(r, nullptr, 10) : line_ + 1;
            row_->line = line_;
            in_row_ = true;
            too_long_ = false;
        } else if (in_cell_ && is(name, "rPh")) {
            ++phonetic_;
        }
    }
    void end(const char* name) override {
        if (is(name, "v") || is(name, "t")) {
            collecting_ = false;
        } else if (in_cell_ && is(name, "c")) {
            end_cell();
        } else if (is(name, "rPh")) {
            --phonetic_;
        } else if (in_row_ && is(name, "row")) {
            in_row_ = false;
            if (too_long_) {
                row_->clear();
                row_->line = line_;
                row_->problem = record_too_long();
            }
            parser_->suspend();
        }
    }
    void text(const char* s, std::size_t size) override {
        if (!collecting_ || too_long_)
            return;
        if (value_.size() + size > max_record_size)
            too_long_ = true;
        else
            value_.append(s, size);
    }

    void start_cell(const XML_Char** attributes) {
        // A cell has a handful of attributes: one pass finds them all.
        const char *ref = nullptr, *type = nullptr, *style = nullptr;
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            const char* name = local_name(a[0]);
            if (name[0] != '\0' && name[1] == '\0') {
                if (name[0] == 'r')
                    ref = a[1];
                else if (name[0] == 't')
                    type = a[1];
                else if (name[0] == 's')
                    style = a[1];
            }
        }
        std::size_t column = row_->size();
        if (ref != nullptr) {
            column = 0;
            const char* p = ref;
            for (; *p >= 'A' && *p <= 'Z' && column <= max_columns; ++p)
                column = column * 26 + static_cast<std::size_t>(*p - 'A' + 1);
            if (p == ref || column > max_columns || *p < '0' || *p > '9') {
                parser_->fail("bad cell reference " + message_text(ref) + " in " +
                              printable(parser_->part()));
                return;
            }
            --column;
        }
        if (column < row_->size()) {
            parser_->fail("cells out of order in row " + std::to_string(line_) + " of " +
                          printable(parser_->part()));
            return;
        }
        while (row_->size() < column) // the cells the file leaves out are empty
            row_->end_cell();
        type_ = type != nullptr ? type : "n";
        const unsigned long s = style != nullptr ? std::strtoul(style, nullptr, 10) : 0;
        percent_cell_ = s < percent_.size() && percent_[s];
        value_.clear();
        in_cell_ = true;
        phonetic_ = 0;
    }

    void end_cell() {
        in_cell_ = false;
        std::string text;
        if (type_ == "s") {
            char* end = nullptr;
            const unsigned long index = std::strtoul(value_.c_str(), &end, 10);
            if (value_.empty() || *end != '\0' || index >= shared_.size()) {
                parser_->fail("no shared string " + message_text(value_) + " for a cell of " +
                              printable(parser_->part()));
                return;
            }
            text = std::string(trimmed(shared_[index]));
        } else if (type_ == "b") {
            text = value_ == "1" ? "TRUE" : value_ == "0" ? "FALSE" : value_;
        } else if (type_ == "n") {
            text = percent_cell_ && !value_.empty() ? hundredfold(value_) : value_;
        } else { // inline strings, a formula's string, errors, dates: as they are
            text = std::string(trimmed(value_));
        }
        if (row_->text.size() + text.size() > max_record_size)
            too_long_ = true;
        if (!too_long_)
            row_->add_cell(text);
    }

    std::unique_ptr<Archive> archive_;
    std::unique_ptr<Part_parser> parser_; // of the sheet
    std::string error_;
    Shared_strings shared_;
    std::vector<bool> percent_;

    Row* row_ = nullptr;
    unsigned long line_ = 0;
    bool in_row_ = false, in_cell_ = false, collecting_ = false, too_long_ = false;
    bool percent_cell_ = false;
    int phonetic_ = 0;
    std::string type_, value_;
};

template <class... Archive_arguments>
std::unique_ptr<Row_reader> open(const std::string& sheet, Archive_arguments... arguments) {
    try {
        std::unique_ptr<Archive> archive(new Archive(arguments...));
        return std::unique_ptr<Row_reader>(new Workbook_reader(std::move(archive), sheet));
    } catch (const Unreadable& e) {
        return std::unique_ptr<Row_reader>(
            new Workbook_reader("not a readable workbook: " + std::string(e.what())));
    }
}

} // namespace

bool is_zip_signature(std::string_view first_bytes) {
    return first_bytes.substr(0, zip_signature.size()) == zip_signature;
}

bool workbooks_supported() {
    return true;
}

std::unique_ptr<Row_reader> open_workbook(const std::string& path, const std::string& sheet) {
    return open(sheet, path);
}

std::unique_ptr<Row_reader> open_workbook(const void* data, std::size_t size,
                                          const std::string& sheet) {
    return open(sheet, data, size);
}
