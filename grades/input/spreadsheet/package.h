// A workbook's package: which part holds the sheet to read, and what its
// cells need from the other parts (the percentage styles, the shared
// strings), read through the relationships and the sheet list.
#ifndef GUARD_package_h
#define GUARD_package_h

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml_archive.h"

// The text of a string item (a shared string's <si>, a cell's <is>): its
// <t> runs joined, the phonetic runs (<rPh>) left out. Fed the elements
// inside the item, it says when their text is the item's.
class Item_text {
  public:
    void start(const char* name) {
        if (name_is(name, "rPh"))
            ++phonetic_depth_;
        else if (name_is(name, "t"))
            in_text_ = phonetic_depth_ == 0;
    }
    void end(const char* name) {
        if (name_is(name, "rPh"))
            --phonetic_depth_;
        else if (name_is(name, "t"))
            in_text_ = false;
    }
    bool collecting() const {
        return in_text_;
    }
    void reset() {
        phonetic_depth_ = 0;
        in_text_ = false;
    }

  private:
    int phonetic_depth_ = 0;
    bool in_text_ = false;
};

// The shared strings, by index. A workbook of a million students has
// millions: all their text is kept in one piece, with where each string ends
// (a part expands to 1 GiB at most, so four bytes will do).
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
    void expect(std::uint64_t part_size) override;
    void start(const char* name, const XML_Char**) override;
    void end(const char* name) override;
    void text(const char* s, std::size_t size) override;

    std::string text_;
    std::vector<std::uint32_t> ends_;
    Item_text item_;
};

// How a cell's number format shows its number, where that matters.
enum class Shown_as { number, percentage, date, time };

// What a number format code shows: a percentage with a '%', a date with a
// 'y' or 'd', a time with an 'h' or 's', each outside quotes and brackets.
Shown_as shown_as(const std::string& code);

// What a built-in number format (its numFmtId) shows.
Shown_as built_in_shown_as(unsigned long id);

// What reading one sheet needs.
struct Sheet_parts {
    std::string sheet; // the sheet's part; empty when no sheet has the name asked for
    std::vector<std::string> worksheets; // every worksheet's name, in the workbook's order
    std::vector<Shown_as> styles;        // by a cell's style index: how it shows a number
    bool date1904 = false;               // the dates count from 1904, not 1900
    Shared_strings shared_strings;
};

// The parts of the worksheet called name, letters of any script in either
// case (the first that is not hidden when name is empty): chart sheets hold
// no rows and are passed over. Throws Unreadable when the package is damaged
// or has no worksheet.
void read_package(const Archive& archive, const std::string& name, Sheet_parts& parts);

#endif
