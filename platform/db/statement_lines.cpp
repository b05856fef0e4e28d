/*
 * Keeps a statement as a vector of lines and calls the owner's callback after every change made
 * through these members. Each one edits the vector before calling changed(), so the callback
 * already sees the new lines, and an index out of range throws before anything changes or is
 * reported.
 */
#include "platform/db/statement_lines.h"

#include <stdexcept>

#include "platform/db/text_lines.h"

namespace zulka::db {

void StatementLines::add(std::string line) {
    lines_.push_back(std::move(line));
    changed();
}

void StatementLines::insert(std::size_t index, std::string line) {
    if (index > lines_.size()) throw std::out_of_range("Statement line index out of range");
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
    changed();
}

void StatementLines::erase(std::size_t index) {
    if (index >= lines_.size()) throw std::out_of_range("Statement line index out of range");
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
}

void StatementLines::clear() {
    lines_.clear();
    changed();
}

void StatementLines::setText(std::string_view text) {
    lines_ = splitLines(text);
    changed();
}

std::string StatementLines::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // The separator goes only between lines, so there is no trailing break: an empty list
        // gives "", and setText("a\n") reads back as "a".
        if (i) out += '\n';
        out += lines_[i];
    }
    return out;
}

void StatementLines::changed() {
    if (onChange_) onChange_();
}

}  // namespace zulka::db
