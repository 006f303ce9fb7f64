// Opening a file a user named only when it is a regular file. A FIFO makes open() wait until
// somebody writes to it, a device may never end, and a folder or a socket is no file at all: a
// reader that met one of them would freeze the window or read garbage.
#pragma once

#include <QFile>
#include <QString>

#include <optional>

enum class FileKind {
    Regular, // a plain file, after symbolic links are followed
    Missing, // nothing there, or a link that leads nowhere
    Folder,
    Special, // a FIFO, a device or a socket
};

// What is at path, with symbolic links followed. Never opens the file, so it never blocks.
FileKind fileKind(const QString &path);

inline bool isRegularFile(const QString &path)
{
    return fileKind(path) == FileKind::Regular;
}

// Why a file cannot be read as one, in Swedish for the user ("Det är en mapp, inte en fil."); ""
// for a regular file.
QString notRegularFileReason(FileKind kind);

// What the file system tells of a regular file without reading it: which file it is, its size,
// and when its content and its status last changed. Every write changes the status time, which
// no program can set back, so a stamp that is still the same means content that is still the same.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 statusChangedNs = 0;
    bool operator==(const FileStamp &) const = default;
};

// The stamp of an open file, or of the regular file at path (links followed); nothing for
// anything else.
std::optional<FileStamp> stampOf(const QFile &openFile);
std::optional<FileStamp> stampOf(const QString &path);

// Opens file (its fileName() set) for reading only if it is a regular file. The open itself
// cannot block, and the kind is checked on the opened file, so a FIFO put in the file's place
// between a check and the open is still refused. On refusal or failure *reason (when given) says
// why in Swedish, and the file stays closed.
bool openRegularFileForReading(QFile &file, QString *reason = nullptr);
