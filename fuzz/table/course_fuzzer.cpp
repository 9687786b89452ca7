// Grades a small table under a small random course (categories over its
// columns, each with a rule, drops, a weight or extra points; missing scores
// skipped or zero) and checks every student and problem against a reference
// written as plainly as possible from the same bytes. Any difference aborts
// (a finding).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "collected.h"
#include "source.h"
#include "spelled.h"

namespace {

// The bytes of the input, taken one at a time; zeros once used up.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Gives the next byte reduced modulo below, so a byte of 200 with below 6 gives 2; once the
    // input is used up it gives 0, and below must not be 0.
    unsigned take(unsigned below) {
        return at_ < size_ ? data_[at_++] % below : 0;
    }
    bool done() const {
        return at_ >= size_;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// Cells are picked by a byte modulo 10. In the reference, "" is a missing score, "EX" is always
// skipped, "x" makes its row a problem, and the rest are read with strtod.
const char* const cells[] = {"", "0", "5", "10", "50", "72.5", "100", "EX", "x", "33"};

struct Case {
    std::vector<std::vector<std::string>> rows; // the cells of each student's scores
    std::size_t columns = 0;
    Policy policy;
    std::vector<std::vector<std::size_t>> of_category; // columns of each category
    bool zero = false;
};

Case make_case(Bytes& in) {
    Case c;
    // From 1 to 6 columns.
    c.columns = 1 + in.take(6);
    // Between 1 and min(3, columns) categories: with 2 columns, take(2) gives 0 or 1, so 1 or 2
    // categories.
    const std::size_t categories = 1 + in.take(std::min<unsigned>(3, unsigned(c.columns)));
    c.of_category.resize(categories);
    // Each column to a category, or to none (the last few).
    for (std::size_t col = 0; col != c.columns; ++col) {
        // k can equal categories, which leaves the column in no category; the reference never
        // looks at such a column's cells.
        const unsigned k = in.take(unsigned(categories) + 1);
        if (k < categories)
            c.of_category[k].push_back(col);
    }
    // Holds the weight not yet given out: each weighted category takes part of it, and the last
    // category takes all that remains.
    double left = 100;
    std::size_t weighted = 0;
    for (std::size_t k = 0; k != categories; ++k) {
        Category cat;
        cat.name = "K" + std::to_string(k);
        cat.rule = static_cast<Category_rule>(in.take(3));
        cat.drop_lowest = in.take(3);
        // Category 0 is always weighted; any later category is extra points one time in four,
        // worth 1 to 5 points.
        if (k != 0 && in.take(4) == 0) {
            cat.extra = 1 + in.take(5);
        } else {
            ++weighted;
            // For 3 weighted categories, 50 then 50 leaves 0 for the last one; a middle weight is
            // capped at what is left.
            cat.weight = k + 1 == categories ? left : 10 * (1 + in.take(5));
            cat.weight = std::min(cat.weight, left);
            left -= cat.weight;
        }
        for (std::size_t col : c.of_category[k])
            cat.columns.push_back("C" + std::to_string(col));
        // A course file's category always has a pattern; this one matches nothing.
        if (cat.columns.empty())
            cat.columns.push_back("None");
        c.policy.categories.push_back(cat);
    }
    c.zero = in.take(2) == 1;
    // Rows are made while bytes remain, up to 8. A row started near the end is completed with zero
    // bytes, which pick the empty cell.
    while (!in.done() && c.rows.size() < 8) {
        std::vector<std::string> row;
        for (std::size_t col = 0; col != c.columns; ++col)
            row.push_back(cells[in.take(std::size(cells))]);
        c.rows.push_back(row);
    }
    return c;
}

// The reference: what one row comes to, a grade or a problem's text.
bool reference(const Case& c, const std::vector<std::string>& row, const std::string& name,
               double& grade, std::string& problem) {
    double weighted = 0, extra = 0;
    std::vector<std::vector<double>> values(c.policy.categories.size());
    for (std::size_t k = 0; k != values.size(); ++k) {
        for (std::size_t col : c.of_category[k]) {
            const std::string& cell = row[col];
            // The first "x" in category order ends the row, and its message carries no student
            // name; an "x" in a column of no category is never seen.
            if (cell == "x") {
                problem = "not a score: x";
                return false;
            }
            // An empty cell is skipped, unless missing scores count as zero.
            if (cell == "EX" || (cell.empty() && !c.zero))
                continue;
            values[k].push_back(cell.empty() ? 0 : std::strtod(cell.c_str(), nullptr));
        }
    }
    for (std::size_t k = 0; k != values.size(); ++k) {
        const Category& cat = c.policy.categories[k];
        std::vector<double> v = values[k];
        // A weighted category with nothing counted is a problem for that student; an extra
        // category with nothing counted adds 0.
        if (v.empty() && !cat.is_extra()) {
            problem = name + ": no " + cat.name + " counted";
            return false;
        }
        double value = 0;
        if (!v.empty()) {
            std::sort(v.begin(), v.end());
            // At most size - 1 scores are dropped, so one always stays: dropping 2 of {5, 10}
            // leaves {10}.
            v.erase(v.begin(), v.begin() + std::ptrdiff_t(std::min(cat.drop_lowest, v.size() - 1)));
            double sum = 0;
            for (double x : v)
                sum += x;
            const std::size_t m = v.size() / 2;
            // For an even count the median averages the middle two: {5, 10, 50, 100} gives (10 +
            // 50) / 2 = 30.
            if (cat.rule == Category_rule::median)
                value = v.size() % 2 ? v[m] : (v[m] + v[m - 1]) / 2;
            else if (cat.rule == Category_rule::mean)
                value = sum / double(v.size());
            else
                value = 100 * sum / (100 * double(v.size()));
        }
        // Extra 3 with a value of 50 adds 1.5 points; weight 40 with a value of 72.5 adds 29.
        if (cat.is_extra())
            extra += cat.extra * value / 100;
        else
            weighted += cat.weight / 100 * value;
    }
    // The grade is compared with the reader's grade by exact equality, so each sum and product
    // above is done in a fixed order.
    grade = weighted + extra;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const Case c = make_case(in);
    // Builds the CSV text: a header of Name, C0, C1 and so on, then one row per student, named s0,
    // s1 and so on.
    std::string text = "Name";
    for (std::size_t col = 0; col != c.columns; ++col)
        text += ",C" + std::to_string(col);
    text += "\n";
    for (std::size_t r = 0; r != c.rows.size(); ++r) {
        text += "s" + std::to_string(r);
        for (const std::string& cell : c.rows[r])
            text += "," + cell;
        text += "\n";
    }
    Table_options table = spelled_table_options();
    table.columns.name = {"Name"};
    table.missing = c.zero ? Missing::zero : Missing::skip;
    // Every category gives the reader its column patterns; an empty category's pattern is "None",
    // which matches no header.
    for (const Category& cat : c.policy.categories)
        table.categories.push_back(Category_patterns{cat.name, cat.columns, cat.except});
    std::istringstream stream(text);
    Stream_source source(stream);
    Collected got;
    Read_options read;
    read.delimiter = ',';
    read_text_as(Format::csv, source, got, read, table, c.policy);

    // Setting COURSE_FUZZER_SHOW prints the table, the categories and what the reader gave, to
    // stderr.
    if (std::getenv("COURSE_FUZZER_SHOW")) {
        std::fprintf(stderr, "%s", text.c_str());
        for (const Category& k : c.policy.categories)
            std::fprintf(stderr, "%s w%g x%g r%d d%zu\n", k.name.c_str(), k.weight, k.extra,
                         int(k.rule), k.drop_lowest);
        for (const auto& st : got.students)
            std::fprintf(stderr, "got %s %.17g\n", st.name.c_str(), st.grade);
        for (const auto& p : got.problems)
            std::fprintf(stderr, "problem %lu %s\n", p.line, p.message.c_str());
    }
    // A category that matches no column is the header's problem: nothing is graded.
    const bool empty_category =
        std::any_of(c.of_category.begin(), c.of_category.end(),
                    [](const std::vector<std::size_t>& cols) { return cols.empty(); });
    if (empty_category) {
        // The reader must give no students and at least one problem.
        if (!got.students.empty() || got.problems.empty())
            std::abort();
        return 0;
    }
    // A header alone gives nothing to grade, which is said once.
    if (c.rows.empty()) {
        if (!got.students.empty() || got.problems.size() != 1 ||
            got.problems[0].message != "no students")
            std::abort();
        return 0;
    }
    std::size_t student = 0, problem = 0;
    // Students and problems are matched in row order, as two separate sequences.
    for (std::size_t r = 0; r != c.rows.size(); ++r) {
        const std::string name = "s" + std::to_string(r);
        double grade = 0;
        std::string why;
        if (reference(c, c.rows[r], name, grade, why)) {
            if (student == got.students.size() || got.students[student].name != name ||
                got.students[student].grade != grade)
                std::abort();
            ++student;
        } else {
            if (problem == got.problems.size() || got.problems[problem].line != r + 2 ||
                got.problems[problem].message != why)
                std::abort();
            ++problem;
        }
    }
    // The reader must give no students or problems beyond those the reference expects.
    if (student != got.students.size() || problem != got.problems.size())
        std::abort();
    return 0;
}
