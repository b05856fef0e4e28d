#pragma once
// A file that appears under its target name only when complete: it is written under a hidden
// temporary name in the target's folder and renamed over the target at commit. Until then an
// error or an exception removes the temporary file, so no half file is ever left under the
// user's name and a file that was there before stays as it was.
#include <QString>

namespace zulka::report {

class AtomicFile {
public:
    // Checks the target (its folder exists and takes files, it is not a folder itself, an existing
    // file is not write-protected) and reserves the temporary name. Throws std::runtime_error
    // with the reason in the user's words.
    explicit AtomicFile(const QString& target);
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const QString& target() const { return target_; }
    // Where the content is written before the commit.
    const QString& temporaryPath() const { return temporary_; }
    // Puts the written file on the disk and in the target's place, with the old file's permissions
    // when it replaces one. Throws std::runtime_error; the old file is then still there.
    void commit();

private:
    QString target_;
    QString temporary_;
    bool committed_ = false;
};

// For command-line programs: on SIGINT, SIGTERM and SIGHUP, removes the temporary files of the
// atomic files not yet committed, then ends the process as the signal would have. A library never
// calls it: the signals belong to its host.
void removeTemporaryFilesOnSignals();

}  // namespace zulka::report
