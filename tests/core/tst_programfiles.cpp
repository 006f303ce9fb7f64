// Each program's settings file and working files at start-up and close.
#include "programfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs the start-up and close-down functions of programfiles.h against real files and compares
// what they return, write and delete. Each test gets its own temporary tree from foldersIn(),
// usually seeds a file in the working folder, calls the function and then checks exact bytes or
// the folder's listing. A slot ending in _data supplies rows to the slot of the same name, and the
// two metatype declarations let PlayerOptions and Program travel in those rows. A failing write
// test is brought about by a directory that takes the name of the test's file.
Q_DECLARE_METATYPE(PlayerOptions)
Q_DECLARE_METATYPE(Program)

namespace {

// Each path ends in a slash because the tests append file names straight to it. The archive folder
// is only named, not made. The QTemporaryDir must outlive the result, since its destructor removes
// the whole tree.
ProgramFolders foldersIn(const QTemporaryDir &dir)
{
    ProgramFolders programFolders;
    programFolders.dataDir = dir.path() + QStringLiteral("/prog/");
    programFolders.workDir = dir.path() + QStringLiteral("/arbete/");
    programFolders.archiveDir = dir.path() + QStringLiteral("/Mirvalden filer/");
    QDir().mkpath(programFolders.dataDir);
    QDir().mkpath(programFolders.workDir);
    return programFolders;
}

} // namespace


// The options with these two switches and every other option at its default.
PlayerOptions withSwitches(bool sound, bool animate)
{
    PlayerOptions options;
    options.sound = sound;
    options.animate = animate;
    return options;
}

// Sound and animate stay at their defaults, which the row using this needs: its settings text
// mentions neither.
PlayerOptions dueWordsFirstFor(const QString &learnerName)
{
    PlayerOptions options;
    options.dueWordsFirst = true;
    options.learnerName = learnerName;
    return options;
}

class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void editorDefaultsWithoutSettingsFile()
    {
        QTemporaryDir dir;
        ProgramFolders programFolders = foldersIn(dir);
        readEditorSettings(programFolders);
        // The editor's default lies under the archive folder, whereas playerSettings() expects the
        // player's under the program folder.
        QCOMPARE(programFolders.openDir, programFolders.archiveDir + QStringLiteral("Övningar"));
        QCOMPARE(programFolders.saveDir, programFolders.archiveDir + QStringLiteral("Övningar"));
    }

    void playerSettings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<PlayerOptions>("options");
        QTest::addColumn<QString>("openDir"); // "" for the default
        // An empty array makes the test write no file, so this row covers a missing file and not
        // an empty one.
        QTest::addRow("no file") << QByteArray() << withSwitches(true, true) << "";
        QTest::addRow("sound off")
            << QByteArray("[Alternative]\r\nSound=0\r\n") << withSwitches(false, true) << "";
        // Neither a word nor an empty value may count as 0: both switches stay on, just as without
        // a file.
        QTest::addRow("malformed values keep their defaults")
            << QByteArray("[Alternative]\r\nSound=nej\r\nAnimate=\r\n") << withSwitches(true, true)
            << "";
        QTest::addRow("open folder read") << QByteArray(
            "[Settings]\r\nOpendirectory=/hem/Övningar\r\n[Alternative]\r\nAnimate=0\r\n")
                                          << withSwitches(true, false) << "/hem/Övningar";
        // Reading tidies the name too: the blanks around it go, and the space, tab and space
        // inside it become one space.
        QTest::addRow("due words first and who practises")
            << QByteArray("[Alternative]\r\nRepeteraOrd=1\r\n[Inställningar]\r\n"
                          "Elev=  Åsa \t Öberg \r\n")
            << dueWordsFirstFor(QStringLiteral("Åsa Öberg")) << "";
    }

    void learnerNameTidied_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addRow("as typed") << QStringLiteral("Åsa") << QStringLiteral("Åsa");
        QTest::addRow("a pasted line break cannot start a line of the settings file")
            << QStringLiteral("Åsa\r\n[Alternative]") << QStringLiteral("Åsa [Alternative]");
        QTest::addRow("spaces and tabs") << QStringLiteral(" \tLi  Ek ") << QStringLiteral("Li Ek");
        QTest::addRow("only spaces") << QStringLiteral("  ") << QString();
        // Cut at learnerNameLimit characters, the text would be the a's and the space after them.
        // That space has to go as well, so the result is one character shorter than the limit.
        QTest::addRow("too long, no space left at the end")
            << QString(learnerNameLimit - 1, u'a') + QStringLiteral(" bbb")
            << QString(learnerNameLimit - 1, u'a');
    }

    void learnerNameTidied()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(tidyLearnerName(typed), kept);
        QTemporaryDir dir;
        ProgramFolders programFolders = foldersIn(dir);
        // Sound is on by default, so the switch reads as off at the end only if this line survived
        // the writing of the name.
        writeAll(programFolders.workDir + playerSettingsFileName,
                 "[Alternative]\r\nSound=0\r\n");
        // The name goes in as typed, not tidied beforehand. Written raw, the pasted line break
        // would end the entry after "Åsa" and the next comparison would fail.
        QVERIFY(writeLearnerName(programFolders, typed));
        const PlayerOptions read = readPlayerSettings(programFolders);
        QCOMPARE(read.learnerName, kept);
        QVERIFY(!read.sound); // the rest of the file is kept
    }

    void playerSettings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(PlayerOptions, options);
        QFETCH(QString, openDir);
        QTemporaryDir dir;
        ProgramFolders programFolders = foldersIn(dir);
        if (!ini.isEmpty())
            writeAll(programFolders.workDir + playerSettingsFileName, ini);
        // One call gives two results: the options are returned and the open folder is set in
        // programFolders. It therefore has to come before the folder is compared.
        QCOMPARE(readPlayerSettings(programFolders), options);
        QCOMPARE(programFolders.openDir,
                 openDir.isEmpty() ? programFolders.dataDir + QStringLiteral("Övningar") : openDir);
    }

    void editorCloseDownWritesInOrderAndDeletesTheStore()
    {
        QTemporaryDir dir;
        ProgramFolders programFolders = foldersIn(dir);
        programFolders.openDir = QStringLiteral("/hem/åsa/Övningar");
        programFolders.saveDir = QStringLiteral("/hem/åsa/Sparat");
        programFolders.basefont = QStringLiteral("Mirv");
        // The store is put there first so that the listing further down can show it was deleted.
        writeAll(programFolders.workDir + editorStoreFileName, "ord|||||\r\n");

        QVERIFY(closeDownEditorFiles(programFolders));
        // The whole file is compared, which fixes the order of sections and keys, the CRLF line
        // ends and UTF-8 for the Swedish letters.
        QCOMPARE(readAll(programFolders.workDir + editorSettingsFileName),
                 QStringLiteral("[Directories]\r\nOpenDirectory=/hem/åsa/Övningar\r\n"
                                "SaveDirectory=/hem/åsa/Sparat\r\n[Settings]\r\nFont=Mirv\r\n")
                     .toUtf8());
        // Apart from the store, this also catches a write-test file left behind.
        QCOMPARE(QDir(programFolders.workDir).entryList(QDir::Files), QStringList{editorSettingsFileName});

        // A fresh folder set on the same tree has none of the values assigned above, so what it
        // holds after reading came from the file.
        ProgramFolders again = foldersIn(dir);
        readEditorSettings(again);
        QCOMPARE(again.openDir, programFolders.openDir);
        QCOMPARE(again.saveDir, programFolders.saveDir);
    }

    // The recorder writes its microphone at once, between the editor's start and close; the
    // close-down that follows keeps it, and a file without it reads as no choice.
    void recordingDeviceSurvivesCloseDown()
    {
        QTemporaryDir dir;
        ProgramFolders programFolders = foldersIn(dir);
        QCOMPARE(readRecordingDevice(programFolders), QString());
        writeAll(programFolders.workDir + editorSettingsFileName,
                 "[Directories]\r\nOpenDirectory=/hem/Övningar\r\n");
        // The device is added to a file that already has a section. Close-down then writes its own
        // entries into the same file and must leave this one alone.
        QVERIFY(writeRecordingDevice(programFolders, QStringLiteral("alsa_input.usb-Mikrofon_åäö")));
        programFolders.openDir = QStringLiteral("/hem/Övningar");
        programFolders.saveDir = QStringLiteral("/hem/Sparat");
        QVERIFY(closeDownEditorFiles(programFolders));
        QCOMPARE(readRecordingDevice(programFolders), QStringLiteral("alsa_input.usb-Mikrofon_åäö"));
        QVERIFY(readAll(programFolders.workDir + editorSettingsFileName)
                    .contains(
                        QStringLiteral("[Ljud]\r\nInspelningsenhet=alsa_input.usb-Mikrofon_åäö\r\n")
                            .toUtf8()));
    }

    // The start-up box's own checkbox switches the box off and on again; the key goes into
    // the program's own file without disturbing its other lines.
    void startUpBoxChoiceWrittenIntoTheSettingsFile_data()
    {
        QTest::addColumn<Program>("program");
        QTest::addColumn<QString>("fileName");
        QTest::addRow("editor") << Program::Editor << editorSettingsFileName;
        QTest::addRow("player") << Program::Player << playerSettingsFileName;
    }

    void startUpBoxChoiceWrittenIntoTheSettingsFile()
    {
        QFETCH(Program, program);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const ProgramFolders programFolders = foldersIn(dir);
        // The blank line between the sections is deliberate test content: the comparisons below
        // require it to survive both writes.
        const QByteArray before = "[Settings]\r\nFont=Mirv\r\n\r\n[Alternative]\r\nSound=0\r\n";
        writeAll(programFolders.workDir + fileName, before);
        // With no Startruta key in the file, the box counts as wanted.
        QVERIFY(startUpBoxWanted(programFolders, program));

        QVERIFY(writeStartUpBoxWanted(programFolders, program, false));
        QVERIFY(!startUpBoxWanted(programFolders, program));
        // The section does not exist yet, so the first write adds it after all the earlier text.
        QCOMPARE(readAll(programFolders.workDir + fileName),
                 before + QStringLiteral("[Inställningar]\r\nStartruta=NEJ\r\n").toUtf8());

        // The second write finds the key there and must change NEJ to JA in place; a second
        // Startruta line would break the comparison.
        QVERIFY(writeStartUpBoxWanted(programFolders, program, true));
        QVERIFY(startUpBoxWanted(programFolders, program));
        QCOMPARE(readAll(programFolders.workDir + fileName),
                 before + QStringLiteral("[Inställningar]\r\nStartruta=JA\r\n").toUtf8());
    }

    void startUpBoxChoiceNotWrittenWhereTheWriteTestFails_data()
    {
        QTest::addColumn<Program>("program");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("writeTestName");
        // The two programs use different names for the write test's file, so each row carries the
        // name that has to be blocked.
        QTest::addRow("editor") << Program::Editor << editorSettingsFileName
                                << QStringLiteral("WRTEST.TMP");
        QTest::addRow("player") << Program::Player << playerSettingsFileName
                                << QStringLiteral("$WRTEST.$");
    }

    void startUpBoxChoiceNotWrittenWhereTheWriteTestFails()
    {
        QFETCH(Program, program);
        QFETCH(QString, fileName);
        QFETCH(QString, writeTestName);
        QTemporaryDir dir;
        const ProgramFolders programFolders = foldersIn(dir);
        const QByteArray before = "[Inställningar]\r\nStartruta=NEJ\r\n";
        writeAll(programFolders.workDir + fileName, before);
        QVERIFY(QDir().mkdir(programFolders.workDir + writeTestName));
        // The file says NEJ and the call asks for the opposite, so a write that went through would
        // show both in the bytes and in the value read.
        QVERIFY(!writeStartUpBoxWanted(programFolders, program, true));
        QCOMPARE(readAll(programFolders.workDir + fileName), before);
        QVERIFY(!startUpBoxWanted(programFolders, program));
    }

    void playerCloseDownWritesInOrderAndKeepsOtherContent()
    {
        QTemporaryDir dir;
        const ProgramFolders programFolders = foldersIn(dir);
        writeAll(programFolders.workDir + playerSettingsFileName,
                 "[Settings]\r\nOpendirectory=/egen\r\nFont=Gammal\r\n");
        QVERIFY(closeDownPlayerFiles(programFolders, withSwitches(true, false)));
        // Font changes from Gammal to Mirv on its own line, though the test sets no basefont,
        // while Opendirectory keeps its place and value. The missing section follows at the end,
        // with RepeteraOrd=0 coming from the default options.
        QCOMPARE(readAll(programFolders.workDir + playerSettingsFileName),
                 QByteArray("[Settings]\r\nOpendirectory=/egen\r\nFont=Mirv\r\n"
                            "[Alternative]\r\nSound=1\r\nAnimate=0\r\nRepeteraOrd=0\r\n"));
    }

    void playerCloseDownDeletesWorkingFiles_data()
    {
        QTest::addColumn<bool>("workDirIsDataDir");
        QTest::addColumn<QStringList>("left");
        // MIRV.INI is not among the files the test makes; close-down itself writes it. The other
        // two are made by the test and stay in both rows, mirv7.gif even where MIRV1.GIF is
        // deleted.
        const QStringList kept = {QStringLiteral("MIRV.INI"), QStringLiteral("egen.wav"),
                                  QStringLiteral("mirv7.gif")};
        QTest::addRow("separate working folder") << false << kept;
        // When both folders are the same, the sounds and the picture are the program's own files
        // and not working copies, so deleting them would damage the program. RESULTAT.TMP goes in
        // either case.
        QTest::addRow("working folder is the program folder") << true
                                                              << kept
                + QStringList{QStringLiteral("Clap.wav"), QStringLiteral("MIRV1.GIF"),
                              QStringLiteral("PLING.WAV"), QStringLiteral("Yahoo.Wav")};
    }

    void playerCloseDownDeletesWorkingFiles()
    {
        QFETCH(bool, workDirIsDataDir);
        QFETCH(QStringList, left);
        QTemporaryDir dir;
        ProgramFolders programFolders = foldersIn(dir);
        if (workDirIsDataDir)
            programFolders.dataDir = programFolders.workDir;
        for (const QString &name :
             {QStringLiteral("PLING.WAV"), QStringLiteral("Yahoo.Wav"), QStringLiteral("Clap.wav"),
              QStringLiteral("MIRV1.GIF"), QStringLiteral("mirv7.gif"), QStringLiteral("egen.wav"),
              QStringLiteral("RESULTAT.TMP")})
            writeAll(programFolders.workDir + name, "x");
        closeDownPlayerFiles(programFolders, PlayerOptions());
        QStringList files = QDir(programFolders.workDir).entryList(QDir::Files);
        // The expected names are listed in another order than the folder gives them, so both lists
        // are sorted by the same rule before comparing.
        files.sort(Qt::CaseInsensitive);
        left.sort(Qt::CaseInsensitive);
        QCOMPARE(files, left);
    }

    void failedWriteTestWritesNothingButStillCleansUp()
    {
        QTemporaryDir dir;
        ProgramFolders programFolders = foldersIn(dir);
        writeAll(programFolders.workDir + editorStoreFileName, "x");
        // A directory where the write test wants its file makes the test fail.
        QVERIFY(QDir().mkdir(programFolders.workDir + QStringLiteral("WRTEST.TMP")));
        // Two things are required of the failed close-down: it reports false and leaves no
        // settings file, yet it still deletes the store.
        QVERIFY(!closeDownEditorFiles(programFolders));
        QVERIFY(!QFile::exists(programFolders.workDir + editorSettingsFileName));
        QVERIFY(!QFile::exists(programFolders.workDir + editorStoreFileName));

        // The player's write test uses another file name, so it needs a blocking directory of its
        // own.
        QVERIFY(QDir().mkdir(programFolders.workDir + QStringLiteral("$WRTEST.$")));
        writeAll(programFolders.workDir + resultsLogFileName, "x");
        QVERIFY(!closeDownPlayerFiles(programFolders, PlayerOptions()));
        QVERIFY(!QFile::exists(programFolders.workDir + playerSettingsFileName));
        QVERIFY(!QFile::exists(programFolders.workDir + resultsLogFileName));
    }
};

// No window or font is needed here, so the tests run on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
