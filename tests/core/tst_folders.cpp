// The folders of start-up, the file helpers, and the lock against a second copy.
#include "fileerrortext.h"
#include "filehelpers.h"
#include "filemask.h"
#include "fulldisk.h"
#include "instancelock.h"
#include "programfolders.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Special folders for findArchive, chosen by each test.
QString sharedDocuments;
QString ownDocuments;
// Ids in the order they were asked for. The list lives as long as the process and is only appended
// to, so a test must clear it before a lookup or it will still hold the ids of the row before.
QList<int> foldersAskedFor;

// Stands in for the real folder lookup: findArchive gets this function as its argument and is
// answered from the variables above. Every id but csidlCommonDocuments gets the user's own folder,
// so a wrong second id would not show in the path that comes back, only in foldersAskedFor.
QString fakeFolder(int folderId)
{
    foldersAskedFor << folderId;
    return folderId == csidlCommonDocuments ? sharedDocuments : ownDocuments;
}

} // namespace

// Qt Test runs each private slot as a test and calls it once for each row of the slot with the
// same name and "_data". No init() resets anything between rows, so a test that depends on an
// environment variable, the current folder or the variables above must set it itself.
class TestFolders : public QObject
{
    Q_OBJECT

private slots:
    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The root already ends in its separator; appending one blindly would give "//".
        QTest::addRow("root unchanged") << "/"
                                        << "/";
        QTest::addRow("one separator appended") << "/opt/prog"
                                                << "/opt/prog/";
        QTest::addRow("no second separator") << "/tmp/work/"
                                             << "/tmp/work/";
    }

    void trailingSeparator()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(withTrailingSeparator(path), expected);
    }

    // The last part of the executable's folder is replaced, not added to: "/usr/bin" gives
    // "/usr/share/mirvalden/". The results are compared as text, so they may hold no ".." and must
    // end in a separator.
    void dataDirBesideTheExecutable()
    {
        QCOMPARE(dataDirFor(QStringLiteral("/usr/bin")), QStringLiteral("/usr/share/mirvalden/"));
        QCOMPARE(dataDirFor(QStringLiteral("/home/åsa/bygge/bin")),
                 QStringLiteral("/home/åsa/bygge/share/mirvalden/"));
    }

    void workDir_data()
    {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("expected"); // relative to the test folder
        QTest::addRow("TEMP gets a separator") << "tmp"
                                               << "tmp/";
        QTest::addRow("TEMP keeps its separator") << "tmp/"
                                                  << "tmp/";
        QTest::addRow("empty TEMP: private state folder") << ""
                                                          << "state/mirvalden/";
    }

    void workDir()
    {
        QFETCH(QString, temp);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString base = dir.path() + u'/';
        // An empty row leaves TEMP present but with an empty value, which must count as no TEMP at
        // all. The other rows put the test folder in front: "tmp" becomes base + "tmp", and base +
        // "tmp/" is expected back.
        qputenv("TEMP", temp.isEmpty() ? QByteArray() : (base + temp).toUtf8());
        // Set for the TEMP rows too, so they also show that TEMP goes before the state folder.
        qputenv("XDG_STATE_HOME", (base + QStringLiteral("state")).toUtf8());
        const QString workDir = workDirFromEnvironment();
        // Cleared before the first check, because a failing QCOMPARE returns from the function at
        // once and would leave the variable to the tests that follow.
        qunsetenv("XDG_STATE_HOME");
        QCOMPARE(workDir, base + expected);
        // Only the private folder has to exist afterwards. Nothing here made it or its parent
        // "state", so workDirFromEnvironment must have made both.
        if (temp.isEmpty()) {
            QVERIFY(QFileInfo(workDir).isDir());
            // Every right of the group and of others. The owner's rights are left out of the mask,
            // so they may be anything; none of these may be set.
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            QCOMPARE(QFile::permissions(workDir) & others, QFile::Permissions());
        }
    }

    // The paths are relative to the test folder, where archive() makes only "docs" and "mine".
    // Anything below "saknas" has no parent folder, and findArchive is expected to fail there
    // rather than make the whole chain. The ids are written as numbers, so a changed constant
    // shows up as a difference in "asked".
    void archive_data()
    {
        QTest::addColumn<QString>("shared"); // "" for a lookup that finds no folder
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QStringList>("shown");

        QTest::addRow("made in the shared documents")
            << "docs"
            << "mine"
            << "docs/Mirvalden filer/" << QList<int>{46} << QStringList();
        QTest::addRow("shared documents missing: the user's own")
            << "saknas/docs"
            << "mine"
            << "mine/Mirvalden filer/" << QList<int>{46, 5} << QStringList();
        // The path in the user's own documents is returned even though it could not be made, and
        // the failure is told once, not once for each folder tried. "%1" is filled in with the
        // test folder, which is known only when the row runs. The text names the folder without
        // its last separator.
        QTest::addRow("neither can be made")
            << "saknas/docs"
            << "saknas/mine"
            << "saknas/mine/Mirvalden filer/" << QList<int>{46, 5}
            << QStringList{QStringLiteral(
                   "message: Kan inte skapa arkiv: \n%1saknas/mine/Mirvalden filer")};
    }

    void archive()
    {
        QFETCH(QString, shared);
        QFETCH(QString, own);
        QFETCH(QString, archive);
        QFETCH(QList<int>, asked);
        QFETCH(QStringList, shown);

        QTemporaryDir dir;
        const QString base = dir.path() + u'/';
        QDir(base).mkpath(QStringLiteral("docs"));
        QDir(base).mkpath(QStringLiteral("mine"));
        sharedDocuments = base + shared;
        ownDocuments = base + own;
        // The ids of the previous row are still here; without this the second row would compare
        // {46, 46, 5} with {46, 5}.
        foldersAskedFor.clear();
        ScriptedPrompts prompts;

        QCOMPARE(findArchive(prompts, fakeFolder), base + archive);
        QCOMPARE(foldersAskedFor, asked);
        // QFETCH made a local copy, so filling in the folder here does not change the table's row.
        for (QString &text : shown)
            text = text.arg(base);
        QCOMPARE(prompts.shown, shown);
        // No message means that the archive was made, so it must be there. In the row with a
        // message there is nothing to look for.
        if (shown.isEmpty())
            QVERIFY(QFileInfo(base + archive).isDir());
        // Only the root is made: the three folders inside belong to installation.
        QVERIFY(!QFileInfo::exists(base + archive + QStringLiteral("Övningar")));
    }

    void existingArchiveIsUsedAsItIs()
    {
        QTemporaryDir dir;
        sharedDocuments = dir.path();
        // A folder that does not exist: had findArchive gone on to the user's own documents, both
        // the path and the ids asked for would differ from what is expected below.
        ownDocuments = QStringLiteral("/finns/inte");
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Mirvalden filer/Övningar")));
        foldersAskedFor.clear();
        ScriptedPrompts prompts;
        QCOMPARE(findArchive(prompts, fakeFolder),
                 dir.path() + QStringLiteral("/Mirvalden filer/"));
        QCOMPARE(foldersAskedFor, QList<int>{csidlCommonDocuments});
        QVERIFY(prompts.shown.isEmpty());
    }

    void specialFolders()
    {
        QTemporaryDir home;
        // The special folders are looked up below HOME, so an empty folder there keeps the test
        // away from the real user's documents. The variable stays set after this test.
        qputenv("HOME", home.path().toUtf8());
        QCOMPARE(specialFolder(csidlCommonDocuments), home.path() + QStringLiteral("/Documents"));
        // Both ids lead to the same Documents folder, unlike in fakeFolder, where the two can be
        // told apart.
        QCOMPARE(specialFolder(csidlPersonal), specialFolder(csidlCommonDocuments));
        QVERIFY(QFileInfo(specialFolder(csidlPersonal)).isDir()); // made when missing
        QCOMPARE(specialFolder(csidlMyMusic), home.path() + QStringLiteral("/Music"));
        QCOMPARE(specialFolder(csidlMyPictures), home.path() + QStringLiteral("/Pictures"));
        // An id that is not known gives an empty path, not some default folder.
        QCOMPARE(specialFolder(1234), QString());
    }

    void copyFileReplacesTheDestination()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("källa.wav"));
        const QString destination = dir.filePath(QStringLiteral("mål.wav"));
        writeAll(source, "kort");
        // Longer than the new content on purpose: if the old file were overwritten without being
        // cut off, its tail would remain after "kort" and the comparison would fail.
        writeAll(destination, "ett mycket längre innehåll");
        QString error;
        QVERIFY2(copyFile(source, destination, &error), qPrintable(error));
        QCOMPARE(readAll(destination), QByteArray("kort"));
    }

    void copyFileOntoItselfChangesNothing()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("ljud.wav"));
        writeAll(source, "data");
        // The "/./" makes the two names differ as text though they lead to the same file.
        // Comparing the strings would miss that, and opening the destination for writing would
        // then empty the source before it was read.
        QVERIFY(copyFile(source, dir.path() + QStringLiteral("/./ljud.wav")));
        QCOMPARE(readAll(source), QByteArray("data"));
        // A name that differs in letter case is another file here.
        QVERIFY(copyFile(source, dir.filePath(QStringLiteral("LJUD.WAV"))));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("LJUD.WAV"))), QByteArray("data"));
    }

    void copyFileFailures_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addRow("missing source") << "saknas.wav"
                                        << "mål.wav";
        QTest::addRow("destination folder missing") << "ljud.wav"
                                                    << "saknas/mål.wav";
    }

    // "ljud.wav" is there in both rows, so in the second one only the missing destination folder
    // can be the cause. A failure must also leave a text in error, as callers have nothing else to
    // show.
    void copyFileFailures()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QTemporaryDir dir;
        writeAll(dir.filePath(QStringLiteral("ljud.wav")), "data");
        QString error;
        QVERIFY(!copyFile(dir.filePath(source), dir.filePath(destination), &error));
        QVERIFY(!error.isEmpty());
    }

    void setdirDropsTheSeparator()
    {
        const QString before = QDir::currentPath();
        // The current folder belongs to the whole process. The guard puts it back even when a
        // check fails and returns early.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
        QTemporaryDir dir;
        QVERIFY(setdir(dir.path() + u'/'));
        QCOMPARE(QDir::currentPath(), dir.path());
        // The root is the one path that must keep its separator: without it nothing would be left,
        // and an empty path is refused, as the next check shows.
        QVERIFY(setdir(QStringLiteral("/")));
        QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
        QVERIFY(!setdir(QString()));
        QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
    }

    void mediaLookup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // file name found, "" for none
        QTest::addRow("exact name") << "Älg.wav"
                                    << "Älg.wav";
        // The result carries the name as it stands on the disk, not as it was asked for. The first
        // letter shows that case is ignored outside ASCII too.
        QTest::addRow("other letter case") << "ÄLG.WAV"
                                           << "Älg.wav";
        // "KO.WAV" lies in the same folder and would match as well; the exact name must win
        // whatever order the folder is listed in.
        QTest::addRow("exact name before another case") << "ko.wav"
                                                        << "ko.wav";
        QTest::addRow("missing") << "häst.wav"
                                 << "";
        QTest::addRow("empty") << ""
                               << "";
        // This file does exist, beside the media folder, so simply joining folder and name would
        // find it. The same goes for "under/ko.wav" below: a name with a folder in it finds
        // nothing.
        QTest::addRow("parent folder") << "../hemlig.wav"
                                       << "";
        QTest::addRow("sub folder") << "under/ko.wav"
                                    << "";
        QTest::addRow("dot dot") << ".."
                                 << "";
        QTest::addRow("folder, not a file") << "under"
                                            << "";
    }

    void mediaLookup()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Ljud"));
        QDir().mkpath(folder + QStringLiteral("/under"));
        for (const QString &file :
             {QStringLiteral("Ljud/Älg.wav"), QStringLiteral("Ljud/ko.wav"),
              QStringLiteral("Ljud/KO.WAV"), QStringLiteral("Ljud/under/ko.wav"),
              QStringLiteral("hemlig.wav")})
            writeAll(dir.filePath(file), "x");
        // Names in the table are bare file names; a hit is the folder, one separator and the name
        // on the disk, and a miss is an empty string.
        const QString expected = found.isEmpty() ? QString() : folder + u'/' + found;
        QCOMPARE(findMediaFile(folder, name), expected);
        // A separator at the end of the folder must not turn up twice in the result.
        QCOMPARE(findMediaFile(folder + u'/', name), expected);
    }

    void deleteIgnoringCase()
    {
        QTemporaryDir dir;
        for (const QString &file : {QStringLiteral("PLING.WAV"), QStringLiteral("Mirv1.Gif"),
                                    QStringLiteral("annan.wav")})
            writeAll(dir.filePath(file), "x");
        // The names asked for are in lower case while the files are not, and "saknas.wav" matches
        // nothing, which must not stop the rest from being deleted. Only the file that is not in
        // the list remains.
        deleteFilesIgnoringCase(dir.path(),
                                {QStringLiteral("pling.wav"), QStringLiteral("mirv1.gif"),
                                 QStringLiteral("saknas.wav")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("annan.wav")});
    }

    void fileMasks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("masks");
        QTest::addColumn<bool>("matches");
        QTest::addRow("same case") << "djur.MVX"
                                   << "*.MVX" << true;
        QTest::addRow("other case") << "djur.mvx"
                                    << "*.MVX" << true;
        QTest::addRow("swedish name") << "ÖVNING.Mvx"
                                      << "*.mvx" << true;
        // Masks are separated by semicolons and one match is enough: "ko.MID" fails "*.wav" but
        // fits "*.mid".
        QTest::addRow("second of several") << "ko.MID"
                                           << "*.wav;*.mid;*.mp3" << true;
        QTest::addRow("other extension") << "ko.ogg"
                                         << "*.wav;*.mid;*.mp3" << false;
        // The mask covers the whole name: ".mvx" in the middle of "djur.mvx.bak" does not count.
        QTest::addRow("extension must end the name") << "djur.mvx.bak"
                                                     << "*.mvx" << false;
    }

    void fileMasks()
    {
        QFETCH(QString, name);
        QFETCH(QString, masks);
        QFETCH(bool, matches);
        QCOMPARE(matchesFileMask(name, masks), matches);

        // The dialog filters match the same names as Qt's folder listing sees them.
        QTemporaryDir dir;
        writeAll(dir.filePath(name), "x");
        // The folder holds just this one file, so the listing either contains it or is empty. Both
        // helpers read the same masks and have to agree on every row.
        const QStringList listed =
            QDir(dir.path()).entryList(caseInsensitiveNameFilters(masks), QDir::Files);
        QCOMPARE(listed.contains(name), matches);
    }

    // The Swedish sentence comes first and the system's own words follow in parentheses, so that
    // no detail is lost. A cause that is not recognised gets a general sentence in front of the
    // same parentheses.
    void fileErrorsInSwedish_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("shown");
        QTest::addRow("full disk") << "No space left on device"
                                   << "Disken är full (No space left on device)";
        QTest::addRow("no permission") << "Permission denied"
                                       << "Du har inte behörighet till filen eller mappen "
                                          "(Permission denied)";
        // The path stands in the middle of this text and differs from file to file, so it cannot
        // be recognised by comparing the whole string.
        QTest::addRow("file of another user")
            << "Existing file /delad/Y.mvx is not writable"
            << "Du har inte behörighet att skriva över filen (Existing file /delad/Y.mvx is not "
               "writable)";
        QTest::addRow("read-only disk") << "Read-only file system"
                                        << "Disken är skrivskyddad (Read-only file system)";
        QTest::addRow("missing file")
            << "No such file or directory"
            << "Filen eller mappen finns inte (No such file or directory)";
        QTest::addRow("other cause keeps the system's words")
            << "Stale file handle"
            << "Filen kunde inte läsas eller skrivas (Stale file handle)";
        // With no system text there is nothing to put in parentheses, and an empty pair must not
        // be shown.
        QTest::addRow("no text at all") << ""
                                        << "Okänt fel";
    }

    void fileErrorsInSwedish()
    {
        QFETCH(QString, system);
        QFETCH(QString, shown);
        QCOMPARE(plainFileError(system), shown);
    }

    // The texts as Qt really words them, from the failures themselves.
    void fileErrorsFromQt()
    {
        QFile missing(QStringLiteral("/finns/inte/djur.mvx"));
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        QVERIFY(plainFileError(missing.errorString()).startsWith(u"Filen eller mappen finns inte"));

        FullDisk disk(64 * 1024);
        // The check of the missing file above has already run, so that part counts even where the
        // disk cannot be mounted.
        if (!disk.mounted())
            QSKIP("mounting a tmpfs needs root");
        QVERIFY(disk.fillLeaving(0));
        QString why;
        QTemporaryDir elsewhere;
        // The source must lie on another disk, since the full one has no room left for it. Reading
        // it then works, and the only thing that can fail is writing the copy.
        writeAll(elsewhere.filePath(QStringLiteral("ko.wav")), QByteArray(64 * 1024, 'k'));
        QVERIFY(!copyFile(elsewhere.filePath(QStringLiteral("ko.wav")),
                          disk.path() + QStringLiteral("ko.wav"), &why));
        QVERIFY2(why.contains(u"Disken är full (No space left on device)"), qPrintable(why));
    }

    void secondCopyIsKeptOut()
    {
        QTemporaryDir dir;
        const QString workDir = dir.path() + u'/';
        {
            // The inner block decides how long the locks live: first must still be held while
            // second is tried, and both must be gone before the last check after the block.
            const InstanceLock first(workDir, Program::Player);
            QCOMPARE(first.state(), InstanceLock::State::Acquired);
            const InstanceLock second(workDir, Program::Player);
            QCOMPARE(second.state(), InstanceLock::State::HeldByOther);
            // Shared by both calls below: the copy that is admitted shows nothing, so the single
            // text in the list comes from the one that is refused.
            ScriptedPrompts prompts;
            QVERIFY(admitThisCopy(first, Program::Player, prompts));
            QVERIFY(!admitThisCopy(second, Program::Player, prompts));
            QCOMPARE(prompts.shown,
                     QStringList{"inform: " + alreadyRunningMessage(Program::Player)});
            // The editor has working files of its own and may run beside the player.
            QCOMPARE(InstanceLock(workDir, Program::Editor).state(), InstanceLock::State::Acquired);
        }
        // The same folder and program as first had: the lock is free again once its holder is
        // destroyed.
        QCOMPARE(InstanceLock(workDir, Program::Player).state(), InstanceLock::State::Acquired);
    }

    void lockOfACrashedCopyIsTakenOver()
    {
        QTemporaryDir dir;
        // A process that is started and awaited yields a pid that was real but no longer belongs
        // to anything running, like that of a crashed copy.
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted());
        // Read before waiting for the end, as QProcess reports 0 once the process has finished.
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished());
        // One line each for the pid, the program name and the host name. The host has to be this
        // machine, because a pid says nothing about processes on another one.
        writeAll(dir.filePath(QStringLiteral("mirv.lock")),
                 QByteArray::number(deadPid) + "\nmirv\n" + QSysInfo::machineHostName().toUtf8()
                     + "\n");
        QCOMPARE(InstanceLock(dir.path() + u'/', Program::Player).state(),
                 InstanceLock::State::Acquired);
    }

    // Unavailable is kept apart from HeldByOther: no other copy has been found, the lock simply
    // could not be made.
    void lockInAMissingFolderIsUnavailable()
    {
        QCOMPARE(InstanceLock(QStringLiteral("/finns/inte/"), Program::Editor).state(),
                 InstanceLock::State::Unavailable);
    }

    // A lock that cannot be taken cannot tell a second copy from the first: no copy may run on
    // the working files then, and the user is told what stands in the way.
    void lockThatCannotBeTakenAdmitsNoCopy_data()
    {
        QTest::addColumn<QString>("folder");
        // Part of the Swedish warning, enough to tell the three causes apart without fixing the
        // whole text.
        QTest::addColumn<QString>("reason");
        QTest::addRow("full working folder") << "full"
                                             << "är full.";
        QTest::addRow("read-only working folder") << "read-only"
                                                  << "är skrivskyddad";
        QTest::addRow("missing working folder") << "missing"
                                                << "finns inte";
    }

    void lockThatCannotBeTakenAdmitsNoCopy()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        // Mounted for every row, also the one that only needs a missing folder, so without root
        // the whole test is skipped.
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a tmpfs needs root");
        QString workDir = disk.path();
        if (folder == u"full") {
            QVERIFY(disk.fillLeaving(0));
        } else if (folder == u"read-only") {
            // Done after mounting, since the disk must be writable while it is set up. Any result
            // but 0 skips the row, including the negative ones that QProcess::execute gives when
            // the command cannot be started.
            if (QProcess::execute(QStringLiteral("mount"),
                                  {QStringLiteral("-o"), QStringLiteral("remount,ro"), workDir})
                != 0)
                QSKIP("remounting read-only is not allowed here");
        } else {
            // A folder inside the disk that is never made. disk.path() already ends in a
            // separator, so the name can be added directly.
            workDir += QStringLiteral("borta/");
        }
        for (Program program : {Program::Editor, Program::Player}) {
            const InstanceLock first(workDir, program);
            // Made while first still exists, as when two copies run side by side. Neither holds
            // the lock, so both must be turned away; letting the first one in would let the second
            // in too.
            const InstanceLock second(workDir, program);
            for (const InstanceLock *lock : {&first, &second}) {
                // New for each lock, so the count of 1 below belongs to this copy alone. The text
                // must be a warning with the cause, not the "inform: " text about a program that
                // already runs.
                ScriptedPrompts prompts;
                QVERIFY(!admitThisCopy(*lock, program, prompts));
                QCOMPARE(prompts.shown.size(), 1);
                QVERIFY2(prompts.shown.first().startsWith(u"warn: ")
                             && prompts.shown.first().contains(reason),
                         qPrintable(prompts.shown.first()));
            }
        }
        QVERIFY(disk.files().isEmpty()); // no lock file left half written
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
