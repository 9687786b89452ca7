// Course files in a build without toml++: none is read.
#include "course_file.h"

bool parse_course(std::string_view, const std::string& name, Course&,
                  std::vector<std::string>& errors) {
    errors.push_back(name + ": course files are not supported by this build (install "
                            "libtomlplusplus-dev)");
    return false;
}
