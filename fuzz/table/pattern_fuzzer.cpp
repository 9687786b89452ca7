// Feeds arbitrary patterns and header cells to the pattern matcher and checks
// it against a plain reference: a table of which prefixes of the pattern
// match which prefixes of the text. Any difference aborts (a finding).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "columns.h"
#include "reference.h"

namespace {

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// match[i][j]: the first i bytes of pattern match the first j bytes of text.
bool reference_match(const std::string& pattern, const std::string& text) {
    const std::size_t m = pattern.size(), n = text.size();
    std::vector<std::vector<bool>> match(m + 1, std::vector<bool>(n + 1, false));
    match[0][0] = true;
    for (std::size_t i = 1; i <= m; ++i) {
        const char p = pattern[i - 1];
        for (std::size_t j = 0; j <= n; ++j) {
            if (p == '*')
                match[i][j] = match[i - 1][j] || (j > 0 && match[i][j - 1]);
            else if (j > 0)
                match[i][j] = match[i - 1][j - 1] && (p == '?' || fold(p) == fold(text[j - 1]));
        }
    }
    return match[m][n];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The pattern, a zero byte, the text; without a zero byte, text is empty.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string pattern = input.substr(0, split);
    const std::string text = split == std::string::npos ? "" : input.substr(split + 1);
    require(pattern.size() * text.size() < 1000000); // the reference's table
    require(pattern_matches(pattern, text) == reference_match(pattern, text));
    return 0;
}
