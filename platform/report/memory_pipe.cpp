/*
 * Walks in-memory rows with an index cursor; reading a value with no current row throws.
 */
#include "platform/report/memory_pipe.h"

#include <stdexcept>

namespace zulka::report {

MemoryPipe::MemoryPipe(QStringList fieldNames, std::vector<Row> rows)
    : names_(std::move(fieldNames)), rows_(std::move(rows)) {}

void MemoryPipe::append(Row row) {
    // Pads a short row with empty values, or cuts a long one to the number of fields.
    row.resize(static_cast<std::size_t>(names_.size()));
    rows_.push_back(std::move(row));
}

void MemoryPipe::next() {
    // Stops at the row count, so eof stays true.
    if (position_ < rows_.size()) ++position_;
}

Value MemoryPipe::value(int field) const {
    if (eof()) throw std::out_of_range("no current row in the data pipe");
    const Row& row = rows_[position_];
    // Constructor rows are not resized, so a missing field yields an empty value.
    if (field < 0 || static_cast<std::size_t>(field) >= row.size()) return {};
    return row[static_cast<std::size_t>(field)];
}

}  // namespace zulka::report
