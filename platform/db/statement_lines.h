#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zulka::db {

// A query's statement as a list of lines. Any change tells the owner (the query closes and
// reads its parameters again). Indexes are 0-based; an index out of range throws
// std::out_of_range.
class StatementLines {
public:
    explicit StatementLines(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}

    std::size_t count() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t index) const { return lines_.at(index); }
    const std::vector<std::string>& lines() const { return lines_; }

    void add(std::string line);
    void insert(std::size_t index, std::string line);  // index == count() appends
    void erase(std::size_t index);
    void clear();
    // Replaces all lines: the text is split at line breaks (LF or CR LF).
    void setText(std::string_view text);
    // The lines joined by line breaks ("\n"), as the statement is sent.
    std::string text() const;

private:
    void changed();

    std::vector<std::string> lines_;
    std::function<void()> onChange_;
};

}  // namespace zulka::db
