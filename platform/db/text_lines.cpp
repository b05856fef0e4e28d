/*
 * Splits text into lines at LF or CR LF, and compares names with ASCII-only case folding.
 */
#include "platform/db/text_lines.h"

#include <algorithm>

namespace zulka::db {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Dropping one CR before the LF turns "a\r\nb" into "a" and "b"; a CR that is not followed
        // by LF stays in its line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator std::equal returns false when lengths differ, so "ab" never equals "abc";
    // bytes outside a-z compare as they are.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        return upper(x) == upper(y);
    });
}

}  // namespace zulka::db
