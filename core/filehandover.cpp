#include "filehandover.h"

#include "instancelock.h"
#include "pace.h"
#include "prompts.h"
#include "regularfile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

namespace {

const QByteArray takenReply = QByteArrayLiteral("ok\n");
const QByteArray refusedReply = QByteArrayLiteral("nej\n");
// The sender's word that it heard "ok" in time and leaves the file to the running copy.
const QByteArray confirmation = QByteArrayLiteral("ja\n");
// What a connection holds between its messages.
const char offeredProperty[] = "offeredPath";
const char finishedProperty[] = "finished";
// A sender that connects and says nothing is let go after this long.
constexpr int silentSenderMs = 5000;

} // namespace

QString handoverSocketPath(const QString &workDir, Program program)
{
    const QString runtimeDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeDir.isEmpty())
        return {};
    // Copies on different working folders hold different locks, so each lock has its socket.
    const QFileInfo work(workDir);
    const QString canonical = work.canonicalFilePath();
    const QString folder =
        canonical.isEmpty() ? QDir::cleanPath(work.absoluteFilePath()) : canonical;
    // A short digest keeps the name within a socket address's 108 bytes.
    const QByteArray digest =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString programName =
        program == Program::Editor ? QStringLiteral("veltrako") : QStringLiteral("mirv");
    return runtimeDir + QStringLiteral("/mirvalden-") + programName + u'-'
        + QString::fromLatin1(digest) + QStringLiteral(".socket");
}

std::optional<QString> pathInHandoverMessage(const QByteArray &message)
{
    if (message.isEmpty() || message.size() > FileHandover::maxMessageBytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = decoder(message);
    if (decoder.hasError() || !path.startsWith(u'/'))
        return std::nullopt;
    for (const QChar c : path) {
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return path;
}

FileHandover::FileHandover(QObject *parent)
    : QObject(parent)
    , server(new QLocalServer(this))
{
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &FileHandover::takeConnection);
}

FileHandover::~FileHandover()
{
    server->close();
}

bool FileHandover::listen(const QString &socketPath)
{
    if (socketPath.isEmpty())
        return false;
    QLocalServer::removeServer(socketPath);
    return server->listen(socketPath);
}

QString FileHandover::errorString() const
{
    return server->errorString();
}

void FileHandover::takeConnection()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        // Reads no more than a message can hold: a sender that goes on is refused, not stored.
        socket->setReadBufferSize(maxMessageBytes + 1);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        QTimer::singleShot(pace::interval(silentSenderMs), socket, [socket] { socket->abort(); });
        readMessage(socket);
    }
}

// A conversation: the sender names a file, the running copy answers "ok" or "nej", and after
// an "ok" the sender says "ja" before it goes. Only then is the file the window's: a sender that
// gave up waiting has told the user that the file was not opened, and a copy that hung and wakes
// up later must not open it behind the user's back.
void FileHandover::readMessage(QLocalSocket *socket)
{
    if (socket->property(finishedProperty).toBool())
        return;
    const qsizetype end = socket->peek(maxMessageBytes + 1).indexOf('\n');
    if (end < 0) {
        if (socket->bytesAvailable() > maxMessageBytes)
            finish(socket, refusedReply);
        return;
    }
    const QByteArray message = socket->read(end + 1);
    const QString offered = socket->property(offeredProperty).toString();
    if (!offered.isEmpty()) {
        finish(socket, {});
        if (message == confirmation)
            emit fileHanded(offered);
        return;
    }
    const std::optional<QString> path = pathInHandoverMessage(message.chopped(1));
    // Checked without opening: a FIFO by that name must not stop the window.
    if (!path || !isRegularFile(*path)) {
        finish(socket, refusedReply);
        return;
    }
    socket->setProperty(offeredProperty, *path);
    socket->write(takenReply);
    readMessage(socket); // the sender's "ja" may have come with the path
}

void FileHandover::finish(QLocalSocket *socket, const QByteArray &reply)
{
    socket->setProperty(finishedProperty, true);
    if (!reply.isEmpty())
        socket->write(reply);
    socket->disconnectFromServer();
}

HandoverResult handFileOver(const QString &socketPath, const QString &file, int waitMilliseconds)
{
    if (socketPath.isEmpty())
        return HandoverResult::NoAnswer;
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    const QByteArray path =
        (canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical).toUtf8();
    // A name the other side could not take whole is not sent at all.
    if (!pathInHandoverMessage(path))
        return HandoverResult::Refused;

    const QDeadlineTimer deadline(pace::interval(waitMilliseconds));
    const auto left = [&deadline] { return int(std::max<qint64>(0, deadline.remainingTime())); };
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(left()))
        return HandoverResult::NoAnswer;
    socket.write(path + '\n');
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!socket.waitForBytesWritten(left()))
            break;
    }
    while (!socket.canReadLine() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(left()))
            break;
    }
    if (!socket.canReadLine())
        return HandoverResult::NoAnswer;
    if (socket.readLine(16) != takenReply)
        return HandoverResult::Refused;
    socket.write(confirmation);
    // Said even when the wait is over: the answer came, so the file is the running copy's.
    if (!socket.flush() && socket.bytesToWrite() > 0)
        socket.waitForBytesWritten(1000);
    return HandoverResult::Taken;
}

QString handoverFailedMessage(Program program, const QString &file, HandoverResult result)
{
    const QString name = QFileInfo(file).fileName();
    const QString why = result == HandoverResult::Refused
        ? QStringLiteral("\n\n%1 kunde inte öppnas där: det är ingen fil som går att läsa.")
        : QStringLiteral("\n\n%1 kunde inte öppnas där, eftersom programmet inte svarar.");
    return alreadyRunningMessage(program) + why.arg(name);
}

bool handFileToRunningCopy(const QString &socketPath, const QString &file, Program program,
                           Prompts &prompts)
{
    const HandoverResult result = handFileOver(socketPath, file);
    if (result == HandoverResult::Taken)
        return true;
    prompts.inform(handoverFailedMessage(program, file, result));
    return false;
}
