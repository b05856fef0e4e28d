#pragma once
// A file that appears under its final name only when complete: it is written under a temporary
// name in the same folder and renamed over the final one at commit. Until then an error, an
// exception or a signal (SIGINT, SIGTERM, SIGHUP) removes the temporary file, so no half file is
// ever left behind and an earlier file of that name stays as it was.
#include <QString>

namespace zulka::r206_tool {

class AtomicFile {
public:
    // Reserves the temporary file; throws std::runtime_error when the folder cannot be written.
    explicit AtomicFile(const QString& finalPath);
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Where the content is written before the commit.
    const QString& temporaryPath() const { return temporary_; }
    // Flushes the written file to disk and gives it its final name.
    void commit();

private:
    QString final_;
    QString temporary_;
    bool committed_ = false;
};

// Removes the pending temporary files on SIGINT, SIGTERM and SIGHUP, then ends the process as
// the signal would have.
void removeTemporaryFilesOnSignals();

}  // namespace zulka::r206_tool
