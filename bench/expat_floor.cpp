// The least that parsing a workbook's XML with expat can cost: the XML on
// standard input, parsed in 64 KiB pieces with no handler at all, so that
// nothing is done with it. Exits 1 if it is not well-formed.
#include <cstdio>
#include <expat.h>

int main() {
    XML_Parser parser = XML_ParserCreate(nullptr);
    static char buf[1 << 16];
    for (;;) {
        const std::size_t count = std::fread(buf, 1, sizeof buf, stdin);
        if (XML_Parse(parser, buf, static_cast<int>(count), count == 0) == XML_STATUS_ERROR) {
            std::fprintf(stderr, "expat_floor: %s\n", XML_ErrorString(XML_GetErrorCode(parser)));
            return 1;
        }
        if (count == 0)
            break;
    }
    XML_ParserFree(parser);
    return 0;
}
