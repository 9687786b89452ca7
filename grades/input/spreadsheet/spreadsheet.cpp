// Opening a spreadsheet: the archive, and which kind of spreadsheet it holds.
#include "spreadsheet.h"

#include "failed_reader.h"
#include "ods.h"
#include "xlsx.h"
#include "xml_archive.h"

namespace {

// An OpenDocument file states its type in its mimetype entry; any other
// archive is read as an Office Open XML workbook.
template <class... Archive_arguments>
std::unique_ptr<Row_reader> open(const std::string& sheet, const std::string& sheet_option,
                                 Archive_arguments... arguments) {
    try {
        auto archive = std::make_unique<Archive>(arguments...);
        const std::string type = opendocument_type(*archive);
        if (!type.empty())
            return open_ods(std::move(archive), type, sheet, sheet_option);
        return open_xlsx(std::move(archive), sheet);
    } catch (const Unreadable& e) {
        return std::make_unique<Failed_reader>("not a readable workbook: " + std::string(e.what()));
    }
}

} // namespace

std::unique_ptr<Row_reader> open_spreadsheet(const std::string& path, const std::string& sheet,
                                             const std::string& sheet_option) {
    return open(sheet, sheet_option, path);
}

std::unique_ptr<Row_reader> open_spreadsheet(const void* data, std::size_t size,
                                             const std::string& sheet,
                                             const std::string& sheet_option) {
    return open(sheet, sheet_option, data, size);
}
