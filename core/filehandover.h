// Handing a file that was opened on the desktop to the copy of a program that already runs. The
// copy that holds the instance lock listens on a private local socket; a second copy started
// with a file sends it the file's path there, waits briefly for an answer, and ends.
#pragma once

#include "programfolders.h"

#include <QObject>
#include <QString>

#include <optional>

class Prompts;
class QLocalServer;
class QLocalSocket;

// The socket of the copy that runs on workDir: in the user's runtime folder, which no other user
// can enter, one per program and working folder, so that copies run on other working folders
// (or by other users) never meet.
QString handoverSocketPath(const QString &workDir, Program program);

// The path in one message of a second copy (without its ending line feed), or nothing when the
// message is no path we accept: too long, not UTF-8, not absolute, or holding control characters.
std::optional<QString> pathInHandoverMessage(const QByteArray &message);

// The first copy's side: tells the sender at once whether it will take the path sent, and takes
// it once the sender confirms that it heard so. Only regular files are taken.
class FileHandover : public QObject
{
    Q_OBJECT

public:
    // No path is longer on Linux (PATH_MAX); a message beyond it is refused unread.
    static constexpr int maxMessageBytes = 4096;

    explicit FileHandover(QObject *parent = nullptr);
    ~FileHandover() override;

    // Listens at socketPath, where only this user can connect. A socket left behind by a copy
    // that crashed is removed first, so only the holder of the instance lock may call this.
    bool listen(const QString &socketPath);
    QString errorString() const;

signals:
    void fileHanded(const QString &path);

private:
    void takeConnection();
    void readMessage(QLocalSocket *socket);
    // Ends the conversation, with a last reply when one is given.
    void finish(QLocalSocket *socket, const QByteArray &reply);

    QLocalServer *server;
};

enum class HandoverResult {
    Taken, // the running copy has the file
    Refused, // it answered, and would not take the file (no regular file, or a path it refuses)
    NoAnswer, // nobody listens, or the running copy does not answer in time
};

// The second copy's side: sends the absolute, canonical path of file and waits at most
// waitMilliseconds (after the time scale) for the answer. Blocks; meant for before the window.
HandoverResult handFileOver(const QString &socketPath, const QString &file,
                            int waitMilliseconds = 3000);

// What the user is told when a file could not be handed over: the running copy is there, and
// the file did not reach it.
QString handoverFailedMessage(Program program, const QString &file, HandoverResult result);

// Hands file over to the copy of the program that runs, and tells the user when that failed.
// True when the running copy took the file.
bool handFileToRunningCopy(const QString &socketPath, const QString &file, Program program,
                           Prompts &prompts);
