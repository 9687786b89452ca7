// Records kept as the cells their grades came from.
#include "kept_records.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "maxima.h"
#include "record.h"

// The columns and rules a run of records was read by, copied from the
// reading that read them (its maxima too), which ends before they are written.
struct Kept_records::Group {
    std::size_t first = 0; // the index of its first record
    std::size_t input = 0;
    bool table = false;
    const Columns* read_by = nullptr; // the reading's columns, while it lasts
    Columns columns;
    std::unique_ptr<Maxima> maxima;
    Record_rules rules;
    std::vector<bool> kept; // the columns whose cells are kept; empty: all
};

namespace {

constexpr std::size_t block_size = std::size_t(1) << 20;

char* put_number(char* out, std::uint64_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<char>((n & 0x7f) | 0x80);
        n >>= 7;
    }
    *out++ = static_cast<char>(n);
    return out;
}

std::uint64_t take_number(const char*& p) {
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        n |= std::uint64_t(byte & 0x7f) << shift;
        if (byte < 0x80)
            return n;
    }
}

// A row as its line, then its cells: a cell as its length times two and its
// bytes, a run of empty cells (and cells not kept) as its length times two
// plus one; then 1, as no run is of no cells.
void encode(const Row& row, const std::vector<bool>& kept, std::string& out) {
    // Each number takes at most ten bytes: the line, a number a cell, the end.
    out.resize(row.text.size() + 10 * (row.size() + 2));
    char* p = put_number(&out[0], row.line);
    std::uint64_t empty = 0;
    for (std::size_t c = 0; c != row.size(); ++c) {
        const bool keep = kept.empty() || (c < kept.size() && kept[c]);
        const std::string_view cell = keep ? row.cell(c) : std::string_view();
        if (cell.empty()) {
            ++empty;
            continue;
        }
        if (empty != 0)
            p = put_number(p, empty * 2 + 1);
        empty = 0;
        p = put_number(p, cell.size() * 2);
        std::memcpy(p, cell.data(), cell.size());
        p += cell.size();
    }
    if (empty != 0)
        p = put_number(p, empty * 2 + 1);
    *p++ = 1;
    out.resize(static_cast<std::size_t>(p - out.data()));
}

void decode(const char* p, Row& row) {
    row.clear();
    row.line = take_number(p);
    for (;;) {
        const std::uint64_t n = take_number(p);
        if (n == 1)
            return;
        if (n % 2 == 1) {
            for (std::uint64_t k = 0; k != n / 2; ++k)
                row.end_cell();
        } else {
            row.add_cell(std::string_view(p, n / 2));
            p += n / 2;
        }
    }
}

} // namespace

Kept_records::Kept_records() = default;
Kept_records::~Kept_records() = default;
Kept_records::Kept_records(Kept_records&&) noexcept = default;
Kept_records& Kept_records::operator=(Kept_records&&) noexcept = default;

void Kept_records::next_input(std::size_t input) {
    input_ = input;
    new_input_ = true;
}

void Kept_records::keep(const Record_source& source) {
    if (new_input_ || groups_.back()->read_by != &source.columns) {
        auto g = std::make_unique<Group>();
        g->first = size();
        g->input = input_;
        g->table = source.table;
        g->read_by = &source.columns;
        g->columns = source.columns;
        g->rules = source.rules;
        g->kept = source.columns.used();
        if (source.rules.maxima != nullptr) {
            g->maxima = std::make_unique<Maxima>(*source.rules.maxima);
            if (!g->kept.empty()) // else every cell is kept already
                g->maxima->mark_read(g->kept);
        }
        g->rules.maxima = g->maxima.get();
        groups_.push_back(std::move(g));
        new_input_ = false;
    }
    encode(source.row, groups_.back()->kept, encoded_);
    if (blocks_.empty() || blocks_.back().size() + encoded_.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(block_size, encoded_.size()));
    }
    starts_.push_back(std::uint64_t(blocks_.size() - 1) << 32 | blocks_.back().size());
    blocks_.back() += encoded_;
}

const Kept_records::Group& Kept_records::group_of(std::size_t i) const {
    const auto after = std::upper_bound(
        groups_.begin(), groups_.end(), i,
        [](std::size_t record, const std::unique_ptr<Group>& g) { return record < g->first; });
    return **(after - 1);
}

std::size_t Kept_records::input_of(std::size_t i) const {
    return group_of(i).input;
}

Student_details Kept_records::details(std::size_t i, const Policy& policy, Detail detail) const {
    const Group& g = group_of(i);
    Row& row = row_;
    decode(blocks_[starts_[i] >> 32].data() + (starts_[i] & 0xffffffffu), row);
    Student_info& s = student_;
    std::string problem;
    Line_kind kind = Line_kind::record;
    Record_notes notes;
    if (!g.table) {
        kind = line_record(row, s, problem);
    } else {
        kind = table_row_kind(row, g.columns, s.name, problem, g.rules.decimal_comma);
        if (kind == Line_kind::record && !g.columns.categories.empty()) {
            const std::vector<std::size_t> excused =
                excused_cells(row, g.columns, s.name, policy, excused_columns(g.columns, policy));
            Category_scores scores;
            kind = course_record(row, g.columns, g.rules, excused, scores, notes, problem);
            if (kind == Line_kind::record)
                return course_details(row, g.columns, g.rules, excused, scores, policy, detail);
        } else if (kind == Line_kind::record) {
            kind = table_record(row, g.columns, g.rules, s, notes, problem);
        }
    }
    // The record was graded once from these same cells.
    if (kind != Line_kind::record)
        throw std::logic_error("a kept record no longer reads as one: " + problem);
    return record_details(row, g.columns, g.rules, s, policy, detail);
}
