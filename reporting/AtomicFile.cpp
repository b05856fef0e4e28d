#include "reporting/AtomicFile.h"

#include "reporting/ExportError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Puts the written contents on the disk before the rename, so that a crash right after it leaves
// the old file or the whole new one, never an empty file under the user's name.
void flushToDisk(const QString& path) {
#if defined(Q_OS_UNIX)
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) ::fsync(file.handle());
#else
    Q_UNUSED(path);
#endif
}

}  // namespace

AtomicFile::AtomicFile(const QString& target) {
    if (target.trimmed().isEmpty()) throw ExportError(QStringLiteral("Não foi informado o caminho do arquivo."));
    const QFileInfo info(target);
    FTarget = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) throw ExportError(QStringLiteral("A pasta \"%1\" não existe.").arg(native(folder)));
    if (info.isDir())
        throw ExportError(QStringLiteral("\"%1\" é uma pasta. Informe o nome do arquivo.").arg(native(FTarget)));
    if (info.exists() && !info.isWritable())
        throw ExportError(QStringLiteral("O arquivo \"%1\" está protegido contra gravação.").arg(native(FTarget)));

    // A hidden name beside the target: the rename stays within one file system.
    FTemporary = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    if (!FTemporary->open())
        throw ExportError(QStringLiteral("Não foi possível gravar na pasta \"%1\": %2")
                              .arg(native(folder), FTemporary->errorString()));
    FTemporary->close();
}

AtomicFile::~AtomicFile() = default;  // QTemporaryFile removes what was not committed

QString AtomicFile::TemporaryPath() const { return FTemporary->fileName(); }

void AtomicFile::Commit() {
    const QString temporary = TemporaryPath();
    const QFileInfo old(FTarget);
    const QFileDevice::Permissions permissions =
        old.exists() ? old.permissions()
                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(temporary, permissions);
    flushToDisk(temporary);

    // Replaces the target in one step (no moment without a file under the user's name).
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                            std::filesystem::path(FTarget.toStdU16String()), error);
    if (error)
        throw ExportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(native(FTarget), QString::fromLocal8Bit(error.message())));
    FTemporary->setAutoRemove(false);
}
