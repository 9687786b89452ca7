// The spreadsheet reader of a build without libzip and expat: every
// spreadsheet is reported as one that this build cannot read.
#include "spreadsheet.h"

#include "failed_reader.h"

namespace {

std::unique_ptr<Row_reader> unsupported() {
    return std::make_unique<Failed_reader>("workbooks are not supported by this build "
                                           "(install libzip-dev and libexpat1-dev)");
}

} // namespace

std::unique_ptr<Row_reader> open_spreadsheet(const std::string&, const std::string&,
                                             const std::string&) {
    return unsupported();
}

std::unique_ptr<Row_reader> open_spreadsheet(const void*, std::size_t, const std::string&,
                                             const std::string&) {
    return unsupported();
}
