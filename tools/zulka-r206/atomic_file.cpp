/*
 * Writes files under a hidden temporary name in the same folder, ".NAME.XXXXXX", and renames them
 * into place at commit. Each uncommitted temporary path is copied into one of four fixed slots in
 * static storage, so the signal handler can unlink it without allocating. The constructor fills a
 * slot, and commit or the destructor empties it. Signal cleanup happens only after
 * removeTemporaryFilesOnSignals is called.
 */
#include "tools/zulka-r206/atomic_file.h"

#include <QFileInfo>

#include <array>
#include <csignal>
#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace zulka::r206_tool {

namespace {

// The temporary files not committed yet, as plain bytes a signal handler may read.
constexpr std::size_t kSlots = 4;
constexpr std::size_t kPathBytes = 4096;
// Only fixed arrays and sig_atomic_t flags, which a signal handler may read; a flag is set only
// after its path is copied, so the handler never sees a half-copied path.
std::array<std::array<char, kPathBytes>, kSlots> pending{};
volatile std::sig_atomic_t pendingUsed[kSlots] = {};

int reserveSlot(const QByteArray& path) {
    // The terminating null is copied too: size + 1 bytes must fit, so the longest path is 4095
    // bytes.
    if (path.size() >= static_cast<int>(kPathBytes)) throw std::runtime_error("O nome do arquivo é longo demais.");
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (pendingUsed[slot]) continue;
        std::memcpy(pending[slot].data(), path.constData(), static_cast<std::size_t>(path.size()) + 1);
        pendingUsed[slot] = 1;
        return static_cast<int>(slot);
    }
    // A fifth AtomicFile alive at the same time throws here.
    throw std::logic_error("too many files written at once");
}

void releaseSlot(const QByteArray& path) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (pendingUsed[slot] && std::strcmp(pending[slot].data(), path.constData()) == 0) pendingUsed[slot] = 0;
}

extern "C" void removePendingAndDie(int signal) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (pendingUsed[slot]) ::unlink(pending[slot].data());
    // The default action is restored and the signal raised again, so the process ends with the
    // status that signal gives.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::runtime_error cannotWrite(const QString& path, const char* why) {
    return std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, QString::fromLocal8Bit(why)).toStdString());
}

}  // namespace

AtomicFile::AtomicFile(const QString& finalPath) : final_(QFileInfo(finalPath).absoluteFilePath()) {
    const QFileInfo info(final_);
    if (info.isDir()) throw cannotWrite(finalPath, "é uma pasta");
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                           QStringLiteral(".XXXXXX"));
    // Signals wait while the file is made and noted, so none can leave it behind unnoted.
    sigset_t all, previous;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &previous);
    // mkstemp replaces the six X's in pattern itself with a unique suffix and creates the file;
    // the descriptor is closed because content is later written by path.
    const int descriptor = ::mkstemp(pattern.data());
    // errno is saved before close and sigprocmask can change it.
    const int error = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
        try {
            reserveSlot(pattern);
        } catch (...) {
            ::unlink(pattern.constData());
            ::sigprocmask(SIG_SETMASK, &previous, nullptr);
            throw;
        }
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (descriptor < 0) throw cannotWrite(finalPath, std::strerror(error));
    temporary_ = QFile::decodeName(pattern);
}

AtomicFile::~AtomicFile() {
    if (committed_) return;
    const QByteArray path = QFile::encodeName(temporary_);
    ::unlink(path.constData());
    releaseSlot(path);
}

void AtomicFile::commit() {
    const QByteArray path = QFile::encodeName(temporary_);
    const int descriptor = ::open(path.constData(), O_RDONLY);
    // fsync puts the content on disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        const int error = errno;
        if (descriptor >= 0) ::close(descriptor);
        throw cannotWrite(final_, std::strerror(error));
    }
    ::close(descriptor);
    // mkstemp made the file for the owner only; the annex is an ordinary document.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(path.constData(), 0666 & ~mask);
    // rename replaces an existing final file in one step; on failure committed_ stays false and
    // the destructor removes the temporary file.
    if (::rename(path.constData(), QFile::encodeName(final_).constData()) != 0) throw cannotWrite(final_, std::strerror(errno));
    committed_ = true;
    releaseSlot(path);
}

void removeTemporaryFilesOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, removePendingAndDie);
}

}  // namespace zulka::r206_tool
