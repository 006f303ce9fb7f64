// Handing a file from a second copy of a program to the copy that runs: what the running copy
// takes, what it refuses, and how long a second copy waits for a copy that does not answer.
#include "filehandover.h"
#include "instancelock.h"
#include "pace.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

#include <memory>

namespace {

// The second copy's side in a thread of its own, so that the running copy's side can answer in
// the test's event loop, as it would in its own process.
HandoverResult handOverFromAnotherThread(const QString &socketPath, const QString &file)
{
    HandoverResult result = HandoverResult::NoAnswer;
    std::unique_ptr<QThread> sender(
        QThread::create([&] { result = handFileOver(socketPath, file); }));
    sender->start();
    // Bounded by the sender's own wait, which the time scale does not shorten below a second.
    QElapsedTimer waited;
    waited.start();
    while (!sender->isFinished() && waited.elapsed() < 30000)
        QTest::qWait(5);
    sender->wait();
    return result;
}

} // namespace

class TestFileHandover : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir; // a fresh one for every case
    QString socketPath;

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        socketPath = dir->filePath(QStringLiteral("mirv.socket"));
        pace::setTimeScale(1.0);
    }

    void cleanup() { pace::setTimeScale(1.0); }

    void messages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("path"); // "" when refused
        QTest::addRow("a plain path")
            << QByteArray("/home/elev/Glosor.mvx") << QStringLiteral("/home/elev/Glosor.mvx");
        QTest::addRow("Swedish letters and spaces")
            << QByteArray("/home/elev/Mina övningar/Fåglar och djur.mvx")
            << QStringLiteral("/home/elev/Mina övningar/Fåglar och djur.mvx");
        QTest::addRow("empty") << QByteArray() << QString();
        QTest::addRow("relative") << QByteArray("Glosor.mvx") << QString();
        QTest::addRow("Latin-1, not UTF-8") << QByteArray("/home/elev/\xe5ret.mvx") << QString();
        QTest::addRow("an over-long slash") << QByteArray("\xc0\xafhome/elev.mvx") << QString();
        QTest::addRow("an encoded surrogate") << QByteArray("/home/\xed\xa0\x80.mvx") << QString();
        QTest::addRow("a zero byte")
            << QByteArray("/home/elev/a.mvx\0/etc/passwd", 28) << QString();
        QTest::addRow("two paths") << QByteArray("/home/a.mvx\r/home/b.mvx") << QString();
        QTest::addRow("an escape sequence") << QByteArray("/home/\x1b]0;x\x07.mvx") << QString();
        QTest::addRow("longer than any path")
            << QByteArray("/" + QByteArray(FileHandover::maxMessageBytes, 'a')) << QString();
        const QByteArray longest = "/" + QByteArray(FileHandover::maxMessageBytes - 1, 'a');
        QTest::addRow("as long as a path may be") << longest << QString::fromLatin1(longest);
    }

    void messages()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, path);
        const std::optional<QString> read = pathInHandoverMessage(message);
        QCOMPARE(read.value_or(QString()), path);
    }

    // The name is private to the user, and no two programs or working folders share one.
    void socketNames()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QVERIFY(!runtime.isEmpty());
        QTemporaryDir other;
        const QString work = dir->path() + u'/';
        const QString player = handoverSocketPath(work, Program::Player);
        QCOMPARE(QFileInfo(player).absolutePath(), QFileInfo(runtime).absoluteFilePath());
        QCOMPARE(handoverSocketPath(dir->path(), Program::Player), player);
        QVERIFY(handoverSocketPath(work, Program::Editor) != player);
        QVERIFY(handoverSocketPath(other.path() + u'/', Program::Player) != player);
        // Within a socket address's 108 bytes whenever the runtime folder leaves room.
        QVERIFY(player.toUtf8().size() - runtime.toUtf8().size() < 60);
    }

    void theRunningCopyTakesAFile_data()
    {
        QTest::addColumn<bool>("throughALink");
        QTest::addRow("the file itself") << false;
        QTest::addRow("a link to it") << true;
    }

    // It gets the canonical path: the file the link leads to.
    void theRunningCopyTakesAFile()
    {
        QFETCH(bool, throughALink);
        const QString file = dir->filePath(QStringLiteral("Fåglar och djur.mvx"));
        writeAll(file, "FONT=Mirv\r\n");
        const QString link = dir->filePath(QStringLiteral("länk.mvx"));
        QVERIFY(QFile::link(file, link));
        FileHandover running;
        QVERIFY2(running.listen(socketPath), qPrintable(running.errorString()));
        QSignalSpy handed(&running, &FileHandover::fileHanded);
        QCOMPARE(handOverFromAnotherThread(socketPath, throughALink ? link : file),
                 HandoverResult::Taken);
        QTRY_COMPARE(handed.size(), 1);
        QCOMPARE(handed.first().first().toString(), QFileInfo(file).canonicalFilePath());
    }

    // Another user (root aside) cannot even connect.
    void onlyTheUserMayConnect()
    {
        FileHandover running;
        QVERIFY(running.listen(socketPath));
        struct stat status
        {
        };
        QCOMPARE(::stat(QFile::encodeName(socketPath).constData(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        QCOMPARE(status.st_mode & (S_IRWXG | S_IRWXO), mode_t(0));
        QCOMPARE(status.st_uid, ::getuid());
    }

    // A copy that crashed leaves its socket behind, bound to nobody; the next first copy
    // listens all the same.
    void socketLeftBehindIsReplaced()
    {
        const int leftBehind = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(leftBehind >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(socketPath);
        QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(::bind(leftBehind, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ::close(leftBehind);
        QVERIFY(QFileInfo::exists(socketPath));

        FileHandover running;
        QVERIFY2(running.listen(socketPath), qPrintable(running.errorString()));
        const QString file = dir->filePath(QStringLiteral("djur.mvx"));
        writeAll(file, "FONT=Mirv\r\n");
        QCOMPARE(handOverFromAnotherThread(socketPath, file), HandoverResult::Taken);
    }

    void onlyRegularFilesAreTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("missing") << QStringLiteral("borta.mvx");
        QTest::addRow("a folder") << QStringLiteral("mapp.mvx");
        QTest::addRow("a FIFO") << QStringLiteral("fifo.mvx");
    }

    void onlyRegularFilesAreTaken()
    {
        QFETCH(QString, name);
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("mapp.mvx")));
        QCOMPARE(::mkfifo(QFile::encodeName(dir->filePath(QStringLiteral("fifo.mvx"))).constData(),
                          0600),
                 0);
        FileHandover running;
        QVERIFY(running.listen(socketPath));
        QSignalSpy handed(&running, &FileHandover::fileHanded);
        QCOMPARE(handOverFromAnotherThread(socketPath, dir->filePath(name)),
                 HandoverResult::Refused);
        QTest::qWait(20);
        QCOMPARE(handed.size(), 0);
    }

    void malformedMessagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addRow("not UTF-8") << QByteArray("/tmp/\xe5ret.mvx\n");
        QTest::addRow("relative") << QByteArray("../../etc/passwd\n");
        QTest::addRow("endless, without a line feed")
            << QByteArray(3 * FileHandover::maxMessageBytes, '/');
        QTest::addRow("a zero byte") << QByteArray("/tmp/a\0b\n", 9);
    }

    // Sent as any program of the user could: the running copy answers "no" and takes nothing.
    void malformedMessagesAreRefused()
    {
        QFETCH(QByteArray, sent);
        FileHandover running;
        QVERIFY(running.listen(socketPath));
        QSignalSpy handed(&running, &FileHandover::fileHanded);
        QLocalSocket sender;
        sender.connectToServer(socketPath);
        QTRY_COMPARE(sender.state(), QLocalSocket::ConnectedState);
        sender.write(sent);
        QTRY_VERIFY(sender.canReadLine());
        QCOMPARE(sender.readLine(), QByteArray("nej\n"));
        QTRY_COMPARE(sender.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(handed.size(), 0);
    }

    // A sender that says nothing is let go, and the next one is still heard.
    void silentSenderIsLetGo()
    {
        pace::setTimeScale(0.01);
        FileHandover running;
        QVERIFY(running.listen(socketPath));
        QLocalSocket silent;
        silent.connectToServer(socketPath);
        QTRY_COMPARE(silent.state(), QLocalSocket::ConnectedState);
        QTRY_COMPARE(silent.state(), QLocalSocket::UnconnectedState);
        const QString file = dir->filePath(QStringLiteral("djur.mvx"));
        writeAll(file, "FONT=Mirv\r\n");
        pace::setTimeScale(1.0);
        QCOMPARE(handOverFromAnotherThread(socketPath, file), HandoverResult::Taken);
    }

    // A copy that hung and wakes up after the second copy gave up must not open the file the user
    // was told had not been opened; the next file handed over is taken as usual.
    void aCopyThatWakesUpLateTakesNothing()
    {
        const QString late = dir->filePath(QStringLiteral("Glosor.mvx"));
        const QString next = dir->filePath(QStringLiteral("Mat.mvx"));
        writeAll(late, "FONT=Mirv\r\n");
        writeAll(next, "FONT=Mirv\r\n");
        FileHandover running;
        QVERIFY(running.listen(socketPath));
        QSignalSpy handed(&running, &FileHandover::fileHanded);
        pace::setTimeScale(0.1);
        // From this thread, whose events wait meanwhile: the running copy seems to hang.
        QCOMPARE(handFileOver(socketPath, late), HandoverResult::NoAnswer);
        pace::setTimeScale(1.0);
        QCOMPARE(handOverFromAnotherThread(socketPath, next), HandoverResult::Taken);
        QTRY_COMPARE(handed.size(), 1);
        QCOMPARE(handed.first().first().toString(), QFileInfo(next).canonicalFilePath());
    }

    void noAnswer_data()
    {
        QTest::addColumn<bool>("hung"); // listening but never answering; else nobody listens
        QTest::addRow("the first copy hangs") << true;
        QTest::addRow("nobody listens") << false;
    }

    // The second copy still ends in a bounded time, and tells the user that the file did not
    // reach the window that is open.
    void noAnswer()
    {
        QFETCH(bool, hung);
        pace::setTimeScale(0.1);
        // Its events are never handled: the connection waits unanswered, as with a hung copy.
        QLocalServer hungCopy;
        if (hung)
            QVERIFY(hungCopy.listen(socketPath));
        const QString file = dir->filePath(QStringLiteral("Glosor.mvx"));
        writeAll(file, "FONT=Mirv\r\n");
        ScriptedPrompts prompts;
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!handFileToRunningCopy(socketPath, file, Program::Player, prompts));
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(prompts.shown,
                 QStringList{QStringLiteral("inform: ") + alreadyRunningMessage(Program::Player)
                             + QStringLiteral("\n\nGlosor.mvx kunde inte öppnas där, eftersom "
                                              "programmet inte svarar.")});
    }
};

QTEST_GUILESS_MAIN(TestFileHandover)
#include "tst_filehandover.moc"
