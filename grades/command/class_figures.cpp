// The class report's figures, gathered student by student.
#include "class_figures.h"

#include "writer.h"

// Finds the column by its label through index_, or appends an empty one; columns_ thus keeps the
// order labels were first seen. The reference returned is into columns_, so a later column() call
// that appends may move it.
Column_figures& Class_figures::column(const std::string& label) {
    const auto found = index_.find(label);
    if (found != index_.end())
        return columns_[found->second];
    // Recorded before the push_back, so columns_.size() is the new column's position.
    index_.emplace(label, columns_.size());
    columns_.push_back(Column_figures{label, Figures(), 0});
    return columns_.back();
}

// Titled cells go by title; an untitled cell goes by its place. A place not seen yet fills
// by_place_ up to it: place 2 with by_place_ empty makes "homework 1", "homework 2" and "homework
// 3".
Column_figures& Class_figures::homework(const std::string& title, std::size_t place) {
    if (!title.empty())
        return column(title);
    // By position the label is the same for every student: looked up once a place.
    while (by_place_.size() <= place) {
        // The position is taken from c's address at once, before the next column() call can move
        // columns_, and only the index is kept.
        const Column_figures& c = column("homework " + std::to_string(by_place_.size() + 1));
        by_place_.push_back(static_cast<std::size_t>(&c - columns_.data()));
    }
    return columns_[by_place_[place]];
}

namespace {

// Into column, what a cell came to: its score, or a cell not counted.
void take_cell(Column_figures& column, const Homework_cell& h) {
    // A counted or dropped cell adds its score; an excused one adds nothing; any other fate is
    // counted as not counted.
    if (h.fate == Cell_fate::counted || h.fate == Cell_fate::dropped)
        column.scores.add(h.score);
    else if (h.fate != Cell_fate::excused)
        ++column.not_counted;
}

} // namespace

void Class_figures::add(const Student_details& d, double grade) {
    static const std::string midterm = "midterm", final = "final";
    std::vector<double> parts;
    // Without categories a student gives three parts, and its midterm and final go to their own
    // column titles or to "midterm" and "final".
    if (d.categories.empty()) {
        parts = {d.midterm, d.final, d.homework};
        column(d.midterm_column.empty() ? midterm : d.midterm_column).scores.add(d.midterm);
        column(d.final_column.empty() ? final : d.final_column).scores.add(d.final);
        for (std::size_t place = 0; place != d.homework_cells.size(); ++place)
            take_cell(homework(d.homework_cells[place].column, place), d.homework_cells[place]);
    }
    for (const Category_detail& c : d.categories) {
        parts.push_back(c.value);
        for (const Homework_cell& h : c.cells)
            take_cell(column(h.column), h);
    }
    // The first student lays the components out: each category's name, or midterm, final and
    // homework, and then "grade" last. Later students' parts go to these by index, so each student
    // is expected to give as many parts as the first.
    if (components_.empty()) {
        for (const Category_detail& c : d.categories)
            components_.push_back(Column_figures{c.name, Figures(), 0});
        if (d.categories.empty()) {
            for (const char* label : {"midterm", "final", "homework"})
                components_.push_back(Column_figures{label, Figures(), 0});
        }
        components_.push_back(Column_figures{"grade", Figures(), 0});
    }
    for (std::size_t i = 0; i != parts.size(); ++i)
        components_[i].scores.add(parts[i]);
    components_.back().scores.add(grade);
    // parts_ is flat, part_count() a student, which is how parts(i) finds student i.
    parts_.insert(parts_.end(), parts.begin(), parts.end());
    notes_ += explanation_notes(d);
    // Each student's notes end at this offset in the shared string; notes(i) takes the span from
    // the previous student's end to this one.
    notes_end_.push_back(notes_.size());
}
