// Listing a table's columns.
#include "column_listing.h"

#include "text.h"

const char* role_word(Column_role role) {
    switch (role) {
    case Column_role::name:
        return "name";
    case Column_role::midterm:
        return "midterm";
    case Column_role::final:
        return "final";
    case Column_role::homework:
        return "homework";
    case Column_role::score:
        break;
    }
    // The score case breaks out to this shared return, which also answers for any value the switch
    // does not name.
    return "score";
}

void Column_lister::add(Column_role role, const Row& header, std::size_t column,
                        const std::string& label) {
    // The maximum stays empty until finish fills it; columns_ grows in step, so its i-th column
    // belongs to the i-th entry added here.
    listing_.columns.push_back({role, printable(header.cell(column)), "", printable(label)});
    columns_.push_back(column);
}

void Column_lister::add_positional() {
    for (Column_role role : {Column_role::name, Column_role::midterm, Column_role::final})
        listing_.columns.push_back(
            {role, "column " + std::to_string(listing_.columns.size() + 1), "", ""});
    // Nothing goes into columns_ here, so finish gives these entries no maximum.
    listing_.columns.push_back({Column_role::homework, "column 4 on", "", ""});
}

Column_listing Column_lister::finish(const Maxima* maxima, const Row* first) {
    // Without maxima the listing is returned as built.
    for (std::size_t i = 0; maxima != nullptr && i != columns_.size(); ++i) {
        Listed_column& c = listing_.columns[i];
        if (c.role != Column_role::name)
            c.maximum = maxima->describe(columns_[i], first);
    }
    return listing_;
}
