// A course file: the syllabus's grading in TOML (grades.toml), so that each
// week's export takes no more than its name on the command line.
#ifndef GUARD_course_file_h
#define GUARD_course_file_h

#include <string>
#include <string_view>
#include <vector>

#include "maxima.h"
#include "platform.h"
#include "policy.h"
#include "table_options.h"

// What a course file says; each setting only when it says so.
struct Course {
    std::string name;  // the file's name, as its messages give it
    std::string title; // its first comment, without the '#'
    bool draft = false;
    bool pass_given = false;
    double pass = 60;
    bool letters_given = false;
    std::vector<Letter> letters;
    bool missing_given = false;
    Missing missing = Missing::skip;
    bool platform_given = false;
    Platform platform = Platform::none;
    std::vector<std::string> names;
    std::vector<Category> categories;
    std::vector<Max_option> maxima;
    std::vector<Excused> excused;
    unsigned long categories_line = 0; // the first category's, for the weights' message
};

// Reads the text of the course file called name into course. False, with
// every error in errors ("NAME:LINE: message", in the file's order), when
// the file is not one; a draft is an error of its own.
bool parse_course(std::string_view text, const std::string& name, Course& course,
                  std::vector<std::string>& errors);

#endif
