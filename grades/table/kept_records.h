// Graded records kept small until they are written: the cells each grade was
// made from, so that an output that explains grades makes a student's
// details as it writes them, by the same rules that graded the record,
// rather than holding every title and cell text of every student at once.
#ifndef GUARD_kept_records_h
#define GUARD_kept_records_h

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Student_info.h"
#include "graded_student.h"
#include "policy.h"
#include "record.h"

class Kept_records {
  public:
    Kept_records();
    ~Kept_records();
    Kept_records(Kept_records&&) noexcept;
    Kept_records& operator=(Kept_records&&) noexcept;

    // The records kept from here on come from input (an index of the caller's).
    void next_input(std::size_t input);
    // Keeps the record read from source: its line and the cells of the
    // columns its grade, its maxima and its identity are read from. Its
    // index is the number of records kept before it.
    void keep(const Record_source& source);

    std::size_t size() const {
        return starts_.size();
    }
    // Asks the memory for what details(i) will read, for a caller that
    // knows which records it takes next: first where record i is (some
    // records ahead), then the record itself (fewer ahead), as the second
    // reads what the first fetched. Records taken in name order are
    // scattered, and each would otherwise wait for memory twice.
    void fetch_start(std::size_t i) const {
        __builtin_prefetch(&starts_[i]);
    }
    void fetch_record(std::size_t i) const {
        __builtin_prefetch(blocks_[starts_[i] >> 32].data() + (starts_[i] & 0xffffffffu));
    }
    // The input record i came from.
    std::size_t input_of(std::size_t i) const;
    // The details of record i as record_details made them when it was read.
    Student_details details(std::size_t i, const Policy& policy, Detail detail) const;

  private:
    struct Group;
    const Group& group_of(std::size_t i) const;

    std::vector<std::unique_ptr<Group>> groups_; // by the record each starts at
    std::size_t input_ = 0;
    bool new_input_ = true;
    // The records' cells, encoded, in blocks that are never moved once
    // filled: a growing single buffer would hold twice its size while it
    // moves. By record: its block, then its offset there.
    std::vector<std::string> blocks_;
    std::vector<std::uint64_t> starts_;
    std::string encoded_; // the record being kept
    // The record whose details are being made, its room kept from one to
    // the next (so details is not for two threads at once).
    mutable Row row_;
    mutable Student_info student_;
};

#endif
