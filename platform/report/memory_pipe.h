/*
 * Holds field names and rows in memory, with a cursor that first() sets to 0. eof() is true once
 * the cursor reaches the row count, so an empty pipe is at eof right after first(). The pipe
 * starts open, and setOpen only flips a flag that isOpen reports.
 */
#pragma once
// A data pipe over rows held in memory: generated reports, benchmarks and tests.
#include "platform/report/data_pipe.h"

#include <vector>

namespace zulka::report {

class MemoryPipe final : public DataPipe {
public:
    using Row = std::vector<Value>;

    explicit MemoryPipe(QStringList fieldNames, std::vector<Row> rows = {});

    void append(Row row);
    void setOpen(bool open) { open_ = open; }

    QStringList fieldNames() const override { return names_; }
    bool isOpen() const override { return open_; }
    void first() override { position_ = 0; }
    void next() override;
    bool eof() const override { return position_ >= rows_.size(); }
    Value value(int field) const override;

private:
    QStringList names_;
    std::vector<Row> rows_;
    std::size_t position_ = 0;
    bool open_ = true;
};

}  // namespace zulka::report
