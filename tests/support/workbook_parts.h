// Workbooks made part by part, for tests and fuzzers.
#ifndef GUARD_workbook_parts_h
#define GUARD_workbook_parts_h

// Workbooks made part by part for tests: each part's XML as written here, so
// that every kind of cell, and every kind of damage, can be had.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

using Parts = std::vector<std::pair<std::string, std::string>>;

// The bytes of a zip archive holding parts, deflated.
inline std::string zip_of(const Parts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (zip == nullptr)
        throw std::runtime_error("cannot make a zip");
    zip_source_keep(buffer);
    for (const auto& part : parts) {
        zip_source_t* data = zip_source_buffer(zip, part.second.data(), part.second.size(), 0);
        if (zip_file_add(zip, part.first.c_str(), data, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("cannot add " + part.first);
    }
    if (zip_close(zip) != 0)
        throw std::runtime_error("cannot write the zip");
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, &bytes[0], bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

const char main_ns[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char rel_ns[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A worksheet of these rows ("<row r=\"1\">...</row>...").
inline std::string sheet_xml(const std::string& rows) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<worksheet xmlns=\"") +
           main_ns + "\" xmlns:r=\"" + rel_ns + "\"><sheetData>" + rows +
           "</sheetData></worksheet>";
}

// The parts of a workbook: its sheets (name, the sheet's XML, or an empty
// XML for a chart sheet), shared strings and cell formats (each the inner
// XML of its part; none when empty), and the workbook's elements before its
// sheets (<workbookPr date1904="1"/>). A sheet's name may carry more
// attributes after it: {"Old\" state=\"hidden", ...}.
inline Parts workbook_parts(const std::vector<std::pair<std::string, std::string>>& sheets,
                            const std::vector<std::string>& shared = {},
                            const std::string& styles = "", const std::string& properties = "") {
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    Parts parts;
    parts.emplace_back("[Content_Types].xml",
                       "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/"
                       "package/2006/content-types\"/>");
    parts.emplace_back("_rels/.rels",
                       "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
                       "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                       "Type=\"" +
                           type +
                           "officeDocument\" Target=\"xl/workbook.xml\"/>"
                           "</Relationships>");
    std::string workbook = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + main_ns +
                           "\" xmlns:r=\"" + rel_ns + "\">" + properties + "<sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
                       "openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i != sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const bool chart = sheets[i].second.empty();
        workbook +=
            "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        const std::string target =
            chart ? "chartsheets/sheet" + n + ".xml" : "worksheets/sheet" + n + ".xml";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + type +
                (chart ? "chartsheet" : "worksheet") + "\" Target=\"" + target + "\"/>";
        parts.emplace_back("xl/" + target, chart ? "<chartsheet/>" : sheets[i].second);
    }
    workbook += "</sheets></workbook>";
    if (!shared.empty()) {
        rels += "<Relationship Id=\"rIdS\" Type=\"" + type +
                "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        std::string sst = std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + main_ns + "\">";
        for (const std::string& si : shared)
            sst += "<si>" + si + "</si>";
        parts.emplace_back("xl/sharedStrings.xml", sst + "</sst>");
    }
    if (!styles.empty()) {
        rels += "<Relationship Id=\"rIdY\" Type=\"" + type + "styles\" Target=\"styles.xml\"/>";
        parts.emplace_back("xl/styles.xml", std::string("<?xml version=\"1.0\"?><styleSheet "
                                                        "xmlns=\"") +
                                                main_ns + "\">" + styles + "</styleSheet>");
    }
    parts.emplace_back("xl/workbook.xml", workbook);
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    return parts;
}

// A workbook of one sheet, Grades, of these rows, shared strings and styles.
inline std::string one_sheet(const std::string& rows, const std::vector<std::string>& shared = {},
                             const std::string& styles = "") {
    return zip_of(workbook_parts({{"Grades", sheet_xml(rows)}}, shared, styles));
}

// The parts of an OpenDocument spreadsheet: its mimetype, and content.xml
// with these automatic styles and this body (the inner XML of
// office:spreadsheet: its tables).
inline Parts ods_parts(const std::string& tables, const std::string& styles = "") {
    Parts parts;
    parts.emplace_back("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    parts.emplace_back(
        "content.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\">"
        "<office:automatic-styles>" +
            styles + "</office:automatic-styles><office:body><office:spreadsheet>" + tables +
            "</office:spreadsheet></office:body></office:document-content>");
    parts.emplace_back("META-INF/manifest.xml",
                       "<?xml version=\"1.0\"?><manifest:manifest xmlns:manifest=\"urn:oasis:"
                       "names:tc:opendocument:xmlns:manifest:1.0\"/>");
    return parts;
}

#endif
