// What a spreadsheet shows of a stored number: a percentage's digits, a
// serial day's date and time.
#include "shown_value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// A number cell formatted as a percentage, as the sheet shows it: its
// stored value a hundred times over, then '%' (0.5 is 50%). The point of the
// stored text moves, so that the digits stay as they are (0.07 is 7%, not
// 7.000000000000001%). Text that is not a number stays as it is, to be a
// problem of its own.
std::string as_percentage(const std::string& value) {
    std::size_t i = value[0] == '-' || value[0] == '+' ? 1 : 0;
    const std::string sign = value[0] == '-' ? "-" : "";
    std::string digits;
    long point = -1; // where the point is among the digits
    for (; i != value.size() && ((value[i] >= '0' && value[i] <= '9') || value[i] == '.'); ++i) {
        if (value[i] == '.' && point >= 0)
            return value;
        if (value[i] == '.')
            point = static_cast<long>(digits.size());
        else
            digits += value[i];
    }
    if (point < 0)
        point = static_cast<long>(digits.size());
    long exponent = 0;
    if (i != value.size() && (value[i] == 'e' || value[i] == 'E')) {
        char* end = nullptr;
        exponent = std::strtol(value.c_str() + i + 1, &end, 10);
        if (end == value.c_str() + i + 1 || exponent > 100000 || exponent < -100000)
            return value;
        i = static_cast<std::size_t>(end - value.c_str());
    }
    if (digits.empty() || i != value.size())
        return value;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return sign + "0%";
    // Without the zeros before the first digit, or after the point and the last.
    point += exponent + 2 - static_cast<long>(first);
    digits.erase(0, first);
    while (static_cast<long>(digits.size()) > std::max(point, 1L) && digits.back() == '0')
        digits.pop_back();
    const long size = static_cast<long>(digits.size());
    if (point > 400 || point < -400) // past a few hundred zeros, as an exponent
        return sign + digits.substr(0, 1) + "." + digits.substr(1) + "E" +
               std::to_string(point - 1) + "%";
    if (point <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits + "%";
    if (point >= size)
        return sign + digits + std::string(static_cast<std::size_t>(point - size), '0') + "%";
    return sign + digits.substr(0, point) + "." + digits.substr(point) + "%";
}

namespace {

// Where spreadsheets' day counts start, in days from the system clock's
// epoch, 1970-01-01: the day before 1900-01-01, and 1904-01-01.
const long day_before_1900 = -25568;
const long first_day_of_1904 = -24107;

// "YYYY-MM-DD" of the day so many days after 1970-01-01, as the C library's
// calendar (proleptic Gregorian, in UTC) has it. Counted in seconds of a
// time_t: the system clock's nanoseconds end in the year 2262, before
// spreadsheets' days do.
std::string civil_text(long days) {
    const std::time_t seconds = static_cast<std::time_t>(days) * 86400;
    std::tm calendar{};
    gmtime_r(&seconds, &calendar);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &calendar);
    return text;
}

} // namespace

std::string serial_date_text(double serial, bool time_only, bool date1904) {
    if (!(serial >= 0) || serial >= 2958466) // past 9999-12-31, or not a number
        return "";
    // To the minute, rounded: a time of 23:59:59.9 is the next day's 00:00.
    const long minutes = std::lround(serial * 1440);
    long days = minutes / 1440;
    const long minute = minutes % 1440;
    char time[8];
    std::snprintf(time, sizeof time, "%02ld:%02ld", minute / 60, minute % 60);
    if (time_only)
        return time;
    std::string date;
    if (date1904) {
        date = civil_text(first_day_of_1904 + days);
    } else if (days == 0) {
        date = "1900-01-00"; // as the spreadsheet shows it
    } else if (days == 60) {
        date = "1900-02-29"; // the day the 1900 system counts that never was
    } else {
        // Day 1 is 1900-01-01; after the 29th of February, one day less.
        date = civil_text(day_before_1900 + days - (days > 60 ? 1 : 0));
    }
    return minute == 0 ? date : date + " " + time;
}
