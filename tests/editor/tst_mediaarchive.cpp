// What "Ok" in the sound and picture choosers does with the chosen file, and the rule of the
// "last folder of my own" button.
#include "fulldisk.h"
#include "mediaarchive.h"
#include "scriptededitorprompts.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Runs placeInArchive and ownFolderAfterVisit against real folders in a temporary home and checks
// both what they return and what is left on disk. init rebuilds the folders before each test
// function and each data row, so rows may reuse file names such as katt.wav without seeing one
// another's files. The teacher's answers are scripted in advance and every message is recorded in
// order with its kind as prefix, so one comparison covers wording, number and order. The folder
// rule shows no prompts and is checked by its result alone.
class MediaArchiveTest : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // Ends in a slash, which the tests rely on when they append "Ljud", "Bilder" or "LJUD"
    // directly. elsewhere has none, so file names there are joined with one.
    QString archiveDir; // "Mirvalden filer/", with "Ljud" and "Bilder"
    QString elsewhere; // a folder of the teacher's own

    QString archived(MediaKind kind, const QString &name) const
    {
        return archiveFolderFor(archiveDir, kind) + u'/' + name;
    }

private slots:
    void init()
    {
        QDir root(home.path());
        // Takes away the temporary home itself along with its contents; mkpath below creates it
        // again with the folders. The QTemporaryDir object lives as long as the test object, so
        // without this step files from earlier rows would remain.
        root.removeRecursively();
        archiveDir = home.filePath(QStringLiteral("Mirvalden filer/"));
        elsewhere = home.filePath(QStringLiteral("Mina ljud och bilder å ä ö"));
        for (const QString &folder : {archiveDir + "Ljud", archiveDir + "Bilder", elsewhere})
            QVERIFY(QDir().mkpath(folder));
    }

    void placesTheChosenFile_data()
    {
        QTest::addColumn<MediaKind>("kind");
        QTest::addColumn<QString>("chosenName"); // in elsewhere, or "archive:" for the archive
        QTest::addColumn<bool>("archiveHasName");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<bool>("wordGetsArchiveCopy");
        // Compared only for files chosen outside the archive. For the "archive:" rows source and
        // target are the same file, so there is nothing to tell apart.
        QTest::addColumn<bool>("archiveHoldsChosenBytes");

        const QStringList none;
        QTest::addRow("new sound: copied and told")
            << MediaKind::Sound << "älg.wav" << false << QList<bool>{}
            << QStringList{"inform: Filen kopierad till ljudarkivet!"} << true << true;
        QTest::addRow("new picture: copied and told")
            << MediaKind::Picture << "älg.jpg" << false << QList<bool>{}
            << QStringList{"inform: Filen kopierad till bildarkivet!"} << true << true;
        QTest::addRow("sound already in the archive: nothing asked or copied")
            << MediaKind::Sound << "archive:katt.wav" << true << QList<bool>{} << none << true
            << true;
        // The chosen path goes out of "Bilder" and back in, so comparing path strings would take
        // it for a file from outside and ask about overwriting. An empty list of messages shows
        // that the folder is recognised.
        QTest::addRow("picture already in the archive, path spelled another way")
            << MediaKind::Picture << "archive:../Bilder/./katt.jpg" << true << QList<bool>{}
            << none << true << true;
        // Here the two last columns part: the archive gets the new bytes, yet the word's path
        // stays the teacher's own file, not the copy.
        QTest::addRow("name taken in the sound archive, Ja: overwritten, word keeps the source")
            << MediaKind::Sound << "katt.wav" << true << QList<bool>{true}
            << QStringList{"warning: Filen katt.wav Finns redan i ljudarkivet!\r"
                           "Vill du skriva över ljudet?"}
            << false << true;
        QTest::addRow("name taken in the picture archive, Nej: nothing copied")
            << MediaKind::Picture << "katt.jpg" << true << QList<bool>{false}
            << QStringList{"warning: Filen katt.jpg Finns redan i bildarkivet!\r"
                           "Vill du skriva över bilden?"}
            << false << false;
    }

    void placesTheChosenFile()
    {
        QFETCH(MediaKind, kind);
        QFETCH(QString, chosenName);
        QFETCH(bool, archiveHasName);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, expectedShown);
        QFETCH(bool, wordGetsArchiveCopy);
        QFETCH(bool, archiveHoldsChosenBytes);

        const QString archiveFolder = archiveFolderFor(archiveDir, kind);
        const bool inArchive = chosenName.startsWith(QStringLiteral("archive:"));
        // The prefix "archive:" is 8 characters, so "archive:katt.wav" becomes katt.wav inside the
        // archive folder. Other names lie in the teacher's folder.
        const QString chosen = inArchive
            ? archiveFolder + u'/' + chosenName.mid(8)
            : elsewhere + u'/' + chosenName;
        // Only the last part of the path names the copy: "../Bilder/./katt.jpg" gives katt.jpg
        // directly in the archive folder.
        const QString target = archiveFolder + u'/' + QFileInfo(chosen).fileName();
        if (archiveHasName)
            writeAll(target, "the archive's own");
        // Skipped for a file in the archive, where chosen and target are one file and this would
        // replace the content just written.
        if (!inArchive)
            writeAll(chosen, "the teacher's new file");

        ScriptedEditorPrompts prompts;
        prompts.yesNo = answers;
        const ArchivePlacement placement = placeInArchive(chosen, archiveFolder, kind, prompts);

        // Holds for the Nej row too: declining to overwrite still closes the chooser with the
        // teacher's file chosen.
        QVERIFY(placement.accepted);
        QCOMPARE(prompts.shown, expectedShown);
        // Canonical paths remove "." and "..", so a differently spelled path to the same file
        // counts as equal.
        QCOMPARE(QFileInfo(placement.chosen).canonicalFilePath(),
                 QFileInfo(wordGetsArchiveCopy ? target : chosen).canonicalFilePath());
        if (!inArchive) {
            QCOMPARE(readAll(target) == "the teacher's new file", archiveHoldsChosenBytes);
            QCOMPARE(readAll(chosen), QByteArray("the teacher's new file")); // a copy, not a move
        }
        // Each row ends with one file, whether copied, overwritten or left alone. Hidden files are
        // counted too, so a leftover temporary file would make it two.
        QCOMPARE(QDir(archiveFolder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void nothingUsableKeepsTheChooserOpen_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addRow("nothing marked") << QString();
        QTest::addRow("a file that is gone") << QStringLiteral("borta.wav");
        QTest::addRow("a folder") << QStringLiteral(".");
    }

    void nothingUsableKeepsTheChooserOpen()
    {
        QFETCH(QString, chosen);
        // An empty choice must stay empty. Joined with the folder it would become a path to
        // elsewhere itself and test the same case as the "a folder" row.
        const QString path = chosen.isEmpty() ? chosen : elsewhere + u'/' + chosen;
        ScriptedEditorPrompts prompts;
        const ArchivePlacement placement =
            placeInArchive(path, archiveFolderFor(archiveDir, MediaKind::Sound), MediaKind::Sound,
                           prompts);
        QVERIFY(!placement.accepted);
        QVERIFY(prompts.shown.isEmpty());
    }

    // A copy that cannot be made is told in Swedish, never as copied, and leaves no part of the
    // file in the archive; the word keeps the file where it lies.
    void aFailedCopyIsToldAndLeavesNothing()
    {
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("Mounting a small tmpfs needs root; CI runs as root");
        const QString archiveFolder = disk.path() + QStringLiteral("Ljud");
        QVERIFY(QDir().mkpath(archiveFolder));
        // The archive folder is made before the disk is filled, so that the copy is the step that
        // fails. The 200 KiB source lies in the temporary home and would not fit even on the empty
        // 64 KiB disk.
        QVERIFY(disk.fillLeaving(2048));
        const QString chosen = elsewhere + QStringLiteral("/lång inspelning.wav");
        writeAll(chosen, QByteArray(200 * 1024, 'w'));

        ScriptedEditorPrompts prompts;
        const ArchivePlacement placement =
            placeInArchive(chosen, archiveFolder, MediaKind::Sound, prompts);

        QVERIFY(placement.accepted);
        QCOMPARE(placement.chosen, chosen);
        // A single message means that the error is not followed by a notice that the file was
        // copied.
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY2(prompts.shown.first().startsWith(
                     "error: Filen lång inspelning.wav kunde inte kopieras till ljudarkivet."),
                 qPrintable(prompts.shown.first()));
        QVERIFY(QDir(archiveFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void aMissingArchiveFolderIsTold()
    {
        QVERIFY(QDir(archiveDir + "Bilder").removeRecursively());
        const QString chosen = elsewhere + QStringLiteral("/sol.png");
        writeAll(chosen, "png");
        ScriptedEditorPrompts prompts;
        const ArchivePlacement placement = placeInArchive(
            chosen, archiveFolderFor(archiveDir, MediaKind::Picture), MediaKind::Picture, prompts);
        QCOMPARE(placement.chosen, chosen);
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(prompts.shown.first().startsWith("error: Filen sol.png kunde inte kopieras"));
        // The missing folder is reported, not created on the teacher's behalf.
        QVERIFY(!QFileInfo::exists(archiveDir + "Bilder"));
    }

    void ownFolderRule_data()
    {
        QTest::addColumn<QString>("visited"); // relative to home
        QTest::addColumn<QString>("expected"); // "last" for the folder remembered before
        QTest::addRow("a folder of one's own") << "Mina ljud och bilder å ä ö"
                                               << "Mina ljud och bilder å ä ö";
        QTest::addRow("the archive") << "Mirvalden filer/Ljud"
                                     << "last";
        QTest::addRow("the archive spelled with a final separator")
            << "Mirvalden filer/Ljud/"
            << "last";
        QTest::addRow("the archive through another path") << "Mirvalden filer/Bilder/../Ljud"
                                                           << "last";
        QTest::addRow("the music folder") << "Musik"
                                          << "last";
        // Case counts: LJUD is a separate folder beside Ljud, so this row needs a file system that
        // tells them apart.
        QTest::addRow("a folder whose name differs from the archive's only in case")
            << "Mirvalden filer/LJUD"
            << "Mirvalden filer/LJUD";
    }

    void ownFolderRule()
    {
        QFETCH(QString, visited);
        QFETCH(QString, expected);
        QVERIFY(QDir().mkpath(home.filePath("Musik")));
        QVERIFY(QDir().mkpath(archiveDir + "LJUD"));
        const QString last = QStringLiteral("/somewhere/remembered");
        const QString folder = home.filePath(visited);
        const QString result = ownFolderAfterVisit(
            folder, last, {archiveDir + QStringLiteral("Ljud"), home.filePath("Musik")});
        // Any expected value other than "last" means the visited folder exactly as it was passed
        // in; the column's text is not compared itself. For "Musik" the result must be the
        // remembered path, which need not exist.
        QCOMPARE(result, expected == "last" ? last : folder);
    }
};

QTEST_GUILESS_MAIN(MediaArchiveTest)
#include "tst_mediaarchive.moc"
