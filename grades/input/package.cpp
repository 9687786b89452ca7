// Reading a workbook's package: relationships, the sheet list, the styles
// and the shared strings.
#include "package.h"

#include <cstdlib>
#include <filesystem>

#include "huge_pages.h"
#include "text.h"

namespace {

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A relationship's target, relative to the folder of the part that has it,
// as a part's name: no leading slash, no "." or "..".
std::string resolve(const std::string& from_part, const std::string& target) {
    std::filesystem::path path = !target.empty() && target[0] == '/'
                                     ? std::filesystem::path(target.substr(1))
                                     : std::filesystem::path(from_part).parent_path() / target;
    std::string resolved = ("/" / path).lexically_normal().relative_path().generic_string();
    while (!resolved.empty() && resolved.back() == '/')
        resolved.pop_back();
    return resolved;
}

// The part that holds a part's relationships: xl/workbook.xml has xl/_rels/workbook.xml.rels.
std::string relationships_of(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + name + ".rels";
}

// A part's relationships: which target each id has, and the targets by type.
struct Relationships : Xml_handler {
    struct Relationship {
        std::string id, type, target;
    };
    std::vector<Relationship> all;
    void start(const char* name, const XML_Char** attributes) override {
        if (!name_is(name, "Relationship"))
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
        if (!name_is(name, "sheet"))
            return;
        const char* sheet_name = attribute(attributes, "name");
        const char* id = attribute(attributes, "id"); // r:id
        if (sheet_name != nullptr && id != nullptr)
            sheets.push_back(Sheet{sheet_name, id});
    }
    void end(const char*) override {}
};

// A format code shows a percentage when it has a '%' outside quotes.
bool percent_code(const std::string& code) {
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

// Which cell formats (the index a cell's s attribute gives) show percentages.
struct Styles : Xml_handler {
    std::vector<std::pair<unsigned long, std::string>> custom; // numFmtId, formatCode
    std::vector<unsigned long> formats;                        // of each cellXfs entry
    bool in_cell_formats = false;

    void start(const char* name, const XML_Char** attributes) override {
        if (name_is(name, "numFmt")) {
            const char* id = attribute(attributes, "numFmtId");
            const char* code = attribute(attributes, "formatCode");
            if (id != nullptr && code != nullptr)
                custom.emplace_back(std::strtoul(id, nullptr, 10), code);
        } else if (name_is(name, "cellXfs")) {
            in_cell_formats = true;
        } else if (in_cell_formats && name_is(name, "xf")) {
            const char* id = attribute(attributes, "numFmtId");
            formats.push_back(id != nullptr ? std::strtoul(id, nullptr, 10) : 0);
        }
    }
    void end(const char* name) override {
        if (name_is(name, "cellXfs"))
            in_cell_formats = false;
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

// The worksheet part called name (the first when empty) among the sheets of
// the workbook part; empty when none is.
std::string find_sheet(const Sheet_list& list, const Relationships& relationships,
                       const std::string& workbook, const std::string& name) {
    for (const Sheet_list::Sheet& s : list.sheets) {
        if (!name.empty() && s.name != name)
            continue;
        for (const Relationships::Relationship& r : relationships.all) {
            // A chart sheet is a sheet of the workbook but holds no rows.
            if (r.id == s.relationship && ends_with(r.type, "/worksheet"))
                return resolve(workbook, r.target);
        }
        if (!name.empty())
            break;
    }
    return "";
}

} // namespace

void Shared_strings::expect(std::uint64_t part_size) {
    // Only the pages written are memory: reserving for the most that the
    // part can hold costs no more than what it does hold.
    text_.reserve(part_size);
    prefer_huge_pages(text_.data(), text_.capacity());
    reserve_large(ends_, part_size / 9); // the shortest string is <si></si>
}

void Shared_strings::start(const char* name, const XML_Char**) {
    if (name_is(name, "si")) {
        ends_.push_back(static_cast<std::uint32_t>(text_.size()));
        item_.reset();
    } else if (!ends_.empty()) {
        item_.start(name);
    }
}

void Shared_strings::end(const char* name) {
    if (name_is(name, "si") && !ends_.empty())
        ends_.back() = static_cast<std::uint32_t>(text_.size());
    else
        item_.end(name);
}

void Shared_strings::text(const char* s, std::size_t size) {
    if (item_.collecting())
        text_.append(s, size);
}

void read_package(const Archive& archive, const std::string& name, Sheet_parts& parts) {
    Relationships package;
    parse_part(archive, "_rels/.rels", package);
    std::string workbook = package.target_of_type("officeDocument");
    workbook = workbook.empty() ? "xl/workbook.xml" : resolve("", workbook);
    Sheet_list list;
    parse_part(archive, workbook, list);
    Relationships relationships;
    const std::string rels = relationships_of(workbook);
    if (archive.has(rels))
        parse_part(archive, rels, relationships);

    parts.sheet = find_sheet(list, relationships, workbook, name);
    if (parts.sheet.empty()) {
        if (name.empty())
            throw Unreadable("no worksheet in " + message_text(workbook));
        return;
    }
    const std::string styles = relationships.target_of_type("styles");
    if (!styles.empty() && archive.has(resolve(workbook, styles))) {
        Styles s;
        parse_part(archive, resolve(workbook, styles), s);
        parts.percent_styles = s.percent_by_style();
    }
    const std::string strings = relationships.target_of_type("sharedStrings");
    if (!strings.empty() && archive.has(resolve(workbook, strings)))
        parse_part(archive, resolve(workbook, strings), parts.shared_strings);
}
