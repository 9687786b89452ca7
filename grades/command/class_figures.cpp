// The class report's figures, gathered student by student.
#include "class_figures.h"

#include "writer.h"

Class_figures::Class_figures() {
    for (const char* label : {"midterm", "final", "homework", "grade"})
        components_.push_back(Column_figures{label, Figures(), 0});
}

Column_figures& Class_figures::column(const std::string& label) {
    const auto found = index_.find(label);
    if (found != index_.end())
        return columns_[found->second];
    index_.emplace(label, columns_.size());
    columns_.push_back(Column_figures{label, Figures(), 0});
    return columns_.back();
}

Column_figures& Class_figures::homework(const std::string& title, std::size_t place) {
    if (!title.empty())
        return column(title);
    // By position the label is the same for every student: looked up once a place.
    while (by_place_.size() <= place) {
        const Column_figures& c = column("homework " + std::to_string(by_place_.size() + 1));
        by_place_.push_back(static_cast<std::size_t>(&c - columns_.data()));
    }
    return columns_[by_place_[place]];
}

void Class_figures::add(const Student_details& d, double grade) {
    static const std::string midterm = "midterm", final = "final";
    const double parts[] = {d.midterm, d.final, d.homework, grade};
    for (std::size_t i = 0; i != 4; ++i)
        components_[i].scores.add(parts[i]);
    parts_.insert(parts_.end(), parts, parts + 3);
    column(d.midterm_column.empty() ? midterm : d.midterm_column).scores.add(d.midterm);
    column(d.final_column.empty() ? final : d.final_column).scores.add(d.final);
    for (std::size_t place = 0; place != d.homework_cells.size(); ++place) {
        const Homework_cell& h = d.homework_cells[place];
        Column_figures& c = homework(h.column, place);
        if (h.fate == Cell_fate::counted || h.fate == Cell_fate::dropped)
            c.scores.add(h.score);
        else
            ++c.not_counted;
    }
    notes_ += explanation_notes(d);
    notes_end_.push_back(notes_.size());
}
