// Each program's settings file and working files at start-up and close.
#include "programfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PlayerOptions)
Q_DECLARE_METATYPE(Program)

namespace {

Globvar foldersIn(const QTemporaryDir &dir)
{
    Globvar globvar;
    globvar.progdir = dir.path() + QStringLiteral("/prog/");
    globvar.workdir = dir.path() + QStringLiteral("/arbete/");
    globvar.arkivdir = dir.path() + QStringLiteral("/Mirvalden filer/");
    QDir().mkpath(globvar.progdir);
    QDir().mkpath(globvar.workdir);
    return globvar;
}

} // namespace

class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void editorDefaultsWithoutSettingsFile()
    {
        QTemporaryDir dir;
        Globvar globvar = foldersIn(dir);
        readEditorSettings(globvar);
        QCOMPARE(globvar.opendir, globvar.arkivdir + QStringLiteral("Övningar"));
        QCOMPARE(globvar.savedir, globvar.arkivdir + QStringLiteral("Övningar"));
    }

    void playerSettings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<PlayerOptions>("options");
        QTest::addColumn<QString>("opendir"); // "" for the default
        QTest::addRow("no file") << QByteArray() << PlayerOptions{true, true} << "";
        QTest::addRow("sound off")
            << QByteArray("[Alternative]\r\nSound=0\r\n") << PlayerOptions{false, true} << "";
        QTest::addRow("malformed values keep their defaults")
            << QByteArray("[Alternative]\r\nSound=nej\r\nAnimate=\r\n") << PlayerOptions{true, true}
            << "";
        QTest::addRow("open folder read") << QByteArray(
            "[Settings]\r\nOpendirectory=/hem/Övningar\r\n[Alternative]\r\nAnimate=0\r\n")
                                          << PlayerOptions{true, false} << "/hem/Övningar";
    }

    void playerSettings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(PlayerOptions, options);
        QFETCH(QString, opendir);
        QTemporaryDir dir;
        Globvar globvar = foldersIn(dir);
        if (!ini.isEmpty())
            writeAll(globvar.workdir + playerSettingsFileName, ini);
        QCOMPARE(readPlayerSettings(globvar), options);
        QCOMPARE(globvar.opendir,
                 opendir.isEmpty() ? globvar.progdir + QStringLiteral("Övningar") : opendir);
    }

    void editorCloseDownWritesInOrderAndDeletesTheStore()
    {
        QTemporaryDir dir;
        Globvar globvar = foldersIn(dir);
        globvar.opendir = QStringLiteral("/hem/åsa/Övningar");
        globvar.savedir = QStringLiteral("/hem/åsa/Sparat");
        globvar.basefont = QStringLiteral("Mirv");
        writeAll(globvar.workdir + editorStoreFileName, "ord|||||\r\n");

        QVERIFY(closeDownEditorFiles(globvar));
        QCOMPARE(readAll(globvar.workdir + editorSettingsFileName),
                 QStringLiteral("[Directories]\r\nOpenDirectory=/hem/åsa/Övningar\r\n"
                                "SaveDirectory=/hem/åsa/Sparat\r\n[Settings]\r\nFont=Mirv\r\n")
                     .toUtf8());
        QCOMPARE(QDir(globvar.workdir).entryList(QDir::Files), QStringList{editorSettingsFileName});

        Globvar again = foldersIn(dir);
        readEditorSettings(again);
        QCOMPARE(again.opendir, globvar.opendir);
        QCOMPARE(again.savedir, globvar.savedir);
    }

    // The recorder writes its microphone at once, between the editor's start and close; the
    // close-down that follows keeps it, and a file without it reads as no choice.
    void recordingDeviceSurvivesCloseDown()
    {
        QTemporaryDir dir;
        Globvar globvar = foldersIn(dir);
        QCOMPARE(readRecordingDevice(globvar), QString());
        writeAll(globvar.workdir + editorSettingsFileName,
                 "[Directories]\r\nOpenDirectory=/hem/Övningar\r\n");
        QVERIFY(writeRecordingDevice(globvar, QStringLiteral("alsa_input.usb-Mikrofon_åäö")));
        globvar.opendir = QStringLiteral("/hem/Övningar");
        globvar.savedir = QStringLiteral("/hem/Sparat");
        QVERIFY(closeDownEditorFiles(globvar));
        QCOMPARE(readRecordingDevice(globvar), QStringLiteral("alsa_input.usb-Mikrofon_åäö"));
        QVERIFY(readAll(globvar.workdir + editorSettingsFileName)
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
        const Globvar globvar = foldersIn(dir);
        const QByteArray before = "[Settings]\r\nFont=Mirv\r\n\r\n[Alternative]\r\nSound=0\r\n";
        writeAll(globvar.workdir + fileName, before);
        QVERIFY(startUpBoxWanted(globvar, program));

        QVERIFY(writeStartUpBoxWanted(globvar, program, false));
        QVERIFY(!startUpBoxWanted(globvar, program));
        QCOMPARE(readAll(globvar.workdir + fileName),
                 before + QStringLiteral("[Inställningar]\r\nStartruta=NEJ\r\n").toUtf8());

        QVERIFY(writeStartUpBoxWanted(globvar, program, true));
        QVERIFY(startUpBoxWanted(globvar, program));
        QCOMPARE(readAll(globvar.workdir + fileName),
                 before + QStringLiteral("[Inställningar]\r\nStartruta=JA\r\n").toUtf8());
    }

    void startUpBoxChoiceNotWrittenWhereTheWriteTestFails_data()
    {
        QTest::addColumn<Program>("program");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("writeTestName");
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
        const Globvar globvar = foldersIn(dir);
        const QByteArray before = "[Inställningar]\r\nStartruta=NEJ\r\n";
        writeAll(globvar.workdir + fileName, before);
        QVERIFY(QDir().mkdir(globvar.workdir + writeTestName));
        QVERIFY(!writeStartUpBoxWanted(globvar, program, true));
        QCOMPARE(readAll(globvar.workdir + fileName), before);
        QVERIFY(!startUpBoxWanted(globvar, program));
    }

    void playerCloseDownWritesInOrderAndKeepsOtherContent()
    {
        QTemporaryDir dir;
        const Globvar globvar = foldersIn(dir);
        writeAll(globvar.workdir + playerSettingsFileName,
                 "[Settings]\r\nOpendirectory=/egen\r\nFont=Gammal\r\n");
        QVERIFY(closeDownPlayerFiles(globvar, PlayerOptions{true, false}));
        QCOMPARE(readAll(globvar.workdir + playerSettingsFileName),
                 QByteArray("[Settings]\r\nOpendirectory=/egen\r\nFont=Mirv\r\n"
                            "[Alternative]\r\nSound=1\r\nAnimate=0\r\n"));
    }

    void playerCloseDownDeletesWorkingFiles_data()
    {
        QTest::addColumn<bool>("workdirIsProgdir");
        QTest::addColumn<QStringList>("left");
        const QStringList kept = {QStringLiteral("MIRV.INI"), QStringLiteral("egen.wav"),
                                  QStringLiteral("mirv7.gif")};
        QTest::addRow("separate working folder") << false << kept;
        QTest::addRow("working folder is the program folder") << true
                                                              << kept
                + QStringList{QStringLiteral("Clap.wav"), QStringLiteral("MIRV1.GIF"),
                              QStringLiteral("PLING.WAV"), QStringLiteral("Yahoo.Wav")};
    }

    void playerCloseDownDeletesWorkingFiles()
    {
        QFETCH(bool, workdirIsProgdir);
        QFETCH(QStringList, left);
        QTemporaryDir dir;
        Globvar globvar = foldersIn(dir);
        if (workdirIsProgdir)
            globvar.progdir = globvar.workdir;
        for (const QString &name :
             {QStringLiteral("PLING.WAV"), QStringLiteral("Yahoo.Wav"), QStringLiteral("Clap.wav"),
              QStringLiteral("MIRV1.GIF"), QStringLiteral("mirv7.gif"), QStringLiteral("egen.wav"),
              QStringLiteral("RESULTAT.TMP")})
            writeAll(globvar.workdir + name, "x");
        closeDownPlayerFiles(globvar, PlayerOptions());
        QStringList files = QDir(globvar.workdir).entryList(QDir::Files);
        files.sort(Qt::CaseInsensitive);
        left.sort(Qt::CaseInsensitive);
        QCOMPARE(files, left);
    }

    void failedWriteTestWritesNothingButStillCleansUp()
    {
        QTemporaryDir dir;
        Globvar globvar = foldersIn(dir);
        writeAll(globvar.workdir + editorStoreFileName, "x");
        // A directory where the write test wants its file makes the test fail.
        QVERIFY(QDir().mkdir(globvar.workdir + QStringLiteral("WRTEST.TMP")));
        QVERIFY(!closeDownEditorFiles(globvar));
        QVERIFY(!QFile::exists(globvar.workdir + editorSettingsFileName));
        QVERIFY(!QFile::exists(globvar.workdir + editorStoreFileName));

        QVERIFY(QDir().mkdir(globvar.workdir + QStringLiteral("$WRTEST.$")));
        writeAll(globvar.workdir + resultsLogFileName, "x");
        QVERIFY(!closeDownPlayerFiles(globvar, PlayerOptions()));
        QVERIFY(!QFile::exists(globvar.workdir + playerSettingsFileName));
        QVERIFY(!QFile::exists(globvar.workdir + resultsLogFileName));
    }
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
