#pragma once

#include <QString>

#include <memory>

class QTemporaryFile;

// A file written under a temporary name in its target's folder and renamed to the target only when
// complete, so that a failed or interrupted export never leaves half a file under the user's name
// and never destroys the file that was there before.
class AtomicFile {
public:
    // Checks the target (its folder exists and takes files, it is not a folder itself, an existing
    // file is not write-protected) and reserves the temporary name. Throws ExportError.
    explicit AtomicFile(const QString& target);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const QString& Target() const { return FTarget; }
    // Where the writer puts the contents.
    QString TemporaryPath() const;

    // Puts the written file in the target's place, with the old file's permissions when it
    // replaces one. Throws ExportError; the old file is then still there.
    void Commit();

private:
    QString FTarget;
    std::unique_ptr<QTemporaryFile> FTemporary;
};
