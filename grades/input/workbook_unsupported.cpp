// The workbook reader of a build without libzip and expat: every workbook is
// reported as one that this build cannot read.
#include "workbook.h"

namespace {

class Unsupported_reader : public Row_reader {
  public:
    bool next(Row&) override {
        return false;
    }
    std::string error() const override {
        return "workbooks are not supported by this build "
               "(install libzip-dev and libexpat1-dev)";
    }
};

} // namespace

std::unique_ptr<Row_reader> open_workbook(const std::string&, const std::string&) {
    return std::unique_ptr<Row_reader>(new Unsupported_reader);
}

std::unique_ptr<Row_reader> open_workbook(const void*, std::size_t, const std::string&) {
    return std::unique_ptr<Row_reader>(new Unsupported_reader);
}
