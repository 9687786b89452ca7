// Sizes as text, and the texts of the problems that name the bounds of bounds.h.
#include "bounds.h"

#include <string>

std::string size_text(std::uint64_t bytes) {
    const char* const units[] = {"bytes", "KiB", "MiB", "GiB"};
    std::size_t unit = 0;
    while (unit + 1 != sizeof units / sizeof units[0] && bytes != 0 && bytes % 1024 == 0) {
        bytes /= 1024;
        ++unit;
    }
    return std::to_string(bytes) + " " + units[unit];
}

const char* line_too_long() {
    static const std::string text = "line longer than " + size_text(max_record_size);
    return text.c_str();
}

const char* record_too_long() {
    static const std::string text = "record longer than " + size_text(max_record_size);
    return text.c_str();
}
