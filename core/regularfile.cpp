/*
 * Classifies what a path or an open descriptor leads to, and opens regular files only. The path
 * functions use stat(), which follows links, while openRegularFileForReading opens first and then
 * asks fstat() about the descriptor it holds. Both routes share kindOfMode, so they agree on what
 * counts as regular.
 */
#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    return FileKind::Special;
}

std::optional<FileStamp> stampOfStatus(const struct stat &status)
{
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    constexpr qint64 nsPerSecond = 1'000'000'000;
    FileStamp stamp;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    // Widened to 64 bits before multiplying, since seconds in nanoseconds overflow 32 bits; 2 s
    // and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(status.st_mtim.tv_sec) * nsPerSecond + status.st_mtim.tv_nsec;
    stamp.statusChangedNs = qint64(status.st_ctim.tv_sec) * nsPerSecond + status.st_ctim.tv_nsec;
    return stamp;
}

} // namespace

std::optional<FileStamp> stampOf(const QFile &openFile)
{
    struct stat status{};
    // handle() is -1 for a file that isn't open. Asking the descriptor describes the file actually
    // held, even if its path now names another.
    if (openFile.handle() < 0 || ::fstat(openFile.handle(), &status) != 0)
        return std::nullopt;
    return stampOfStatus(status);
}

std::optional<FileStamp> stampOf(const QString &path)
{
    struct stat status{};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return stampOfStatus(status);
}

FileKind fileKind(const QString &path)
{
    struct stat status{};
    // Any failure of stat() counts as Missing, so a file inside a folder the user may not search
    // is reported that way too.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return FileKind::Missing;
    return kindOfMode(status.st_mode);
}

QString notRegularFileReason(FileKind kind)
{
    // Without a default case the compiler can warn when a new FileKind lacks a text.
    switch (kind) {
    case FileKind::Regular:
        return {};
    case FileKind::Missing:
        return QStringLiteral("Filen finns inte.");
    case FileKind::Folder:
        return QStringLiteral("Det är en mapp, inte en fil.");
    case FileKind::Special:
        return QStringLiteral("Det är ingen vanlig fil utan en enhet, en namngiven kanal eller "
                              "en socket.");
    }
    return {};
}

bool openRegularFileForReading(QFile &file, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the kind is then taken from
    // the descriptor itself.
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(),
                                  O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        // Saved at once, because the stat() inside fileKind may overwrite errno. The kind is
        // judged before the error code, so a folder is named as a folder even when permission was
        // the obstacle.
        const int openError = errno;
        // A socket cannot be opened at all; it is told as what it is.
        if (const FileKind kind = fileKind(file.fileName());
            kind == FileKind::Folder || kind == FileKind::Special)
            return refuse(notRegularFileReason(kind));
        if (openError == ENOENT || openError == ENOTDIR)
            return refuse(notRegularFileReason(FileKind::Missing));
        if (openError == EACCES || openError == EPERM)
            return refuse(QStringLiteral("Du har inte behörighet att läsa filen."));
        return refuse(QStringLiteral("Filen kan inte öppnas."));
    }
    struct stat status{};
    // From here until file.open() succeeds the descriptor belongs to this function, and each early
    // return must close it.
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return refuse(QStringLiteral("Filen kan inte öppnas."));
    }
    const FileKind kind = kindOfMode(status.st_mode);
    if (kind != FileKind::Regular) {
        ::close(descriptor);
        return refuse(notRegularFileReason(kind));
    }
    // Reads of a regular file never block anyway; clearing the flag keeps it out of the way.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // AutoCloseHandle passes the descriptor to file, which closes it from then on.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return refuse(QStringLiteral("Filen kan inte öppnas."));
    }
    return true;
}
