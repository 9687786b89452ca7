// The columns a table's reading chose, or offers when none were asked for.
#ifndef GUARD_column_listing_h
#define GUARD_column_listing_h

#include <cstddef>
#include <string>
#include <vector>

#include "maxima.h"
#include "platform.h"
#include "row.h"

// What a listed column is for: a part of a record, or a score column offered
// for the options not given yet.
enum class Column_role { name, midterm, final, homework, score };

// "name", "midterm", "final", "homework", "score".
const char* role_word(Column_role role);

struct Listed_column {
    Column_role role;
    std::string header;  // as written, made printable
    std::string maximum; // with percentages: what it is out of and whence; else empty
    std::string label;   // a course category's name, which a listing gives for the role
};

struct Column_listing {
    const char* platform = "no platform"; // the platform's name
    Platform kind = Platform::none;       // and which it is
    std::vector<Listed_column> columns;
};

// A table's listing, as its reading finds the columns.
class Column_lister {
  public:
    explicit Column_lister(Platform platform) {
        listing_.platform = platform_name(platform);
        listing_.kind = platform;
    }
    // The column of header at column, for role.
    void add(Column_role role, const Row& header, std::size_t column,
             const std::string& label = "");
    // The columns of a table read by position: "column 1" to "column 3" for
    // the name, midterm and final, "column 4 on" for the homework.
    void add_positional();
    // The listing, the maximum of each column that is not a name's told by
    // maxima (when there are maxima) from first, the first student's row
    // (when there is one).
    Column_listing finish(const Maxima* maxima, const Row* first);

  private:
    Column_listing listing_;
    std::vector<std::size_t> columns_; // of the listed columns, by header
};

#endif
