// The name order of graded students: a radix sort of their names' first bytes.
#include "name_order.h"

#include <algorithm>
#include <cstdint>

#include "huge_pages.h"

std::vector<const Graded_student*> sorted_by_name(const std::vector<Graded_student>& students) {
    // Sorting the records themselves moves each name some twenty times for a
    // million students. Instead, keys of the name's first eight bytes and a
    // pointer are sorted by those bytes, two at a time from the last (a
    // stable radix sort: four passes, however many students), and only runs
    // of keys whose first eight bytes are equal compare whole names.
    struct Key {
        std::uint64_t prefix; // the first eight bytes, big-endian, zero-padded
        const Graded_student* student;
    };
    std::vector<Key> keys, sorted;
    reserve_large(keys, students.size());
    for (const Graded_student& s : students) {
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i != 8; ++i)
            prefix = prefix << 8 | (i < s.name.size() ? static_cast<unsigned char>(s.name[i]) : 0);
        keys.push_back(Key{prefix, &s});
    }
    reserve_large(sorted, keys.size());
    sorted.resize(keys.size());
    std::vector<std::size_t> start(std::size_t(1) << 16);
    for (unsigned shift = 0; shift != 64; shift += 16) {
        std::fill(start.begin(), start.end(), 0);
        for (const Key& k : keys)
            ++start[(k.prefix >> shift) & 0xffff];
        if (std::find(start.begin(), start.end(), keys.size()) != start.end())
            continue; // every key has the same two bytes here: nothing moves
        std::size_t at = 0;
        for (std::size_t& s : start) {
            const std::size_t count = s;
            s = at;
            at += count;
        }
        for (const Key& k : keys)
            sorted[start[(k.prefix >> shift) & 0xffff]++] = k;
        keys.swap(sorted);
    }
    std::vector<Key>().swap(sorted); // let go before the order is made
    for (auto run = keys.begin(); run != keys.end();) {
        const auto run_end =
            std::find_if(run, keys.end(), [run](const Key& k) { return k.prefix != run->prefix; });
        // A run of one name (as the same short name many times) is in order.
        const auto other_name = [run](const Key& k) {
            return k.student->name != run->student->name;
        };
        if (run_end - run > 1 && std::any_of(run + 1, run_end, other_name))
            std::stable_sort(run, run_end, [](const Key& x, const Key& y) {
                return x.student->name < y.student->name;
            });
        run = run_end;
    }

    std::vector<const Graded_student*> order;
    reserve_large(order, keys.size());
    for (const Key& k : keys)
        order.push_back(k.student);
    return order;
}
