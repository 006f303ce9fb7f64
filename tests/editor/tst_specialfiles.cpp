// Every reader of a file that a user names (an exercise in either program, a DOS exercise, a word
// list, a picture, a medium copied into the archive) refuses at once what is no regular file: a
// FIFO would otherwise hold the window in open() until somebody wrote to it, a device would never
// end, and a folder or a socket is no file at all.
#include "exercisefile.h"
#include "exerciseopen.h"
#include "filehelpers.h"
#include "pictureload.h"
#include "regularfile.h"
#include "wordlistimport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>

namespace {

// What a reader made of a file: whether it refused it, and the reason it gave.
struct Outcome
{
    bool refused = false;
    QString reason;
};

using Reader = std::function<Outcome(const QString &path, const QString &scratchFolder)>;

const QList<std::pair<QString, Reader>> &readers()
{
    static const QList<std::pair<QString, Reader>> all = {
        {QStringLiteral("player's exercise"),
         [](const QString &path, const QString &) {
             const PlayerExercise read = readPlayerExerciseFile(path, QStringLiteral("Mirv"));
             return Outcome{!read.readOk, read.reason};
         }},
        {QStringLiteral("editor's exercise"),
         [](const QString &path, const QString &) {
             const EditorExercise read = readExerciseFile(path, ExerciseSettings(), {});
             return Outcome{!read.read, read.reason};
         }},
        {QStringLiteral("DOS exercise"),
         [](const QString &path, const QString &) {
             const DosImport read = importDosExercise(path, ExerciseSettings());
             return Outcome{!read.read, read.reason};
         }},
        {QStringLiteral("word list"),
         [](const QString &path, const QString &) {
             const WordListTable read = readWordListFile(path);
             return Outcome{!read.read, read.reason};
         }},
        {QStringLiteral("picture"),
         [](const QString &path, const QString &) {
             const PictureLoad load = loadPictureSafely(path);
             return Outcome{load.image.isNull(), load.failure};
         }},
        {QStringLiteral("medium copied into the archive"),
         [](const QString &path, const QString &scratchFolder) {
             QString error;
             const QString copy = scratchFolder + QStringLiteral("/kopia");
             const bool copied = copyFile(path, copy, &error);
             return Outcome{!copied && !QFile::exists(copy), error};
         }},
    };
    return all;
}

enum class Special { Fifo, LinkToFifo, Folder, Device, Socket };

// A listening socket at path, closed with the object.
class SocketFile
{
public:
    bool bindAt(const QString &path)
    {
        descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (descriptor < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::copy(name.cbegin(), name.cend(), address.sun_path);
        return ::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address)
            == 0
            && ::listen(descriptor, 1) == 0;
    }
    ~SocketFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }

private:
    int descriptor = -1;
};

} // namespace

Q_DECLARE_METATYPE(Special)
Q_DECLARE_METATYPE(FileKind)

class SpecialFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void readersRefuseAtOnce_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<Special>("special");
        QTest::addColumn<QString>("reason");
        const QString specialReason = notRegularFileReason(FileKind::Special);
        const QString folderReason = notRegularFileReason(FileKind::Folder);
        const std::pair<const char *, std::pair<Special, QString>> kinds[] = {
            {"FIFO", {Special::Fifo, specialReason}},
            {"link to a FIFO", {Special::LinkToFifo, specialReason}},
            {"folder", {Special::Folder, folderReason}},
            {"device", {Special::Device, specialReason}},
            {"socket", {Special::Socket, specialReason}},
        };
        for (int reader = 0; reader < readers().size(); ++reader) {
            for (const auto &[name, kind] : kinds)
                QTest::addRow("%s, %s", qPrintable(readers()[reader].first), name)
                    << reader << kind.first << kind.second;
        }
    }

    void readersRefuseAtOnce()
    {
        QFETCH(int, reader);
        QFETCH(Special, special);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Named as the reader's own kind of file would be, so that no suffix turns it away.
        const QString path = dir.filePath(QStringLiteral("övning.mvx"));
        const QString fifo = dir.filePath(QStringLiteral("kanal"));
        SocketFile socket;
        switch (special) {
        case Special::Fifo:
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Special::LinkToFifo:
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QVERIFY(QFile::link(fifo, path));
            break;
        case Special::Folder:
            QVERIFY(QDir().mkdir(path));
            break;
        case Special::Device:
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
        case Special::Socket:
            QVERIFY(socket.bindAt(path));
            break;
        }

        const QString scratch = dir.filePath(QStringLiteral("arkiv"));
        QVERIFY(QDir().mkdir(scratch));
        std::future<Outcome> outcome = std::async(std::launch::async, readers()[reader].second,
                                                  path, scratch);
        if (outcome.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Lets a reader stuck on the FIFO go, so that the test ends with its failure.
            const QString stuck = special == Special::LinkToFifo ? fifo : path;
            const int writer = ::open(QFile::encodeName(stuck).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            outcome.wait();
            QFAIL("the reader waited on the file");
        }
        const Outcome got = outcome.get();
        QVERIFY(got.refused);
        QVERIFY2(got.reason.contains(reason), qPrintable(got.reason));
    }

    // The kind is taken from the file itself, after links, and a missing file is told apart.
    void fileKinds_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<FileKind>("kind");
        QTest::addRow("regular file") << QStringLiteral("fil.mvx") << FileKind::Regular;
        QTest::addRow("folder") << QStringLiteral(".") << FileKind::Folder;
        QTest::addRow("device") << QStringLiteral("/dev/null") << FileKind::Special;
        QTest::addRow("nothing") << QStringLiteral("saknas.mvx") << FileKind::Missing;
    }

    void fileKinds()
    {
        QFETCH(QString, target);
        QFETCH(FileKind, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile regular(dir.filePath(QStringLiteral("fil.mvx")));
        QVERIFY(regular.open(QIODevice::WriteOnly));
        regular.close();
        const QString link = dir.filePath(QStringLiteral("länk"));
        QVERIFY(QFile::link(target.startsWith(u'/') ? target : dir.filePath(target), link));
        QCOMPARE(fileKind(link), kind);
        QCOMPARE(isRegularFile(link), kind == FileKind::Regular);

        QFile opened(link);
        QString reason;
        QCOMPARE(openRegularFileForReading(opened, &reason), kind == FileKind::Regular);
        QCOMPARE(opened.isOpen(), kind == FileKind::Regular);
        QCOMPARE(reason.isEmpty(), kind == FileKind::Regular);
    }
};

QTEST_GUILESS_MAIN(SpecialFilesTest)
#include "tst_specialfiles.moc"
