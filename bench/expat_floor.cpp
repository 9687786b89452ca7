// The least that reading a workbook's XML with expat can cost, with no
// handler at all, so that nothing is done with it. Given a workbook, every
// part that is XML (.xml and .rels: the package's relationships, the sheet
// list, the styles, the shared strings, the sheets) is inflated by libzip
// and parsed in 64 KiB pieces, as grades reads them; given nothing, the XML
// on standard input is parsed. Exits 1 if a part is not well-formed.
//
//   expat_floor [WORKBOOK]
#include <cstdio>
#include <cstring>
#include <expat.h>
#include <string>
#include <zip.h>

namespace {

const int block = 1 << 16;

// Parses what read gives, piece by piece, until it gives nothing. Each piece
// is read into expat's own buffer, so that it is never copied, as grades
// reads a part.
template <class Read> bool parse(Read read) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    bool ok = true;
    for (;;) {
        void* buf = XML_GetBuffer(parser, block);
        const long count = buf != nullptr ? read(buf) : -1;
        if (count < 0 ||
            XML_ParseBuffer(parser, static_cast<int>(count), count == 0) == XML_STATUS_ERROR) {
            std::fprintf(stderr, "expat_floor: %s\n", XML_ErrorString(XML_GetErrorCode(parser)));
            ok = false;
            break;
        }
        if (count == 0)
            break;
    }
    XML_ParserFree(parser);
    return ok;
}

bool is_xml(const std::string& name) {
    auto ends = [&name](const char* end) {
        const std::size_t n = std::strlen(end);
        return name.size() >= n && name.compare(name.size() - n, n, end) == 0;
    };
    return ends(".xml") || ends(".rels");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return parse([](void* buf) { return static_cast<long>(std::fread(buf, 1, block, stdin)); })
                   ? 0
                   : 1;
    int code = 0;
    zip_t* zip = zip_open(argv[1], ZIP_RDONLY, &code);
    if (zip == nullptr) {
        std::fprintf(stderr, "expat_floor: cannot open %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < entries && ok; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr || !is_xml(name))
            continue;
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        ok = file != nullptr &&
             parse([file](void* buf) { return static_cast<long>(zip_fread(file, buf, block)); });
        if (file != nullptr)
            zip_fclose(file);
    }
    zip_discard(zip);
    return ok ? 0 : 1;
}
