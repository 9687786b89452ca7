// What the class report needs of each student, gathered as the inputs are
// read, from each graded record's details while its row is still in hand:
// the figures of each component and score column, and each student's
// components and notes. Kept this way, no student's details are made twice.
#ifndef GUARD_class_figures_h
#define GUARD_class_figures_h

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graded_student.h"
#include "statistics.h"

// The figures of one score column, or one component, across the class.
struct Column_figures {
    std::string label;
    Figures scores;
    std::size_t not_counted = 0;
};

class Class_figures {
  public:
    // Takes the next student kept: its details and grade.
    void add(const Student_details& d, double grade);

    // Midterm, final, homework (or a course's categories) and the grade;
    // none before the first student.
    const std::vector<Column_figures>& components() const {
        return components_;
    }
    // Each score column, by its title (by position: "midterm", "final",
    // "homework 1", ...), in the order first seen.
    const std::vector<Column_figures>& columns() const {
        return columns_;
    }
    // Student i's midterm, final and homework, or categories: each
    // component's but the grade, part_count() of them.
    const double* parts(std::size_t i) const {
        return &parts_[part_count() * i];
    }
    std::size_t part_count() const {
        return components_.empty() ? 0 : components_.size() - 1;
    }
    // Asks the memory for student i's parts and notes' end.
    void fetch(std::size_t i) const {
        __builtin_prefetch(parts_.data() + part_count() * i);
        __builtin_prefetch(&notes_end_[i]);
    }
    // Student i's notes, as the explanation has them.
    std::string_view notes(std::size_t i) const {
        const std::uint64_t begin = i == 0 ? 0 : notes_end_[i - 1];
        return std::string_view(notes_).substr(begin, notes_end_[i] - begin);
    }

  private:
    Column_figures& column(const std::string& label);
    Column_figures& homework(const std::string& title, std::size_t place);

    std::vector<Column_figures> components_;
    std::vector<Column_figures> columns_;
    std::unordered_map<std::string, std::size_t> index_; // of columns_, by label
    std::vector<std::size_t> by_place_; // by position: each homework place's column
    std::vector<double> parts_;         // part_count() a student
    std::string notes_;                 // every student's, one after another
    std::vector<std::uint64_t> notes_end_;
};

#endif
