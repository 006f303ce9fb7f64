// The sample archive: the shipped exercises read back as the player reads them, and the
// installer that copies them into the user's archive without touching the user's own files.
#include "exercisefile.h"
#include "samplearchive.h"
#include "testfiles.h"
#include "wavfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Files = QMap<QString, QByteArray>; // path in the archive -> contents

// Makes the map storable in a QVariant, which addColumn and QFETCH need. The alias is required
// here, since the comma in the map's template arguments would split the macro's argument in two.
Q_DECLARE_METATYPE(Files)

namespace {

// Ends in a slash because folder and file names are appended to it directly.
const QString samplesDir = QStringLiteral(MIRV_DATA_DIR "/samples/");

// A few samples of every kind, with the Swedish letters that must survive in file names.
const Files fakeSamples = {
    {QStringLiteral("Övningar/Färger.mvx"), "FONTNAMN=Mirv\r\n"},
    {QStringLiteral("Ljud/häst.wav"), "RIFF häst"},
    {QStringLiteral("Ljud/älg.wav"), "RIFF älg"},
    {QStringLiteral("Bilder/äpple.jpg"), "JPEG äpple"},
};

// Marks a file that is a link to nowhere, and a file standing where a folder should be.
const QByteArray danglingLink = "<link>";

// The root must end in a slash, since the keys are joined to it as they are. A null or empty map
// makes nothing, not even the root itself.
void makeFiles(const QString &root, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + it.key();
        // The folder has to exist before a file or link can be made in it. mkpath also succeeds
        // when the folder is already there, so files may share one.
        QDir().mkpath(QFileInfo(path).path());
        if (it.value() == danglingLink)
            QVERIFY(QFile::link(root + QStringLiteral("ingenstans"), path));
        else
            writeAll(path, it.value());
    }
}

} // namespace

class TestSamples : public QObject
{
    Q_OBJECT

private slots:
    void install_data()
    {
        QTest::addColumn<Files>("before"); // in the archive before the copy
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<int>("failures");

        const QStringList all = fakeSamples.keys();
        QTest::addRow("empty archive, folders made") << Files() << all << 0;
        // The archive already equals the samples, so a second copy must report neither copied
        // files nor failures.
        QTest::addRow("copied once already") << fakeSamples << QStringList() << 0;
        // Two of the four names are taken by files with other contents. They count as neither
        // copied nor failed, and only the two free names are filled.
        QTest::addRow("the user's own files are kept")
            << Files{{QStringLiteral("Övningar/Färger.mvx"), "mina egna färger"},
                     {QStringLiteral("Ljud/häst.wav"), "min häst"}}
            << QStringList{QStringLiteral("Bilder/äpple.jpg"), QStringLiteral("Ljud/älg.wav")} << 0;
        QTest::addRow("a link to nowhere is not replaced")
            << Files{{QStringLiteral("Bilder/äpple.jpg"), danglingLink}}
            << QStringList{QStringLiteral("Ljud/häst.wav"), QStringLiteral("Ljud/älg.wav"),
                           QStringLiteral("Övningar/Färger.mvx")}
            << 0;
        // A plain file named Ljud blocks the folder for both sounds, yet one failure is expected
        // rather than two. The samples of the other folders must still be copied.
        QTest::addRow("a folder that cannot be made")
            << Files{{QStringLiteral("Ljud"), "en fil, ingen mapp"}}
            << QStringList{QStringLiteral("Bilder/äpple.jpg"),
                           QStringLiteral("Övningar/Färger.mvx")}
            << 1;
    }

    void install()
    {
        QFETCH(Files, before);
        QFETCH(QStringList, copied);
        QFETCH(int, failures);
        QTemporaryDir dir;
        const QString samples = dir.filePath(QStringLiteral("prog/samples/"));
        const QString archive = dir.filePath(QStringLiteral("Mirvalden filer/"));
        makeFiles(samples, fakeSamples);
        // Made separately because the row with an empty archive gives makeFiles nothing to create
        // the folder for.
        QDir().mkpath(archive);
        makeFiles(archive, before);

        const SampleInstall result = installSamples(samples, archive);

        QStringList copiedNow;
        // The installer reports full paths. Cutting off the archive's prefix leaves names such as
        // Ljud/älg.wav, which compare with the keys of the samples.
        for (const QString &path : result.copied)
            copiedNow << path.mid(archive.size());
        // Both lists are sorted so that the order in which the installer walks the folders does
        // not matter.
        copiedNow.sort();
        copied.sort();
        QCOMPARE(copiedNow, copied);
        QCOMPARE(result.failed.size(), failures);
        for (const QString &path : copied)
            QCOMPARE(readAll(archive + path), fakeSamples.value(path));
        // What stood in the archive before must be unchanged, whether or not a sample has the same
        // name.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // A dangling link has no contents to read, and an existence check would follow it and
            // answer false, so the link itself is looked for.
            if (it.value() == danglingLink)
                QVERIFY(QFileInfo(archive + it.key()).isSymLink());
            else
                QCOMPARE(readAll(archive + it.key()), it.value());
        }
    }

    // The installer finds the archive in the documents folder as the programs do.
    void installerProgram()
    {
        // Home and configuration folder both lie in a temporary folder, and an inherited documents
        // setting is removed below, so the run does not reach the documents of whoever runs the
        // tests.
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral(".config")));
        environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        QProcess installer;
        installer.setProcessEnvironment(environment);
        const QString program = QStringLiteral(MIRV_DATA_DIR "/../../bin/mirvalden-samples");

        installer.start(program, {});
        // Also false when the program cannot be started, so a missing installer fails here and not
        // at the exit code.
        QVERIFY(installer.waitForFinished(60000));
        QCOMPARE(installer.exitCode(), 0);
        QVERIFY(installer.readAllStandardOutput().contains("Mirvalden filer"));
        const QString archive = home.filePath(QStringLiteral("Documents/Mirvalden filer/"));
        QCOMPARE(readAll(archive + QStringLiteral("Ljud/häst.wav")),
                 readAll(samplesDir + QStringLiteral("Ljud/häst.wav")));
        QVERIFY(QFileInfo::exists(archive + QStringLiteral("Övningar/Färger.mvx")));
        QVERIFY(QFileInfo::exists(archive + QStringLiteral("Bilder/äpple.jpg")));

        // A second run finds everything in place and says nothing.
        installer.start(program, {});
        // The same process object keeps its environment, so this run meets the archive the first
        // one filled.
        QVERIFY(installer.waitForFinished(60000));
        QCOMPARE(installer.exitCode(), 0);
        QVERIFY(installer.readAllStandardOutput().isEmpty());
        QVERIFY(installer.readAllStandardError().isEmpty());
    }

    void shippedExercise_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("words");
        QTest::addRow("Djur") << "Djur.mvx" << 15;
        QTest::addRow("Färger") << "Färger.mvx" << 12;
        QTest::addRow("Mat") << "Mat.mvx" << 14;
    }

    // Read as the player reads it, with every sound and picture found in the samples.
    void shippedExercise()
    {
        QFETCH(QString, file);
        QFETCH(int, words);
        const QString path = samplesDir + QStringLiteral("Övningar/") + file;
        const PlayerExercise exercise = readPlayerExerciseFile(path, QStringLiteral("Mirv"));
        QVERIFY(exercise.readOk);
        QCOMPARE(exercise.fileWordCount, words);
        QCOMPARE(exercise.settings.wordsPerExercise, 10);
        QCOMPARE(exercise.settings.attemptsPerWord, 3);
        QCOMPARE(exercise.settings.goalPercent, 70);
        QVERIFY(exercise.settings.showClues);
        QVERIFY(!exercise.settings.intro.isEmpty());

        int sounds = 0;
        int pictures = 0;
        int extras = 0;
        // Records are numbered from 1, so the last one has the number of the word count.
        for (int n = 1; n <= words; ++n) {
            const std::optional<WordRecord> record = fetchRecordFromFile(path, exercise, n);
            QVERIFY(record);
            QVERIFY(!record->clue.isEmpty());
            // Adds 1 for a word with extra information and 0 for one without.
            extras += !record->extraInfo.isEmpty();
            if (!record->soundFile.isEmpty()) {
                ++sounds;
                // A sound is named after its word, so the word häst must have häst.wav.
                QCOMPARE(record->soundFile, record->word + QStringLiteral(".wav"));
                const QString sound = samplesDir + QStringLiteral("Ljud/") + record->soundFile;
                QVERIFY2(readWavFormat(readAll(sound)), qPrintable(sound));
            }
            if (!record->pictureFile.isEmpty()) {
                ++pictures;
                const QString picture =
                    samplesDir + QStringLiteral("Bilder/") + record->pictureFile;
                // A QImage is null when the file is missing or cannot be decoded, so this checks
                // both.
                QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
            }
        }
        // Integer division: an exercise of 15 words needs at least 8 sounds, and one of 12 at
        // least 7.
        QVERIFY(sounds > words / 2);
        QVERIFY(pictures >= 3);
        QVERIFY(extras > words / 2);
    }
};

// No display is needed, since QImage loads pictures without a GUI application.
QTEST_GUILESS_MAIN(TestSamples)
#include "tst_samples.moc"
