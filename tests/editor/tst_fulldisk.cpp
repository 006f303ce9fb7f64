// Every file the editor writes, onto a disk that runs full: the exercise, a copied sound, a
// recorded sound, the settings file and the working store. A write that cannot finish must say so,
// leave the file it was to replace byte for byte as it was, and leave no temporary file behind,
// whether the disk is full already, has a few bytes left or has room for half of the new file, and
// whether the new file fits in Qt's write buffer (16 KiB, written only when the file is closed) or
// not.
#include "exercisefile.h"
#include "filehelpers.h"
#include "fulldisk.h"
#include "inifile.h"
#include "testfiles.h"
#include "wavwriter.h"
#include "wordstore.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Writer { Exercise, SoundCopy, Recording, SettingsFile, WorkingStore };

// Records of about the given size in the exercise file and the working store alike.
QList<WordRecord> recordsOfSize(const QString &word, qint64 size)
{
    const WordRecord record{word, QStringLiteral("Ledtråd med å, ä och ö")};
    const qint64 lineSize = WordStore::recordLine(record).size() + 2;
    return QList<WordRecord>(qMax<qint64>(1, size / lineSize), record);
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestFullDisk : public QObject
{
    Q_OBJECT

    QTemporaryDir elsewhere; // sources of copies, off the full disk

    // Writes the writer's file on the disk in folder: its old or its new content, of about
    // `size` bytes. Returns the file's name.
    QString write(Writer writer, const QString &folder, bool isNew, qint64 size, bool *ok,
                  QString *error)
    {
        const QString word = isNew ? QStringLiteral("ändrad") : QStringLiteral("gammal");
        switch (writer) {
        case Writer::Exercise:
            *ok = writeExerciseFile(folder + QStringLiteral("gammal.mvx"),
                                    ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                    recordsOfSize(word, size - 200), error);
            return QStringLiteral("gammal.mvx");
        case Writer::SoundCopy: {
            const QString source = elsewhere.filePath(word + QStringLiteral(".wav"));
            writeAll(source, QByteArray(size, isNew ? 'n' : 'o'));
            *ok = copyFile(source, folder + QStringLiteral("häst.wav"), error);
            return QStringLiteral("häst.wav");
        }
        case Writer::Recording: {
            PcmSound recording;
            recording.sampleRate = 44100;
            recording.channels = 1;
            recording.samples = QByteArray(qMax<qint64>(2, size - 44) / 2 * 2, isNew ? 'n' : 'o');
            *ok = saveWav(folder + QStringLiteral("inspelning.wav"), recording, error);
            return QStringLiteral("inspelning.wav");
        }
        case Writer::SettingsFile: {
            IniFile settings(folder + QStringLiteral("VELTRAKO.INI"));
            settings.writeString(QStringLiteral("Inställningar"), QStringLiteral("Text"),
                                 QString(size, isNew ? u'ä' : u'o'));
            *ok = settings.save(error);
            return QStringLiteral("VELTRAKO.INI");
        }
        case Writer::WorkingStore:
            *ok = WordStore(folder).reset(recordsOfSize(word, size));
            if (!*ok)
                *error = QStringLiteral("the store was not written");
            return QStringLiteral("VELTO1.TMP");
        }
        return {};
    }

private slots:
    void failedWriteKeepsThePreviousFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<qint64>("newSize");
        QTest::addColumn<qint64>("freeBytes");

        const QList<std::pair<const char *, Writer>> writers = {
            {"exercise", Writer::Exercise},
            {"sound copy", Writer::SoundCopy},
            {"recorded sound", Writer::Recording},
            {"settings file", Writer::SettingsFile},
            {"working store", Writer::WorkingStore},
        };
        constexpr qint64 small = 600; // written only when the file is closed
        constexpr qint64 large = 40 * 1024; // written while the file is written
        for (const auto &[name, writer] : writers) {
            for (const qint64 newSize : {small, large}) {
                const char *size = newSize == small ? "small" : "large";
                QTest::addRow("%s, %s, none free", name, size) << writer << newSize << qint64(0);
                QTest::addRow("%s, %s, a few bytes free", name, size)
                    << writer << newSize << qint64(10);
                QTest::addRow("%s, %s, half the file free", name, size)
                    << writer << newSize << newSize / 2;
            }
        }
    }

    void failedWriteKeepsThePreviousFile()
    {
        QFETCH(Writer, writer);
        QFETCH(qint64, newSize);
        QFETCH(qint64, freeBytes);
        FullDisk disk(128 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");

        bool ok = false;
        QString error;
        const QString name = write(writer, disk.path(), false, 250, &ok, &error);
        QVERIFY2(ok, qPrintable(error));
        const QByteArray before = readAll(disk.path() + name);
        QVERIFY(!before.isEmpty());
        QVERIFY(disk.fillLeaving(freeBytes));

        error.clear();
        write(writer, disk.path(), true, newSize, &ok, &error);
        QVERIFY2(!ok, "the write said it succeeded on a full disk");
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(disk.path() + name), before);
        QCOMPARE(disk.files(), QStringList{name});
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
