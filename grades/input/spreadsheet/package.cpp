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

// The sheets of the workbook part, in its order, and its date system.
struct Sheet_list : Xml_handler {
    struct Sheet {
        std::string name, relationship;
        bool hidden;
    };
    std::vector<Sheet> sheets;
    bool date1904 = false;
    void start(const char* name, const XML_Char** attributes) override {
        if (name_is(name, "workbookPr")) {
            const char* d = attribute(attributes, "date1904");
            date1904 = d != nullptr && (std::string(d) == "1" || std::string(d) == "true");
        }
        if (!name_is(name, "sheet"))
            return;
        const char* sheet_name = attribute(attributes, "name");
        const char* id = attribute(attributes, "id"); // r:id
        const char* state = attribute(attributes, "state");
        const bool hidden = state != nullptr &&
                            (std::string(state) == "hidden" || std::string(state) == "veryHidden");
        if (sheet_name != nullptr && id != nullptr)
            sheets.push_back(Sheet{sheet_name, id, hidden});
    }
    void end(const char*) override {}
};

// Which cell formats (the index a cell's s attribute gives) show numbers how.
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
    std::vector<Shown_as> by_style() const {
        std::vector<Shown_as> shown;
        for (unsigned long id : formats) {
            Shown_as s = built_in_shown_as(id);
            for (const auto& c : custom) {
                if (c.first == id)
                    s = shown_as(c.second);
            }
            shown.push_back(s);
        }
        return shown;
    }
};

// The worksheets of the workbook part: their names, and where each is.
struct Worksheet {
    std::string name, part;
    bool hidden;
};

std::vector<Worksheet> worksheets(const Sheet_list& list, const Relationships& relationships,
                                  const std::string& workbook) {
    std::vector<Worksheet> found;
    for (const Sheet_list::Sheet& s : list.sheets) {
        for (const Relationships::Relationship& r : relationships.all) {
            // A chart sheet is a sheet of the workbook but holds no rows.
            if (r.id == s.relationship && ends_with(r.type, "/worksheet"))
                found.push_back(Worksheet{s.name, resolve(workbook, r.target), s.hidden});
        }
    }
    return found;
}

// The worksheet part called name (the first not hidden when empty); empty
// when none is.
std::string find_sheet(const std::vector<Worksheet>& sheets, const std::string& name) {
    for (const Worksheet& w : sheets) {
        if (name.empty() ? !w.hidden : equal_ignoring_letter_case(w.name, name))
            return w.part;
    }
    return "";
}

} // namespace

Shown_as shown_as(const std::string& code) {
    bool quoted = false, percent = false, date = false, time = false;
    int brackets = 0;
    for (std::size_t i = 0; i != code.size(); ++i) {
        const char c = ascii_lower(code[i]);
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\\')
            ++i; // an escaped character is shown as it is
        else if (c == '[')
            ++brackets;
        else if (c == ']' && brackets > 0)
            --brackets;
        else if (brackets == 0) {
            percent = percent || c == '%';
            date = date || c == 'y' || c == 'd';
            time = time || c == 'h' || c == 's';
        }
    }
    return date      ? Shown_as::date
           : time    ? Shown_as::time
           : percent ? Shown_as::percentage
                     : Shown_as::number;
}

Shown_as built_in_shown_as(unsigned long id) {
    if (id == 9 || id == 10) // 0% and 0.00%
        return Shown_as::percentage;
    if ((id >= 14 && id <= 17) || id == 22) // dates, and a date with a time
        return Shown_as::date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return Shown_as::time;
    return Shown_as::number;
}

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

    const std::vector<Worksheet> sheets = worksheets(list, relationships, workbook);
    for (const Worksheet& w : sheets)
        parts.worksheets.push_back(w.name);
    parts.date1904 = list.date1904;
    parts.sheet = find_sheet(sheets, name);
    if (parts.sheet.empty()) {
        if (name.empty())
            throw Unreadable("no worksheet in " + message_text(workbook));
        return;
    }
    const std::string styles = relationships.target_of_type("styles");
    if (!styles.empty() && archive.has(resolve(workbook, styles))) {
        Styles s;
        parse_part(archive, resolve(workbook, styles), s);
        parts.styles = s.by_style();
    }
    const std::string strings = relationships.target_of_type("sharedStrings");
    if (!strings.empty() && archive.has(resolve(workbook, strings)))
        parse_part(archive, resolve(workbook, strings), parts.shared_strings);
}
