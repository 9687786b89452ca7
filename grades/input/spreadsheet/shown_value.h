// The value a spreadsheet shows for a stored number, which both sheet
// readers, Excel's and OpenDocument's, hand on as a cell's text.
#ifndef GUARD_shown_value_h
#define GUARD_shown_value_h

#include <string>

// A number formatted as a percentage, as a sheet shows it: the number stored
// a hundred times over, then '%' ("0.5" is "50%", "0.07" is "7%": the point
// moves, the digits stay); text that is no number as it is.
std::string as_percentage(const std::string& value);

// A spreadsheet's serial day number as the sheet shows it: "2026-09-10", with
// " HH:MM" when it has a time (rounded to the minute), or "HH:MM" alone when
// time_only. Day 1 is 1900-01-01, and day 60 the 29th of February 1900 that
// the 1900 system counts, or day 0 is 1904-01-01 in the 1904 system. Empty
// for a negative serial or one past 9999.
std::string serial_date_text(double serial, bool time_only, bool date1904);

#endif
