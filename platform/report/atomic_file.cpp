/*
 * Keeps a file out of sight under its target name until it is complete. The constructor checks the
 * target and creates an empty hidden temporary file in the same folder. The temporary's path goes
 * into a fixed table of slots that a signal handler can read without allocating. commit flushes
 * the temporary to disk, gives it the old file's permissions and renames it over the target; the
 * destructor unlinks a temporary that was never committed. Both release the slot, and
 * removeTemporaryFilesOnSignals installs the handler that unlinks every path still reserved.
 */
#include "platform/report/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace zulka::report {

namespace {

// The temporary files not committed yet, as plain bytes a signal handler may read.
constexpr std::size_t kSlots = 16;
// Includes the terminating NUL, so a stored path has at most 4095 bytes.
constexpr std::size_t kPathBytes = 4096;
std::array<std::array<char, kPathBytes>, kSlots> pending{};
// A slot's path is copied only while makeTemporary holds back every signal, so the handler never
// reads a half-written entry.
volatile std::sig_atomic_t pendingUsed[kSlots] = {};

void reserveSlot(const QByteArray& path) {
    // size() excludes the NUL that the copy below adds: a 4095-byte path copies 4096 bytes, and a
    // 4096-byte one is refused.
    if (path.size() >= static_cast<int>(kPathBytes)) throw std::runtime_error("O nome do arquivo é longo demais.");
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        // Takes the first free slot; a seventeenth uncommitted file at once reaches the throw
        // below.
        if (pendingUsed[slot]) continue;
        std::memcpy(pending[slot].data(), path.constData(), static_cast<std::size_t>(path.size()) + 1);
        pendingUsed[slot] = 1;
        return;
    }
    throw std::runtime_error("Há arquivos demais sendo gravados ao mesmo tempo.");
}

void releaseSlot(const QByteArray& path) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (pendingUsed[slot] && std::strcmp(pending[slot].data(), path.constData()) == 0) pendingUsed[slot] = 0;
}

// Runs as the signal handler: it unlinks every reserved temporary, then restores the default
// action and raises the signal again, so the process ends with that signal's usual status.
extern "C" void removePendingAndDie(int signal) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (pendingUsed[slot]) ::unlink(pending[slot].data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

std::runtime_error failure(const QString& message) { return std::runtime_error(message.toStdString()); }

std::runtime_error cannotWrite(const QString& path, int error) {
    return failure(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                       .arg(native(path), QString::fromLocal8Bit(std::strerror(error))));
}

// Makes the temporary file with signals held back, so that none can leave it behind unnoted.
QByteArray makeTemporary(const QString& folder, const QString& fileName) {
    // mkstemp replaces the six X's in place: for "report.pdf" this is ".report.pdf.XXXXXX" in the
    // target's folder, which keeps the later rename inside one file system.
    QByteArray pattern = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX").arg(fileName)));
    sigset_t all, previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &previous);
    const int descriptor = ::mkstemp(pattern.data());
    // Saved at once, because the calls that follow may change errno.
    const int error = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
        try {
            reserveSlot(pattern);
        } catch (...) {
            ::unlink(pattern.constData());
            ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
            throw;
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (descriptor < 0)
        throw failure(QStringLiteral("Não foi possível gravar na pasta \"%1\": %2")
                          .arg(native(folder), QString::fromLocal8Bit(std::strerror(error))));
    return pattern;
}

// The old file's permissions, or those of a new document under the process's umask.
mode_t permissionsFor(const QByteArray& target) {
    struct stat old {};
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    if (::stat(target.constData(), &old) == 0) return old.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and put back at once; umask 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(const QString& target) {
    // A path of only blanks is refused as well.
    if (target.trimmed().isEmpty()) throw failure(QStringLiteral("Não foi informado o caminho do arquivo."));
    const QFileInfo info(target);
    target_ = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) throw failure(QStringLiteral("A pasta \"%1\" não existe.").arg(native(folder)));
    if (info.isDir())
        throw failure(QStringLiteral("\"%1\" é uma pasta. Informe o nome do arquivo.").arg(native(target_)));
    // A new file's writability is left to the folder, checked when the temporary is made.
    if (info.exists() && !info.isWritable())
        throw failure(QStringLiteral("O arquivo \"%1\" está protegido contra gravação.").arg(native(target_)));
    temporary_ = QFile::decodeName(makeTemporary(folder, info.fileName()));
}

AtomicFile::~AtomicFile() {
    // After the rename the temporary's name is the target, so unlinking it here would delete the
    // user's file.
    if (committed_) return;
    const QByteArray path = QFile::encodeName(temporary_);
    ::unlink(path.constData());
    releaseSlot(path);
}

void AtomicFile::commit() {
    const QByteArray path = QFile::encodeName(temporary_);
    const QByteArray target = QFile::encodeName(target_);
    // On the disk before the rename: a crash right after it leaves the old file or the whole new
    // one, never an empty file under the user's name.
    const int descriptor = ::open(path.constData(), O_RDONLY);
    // errno is read before close, which may change it.
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0) ::close(descriptor);
        throw cannotWrite(target_, error);
    }
    ::close(descriptor);
    ::chmod(path.constData(), permissionsFor(target));
    // Replaces the target in one step: there is no moment without a file under the user's name.
    if (::rename(path.constData(), target.constData()) != 0) throw cannotWrite(target_, errno);
    committed_ = true;
    releaseSlot(path);
}

void removeTemporaryFilesOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, removePendingAndDie);
}

}  // namespace zulka::report
