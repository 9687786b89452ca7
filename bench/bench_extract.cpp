// Times one extraction of the failing records from a collection, for the list
// and the vector builds of extract_fails, against the least a one-pass split
// can cost: std::stable_partition of a vector, then moving the failing tail out.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "Student_info.h"
#include "fails_iters.h"
#include "grade.h"

namespace {

// n records with distinct names and five homework scores each, of which
// fail_percent in a hundred, spread evenly, fail (grade 40; the others 74).
std::vector<Student_info> make_records(std::int64_t n, std::int64_t fail_percent) {
    std::vector<Student_info> records;
    records.reserve(n);
    for (std::int64_t i = 0; i != n; ++i) {
        const bool fails = (i + 1) * fail_percent / 100 != i * fail_percent / 100;
        Student_info s;
        s.name = "student" + std::to_string(i);
        s.midterm = fails ? 40 : 70;
        s.final = fails ? 40 : 70;
        s.homework = fails ? std::vector<double>{40, 35, 45, 30, 50}
                           : std::vector<double>{80, 75, 85, 70, 90};
        records.push_back(s);
    }
    return records;
}

// Times split, one call a iteration, on a fresh Collection of the records.
// The copy in and the destruction of both collections happen with the timer
// stopped: only the split is timed.
template <class Collection, class Split> void time_split(benchmark::State& state, Split split) {
    const std::vector<Student_info> records = make_records(state.range(0), state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Collection students(records.begin(), records.end());
            state.ResumeTiming();
            Collection fails = split(students);
            benchmark::DoNotOptimize(fails);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Collection> void extract(benchmark::State& state) {
    time_split<Collection>(state, [](Collection& students) { return extract_fails(students); });
}

// The least a one-pass split can cost: partition in place, then move the failing tail out.
std::vector<Student_info> partition_fails(std::vector<Student_info>& students) {
    std::vector<Student_info>::iterator passed = std::stable_partition(
        students.begin(), students.end(), [](const Student_info& s) { return !fgrade(s); });
    std::vector<Student_info> fails(std::make_move_iterator(passed),
                                    std::make_move_iterator(students.end()));
    students.erase(passed, students.end());
    return fails;
}

void partition_floor(benchmark::State& state) {
    time_split<std::vector<Student_info>>(state, partition_fails);
}

void add_sizes(benchmark::internal::Benchmark* b, std::int64_t largest) {
    b->ArgNames({"records", "failing%"})->Unit(benchmark::kMicrosecond);
    for (std::int64_t fail_percent : {50, 5})
        for (std::int64_t n : {1000, 3000, 10000, 30000, 100000, 300000, 1000000})
            if (n <= largest)
                b->Args({n, fail_percent});
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    add_sizes(benchmark::RegisterBenchmark("list", extract<std::list<Student_info>>), 1000000);
    // Each erase from a vector moves every record behind it: the pass is quadratic,
    // over a second at 30000 records with half of them failing (0.1 s with one in
    // twenty), so larger sizes are left out.
    add_sizes(benchmark::RegisterBenchmark("vector", extract<std::vector<Student_info>>), 30000);
    add_sizes(benchmark::RegisterBenchmark("floor", partition_floor), 1000000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
