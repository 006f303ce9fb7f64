// Opening exercises: which files are DOS exercises, the DOS import with its conversion table,
// and where the media of an opened exercise are found.
#include "exerciselines.h"
#include "exerciseopen.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs byte strings and fixture files through the DOS import and compares the settings, records
// and marks that come back with values written out by hand. Data functions supply rows of input
// and expected result to the test of the same name. Bytes from memory go in through a buffer and
// fixture files by path, and both ways lead to importDosExercise(), which starts from the settings
// handed to it. The last test builds folders on disk and asks the media lookup for names in them.
const QString basefont = QStringLiteral("Mirv");

// Takes the bytes by value because QBuffer works on a QByteArray it points to; the local copy
// lives until the import has returned.
DosImport importBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return importDosExercise(buffer, ExerciseSettings::editorDefaults(basefont));
}

// MIRV_TEST_DATA must be defined as a string literal by the build, since it is joined to the slash
// at compile time.
QString fixture(const char *name)
{
    return QStringLiteral(MIRV_TEST_DATA "/") + QString::fromUtf8(name);
}

} // namespace

class TestExerciseOpen : public QObject
{
    Q_OBJECT

private slots:
    void dosExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("dos");
        QTest::addRow("mvd") << "/a/djur.mvd" << true;
        QTest::addRow("MVD") << "/a/DJUR.MVD" << true;
        QTest::addRow("mixed case") << "/a/djur.Mvd" << true;
        QTest::addRow("mvx") << "/a/djur.mvx" << false;
        QTest::addRow("no extension") << "/a/djur" << false;
        // Guards against a match on the first letters of the extension.
        QTest::addRow("longer extension") << "/a/djur.mvdx" << false;
        // After the last dot of the whole path comes "mvd/djur", so the extension has to be looked
        // for in the file name alone.
        QTest::addRow("dot in a folder only") << "/a.mvd/djur" << false;
    }

    void dosExtension()
    {
        QFETCH(QString, path);
        QFETCH(bool, dos);
        QCOMPARE(isDosExercise(path), dos);
    }

    void conversionTable()
    {
        // TECKEN.MVD holds every byte of the table in a clue, and the byte 9B after it.
        const DosImport imported =
            importDosExercise(fixture("TECKEN.MVD"), ExerciseSettings::editorDefaults(basefont));
        QVERIFY(imported.read);
        QCOMPARE(imported.records.size(), 2);
        QCOMPARE(imported.records[0].word, QStringLiteral("tabell"));
        QCOMPARE(imported.records[0].clue,
                 QStringLiteral("ßÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÖÜšŠáíóúñÑŒœÁÂÀøØ©²³ÊËÈÉÍÎÏÌÓÔÒÚÛÙ°ÿ•"));
        // 9B still becomes a readable character, but it sets unconvertible for the whole import,
        // although the other record converted without trouble.
        QCOMPARE(imported.records[1], (WordRecord{"pil", "›"}));
        QVERIFY(imported.unconvertible);
        QCOMPARE(imported.settings.intro,
                 QStringLiteral("Första raden Andra raden Tredje, med å ä ö Fjärde Femte!"));
        QCOMPARE(imported.settings.sortedDraw, false);
        QCOMPARE(imported.settings.showFirst, true);
    }

    void convertedBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unconvertible");
        // The length 7 is given because a QByteArray made from a plain C string would stop at the
        // NUL and lose it.
        QTest::addRow("ASCII and NUL")
            << QByteArray("Hej 1!\0", 7) << QString::fromLatin1("Hej 1!\0", 7) << false;
        QTest::addRow("å ä ö") << QByteArray("\x86\x84\x94") << "åäö" << false;
        QTest::addRow("FF without mark") << QByteArray("\xff") << "ÿ" << false;
        // Conversion and mark are separate results: 9B gives text and is marked, while FF above
        // gives text without a mark.
        QTest::addRow("9B kept, marked") << QByteArray("\x9b") << "›" << true;
        QTest::addRow("control byte kept, marked") << QByteArray("a\x01") << "a\x01" << true;
    }

    void convertedBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, unconvertible);
        // Starts as false so that a conversion that leaves the flag alone counts as unmarked. The
        // text is compared first because that call is what fills the flag.
        bool marked = false;
        QCOMPARE(dosToWindowsText(bytes, &marked), text);
        QCOMPARE(marked, unconvertible);
    }

    void dosHeaderAndBody()
    {
        // djur.mvd: keys in both letter cases, a comment, an unknown key, an empty line and a
        // line without markers in the header, then a body with two colons, no colon and a blank.
        const DosImport imported =
            importDosExercise(fixture("djur.mvd"), ExerciseSettings::editorDefaults(basefont));
        QVERIFY(imported.read);
        QVERIFY(!imported.unconvertible);
        // Built from the same defaults as the import got, so comparing the whole struct also
        // catches a field that the header should have left alone.
        ExerciseSettings expected = ExerciseSettings::editorDefaults(basefont);
        expected.wordsPerExercise = 12;
        expected.attemptsPerWord = 3;
        expected.timePressure = 2;
        expected.showFirst = false;
        expected.showClues = true;
        expected.sortedDraw = true;
        expected.showLength = false;
        expected.locked = true;
        expected.intro = QStringLiteral("Skriv djurens namn på svenska!");
        QCOMPARE(imported.settings, expected);
        // A line is split at its first colon: the clue of "gås" keeps the second one. A word
        // without a colon gets an empty clue.
        const QList<WordRecord> records = {{"älg", "Skogens kung"},
                                           {"gås", "Säger: kackel"},
                                           {"ödla"},
                                           {"björn", "Stor och brun"}};
        QCOMPARE(imported.records, records);
    }

    void dosEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("wordsPerExercise");
        QTest::addColumn<QString>("intro");

        // The body starts after the @ line. Without one, "katt:djur" is a header line with no
        // meaning and gives no word, while the key before it still counts.
        QTest::addRow("no at sign: all header")
            << QByteArray("ANTALORD=7\r\nkatt:djur\r\n") << QStringList{} << 7 << "";
        QTest::addRow("empty lines before the keys")
            << QByteArray("\r\n\r\nANTALORD=9\r\n@\r\nko:mu\r\n") << QStringList{"ko"} << 9 << "";
        // 5 is the default, also seen in the rows that have no ANTALORD at all, so a value that is
        // not a number leaves the setting as it was.
        QTest::addRow("key without a number is ignored")
            << QByteArray("ANTALORD=många\r\n@\r\nko:mu\r\n") << QStringList{"ko"} << 5 << "";
        QTest::addRow("comment before a key")
            << QByteArray("$ANTALORD=9\r\n@\r\n") << QStringList{} << 5 << "";
        QTest::addRow("LF line ends, no last line end")
            << QByteArray("\xf5Hej\n@\nko:mu\nhund:voff") << QStringList{"ko", "hund"} << 5
            << "Hej";
        // The lines lose their closing full stop and are joined with a space: "Ett." and "Två."
        // become "Ett Två". Reaching the end of the data early keeps what was read so far.
        QTest::addRow("five-line introduction cut short by the end")
            << QByteArray("\x9c\r\nEtt.\r\nTv\x86.") << QStringList{} << 5 << "Ett Två";
        // The bar separates the fields of a saved exercise line, so it must not survive in an
        // imported clue; the loop in the test checks that for the records of each row.
        QTest::addRow("separator in a clue")
            << QByteArray("@\r\nko:a|b\r\n") << QStringList{"ko"} << 5 << "";
    }

    void dosEdgeCases()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        QFETCH(int, wordsPerExercise);
        QFETCH(QString, intro);
        const DosImport imported = importBytes(bytes);
        QVERIFY(imported.read);
        QStringList got;
        for (const WordRecord &r : imported.records) {
            got << r.word;
            QVERIFY(!r.clue.contains(u'|'));
        }
        QCOMPARE(got, words);
        QCOMPARE(imported.settings.wordsPerExercise, wordsPerExercise);
        QCOMPARE(imported.settings.intro, intro);
    }

    void dosImportSurvivesJunk()
    {
        // A fixed seed gives the same bytes in each run, so a failure can be repeated. fillRange()
        // counts 32-bit numbers, hence 65536 / 4 = 16384 of them.
        QRandomGenerator random(850);
        QByteArray junk(64 * 1024, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
        // The same junk is tried first as a header and then, behind an @ line, as a body. The last
        // two are an introduction mark with nothing after it and a long run of @ without a line
        // end.
        for (const QByteArray &bytes :
             {junk, QByteArray("@\r\n") + junk, QByteArray("\x9c"), QByteArray(9000, '@')}) {
            const DosImport imported = importBytes(bytes);
            QVERIFY(imported.read);
            for (const WordRecord &r : imported.records)
                QVERIFY(!r.word.contains(u'|') && !r.clue.contains(u'|'));
        }
    }

    // The editor keeps every text whole, so a DOS file with a line no box can edit sensibly is
    // refused with the reason, as an exercise file is.
    void overLongDosLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        const qsizetype limit = exerciseLineLimit;
        // "ord:" takes 4 characters, so limit - 4 more make a line of exactly the limit; the line
        // end is not counted. The next row has one x more and is refused.
        QTest::addRow("clue line at the limit")
            << QByteArray("@\r\nord:") + QByteArray(limit - 4, 'x') + "\r\n"
            << true;
        QTest::addRow("clue line just over")
            << QByteArray("@\r\nord:") + QByteArray(limit - 3, 'x') << false;
        QTest::addRow("header line of a megabyte") << QByteArray(1 << 20, '@') << false;
        QTest::addRow("introduction of a megabyte") << QByteArray("\xf5") + QByteArray(1 << 20, 'x')
                + "\r\n@\r\nord\r\n" << false;
    }

    void overLongDosLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        const DosImport imported = importBytes(bytes);
        QCOMPARE(imported.read, read);
        QCOMPARE(imported.reason, read ? QString() : overLongLineReason());
        // The clue must come back at its full length, so a line at the limit is accepted without
        // being cut.
        if (read)
            QCOMPARE(imported.records.first().clue.size(), exerciseLineLimit - 4);
    }

    void missingDosFileIsNotRead()
    {
        ExerciseSettings start = ExerciseSettings::editorDefaults(basefont);
        // A text in the settings handed in shows whether a failed import passes the old
        // introduction on; the result must have none.
        start.intro = QStringLiteral("gammal");
        const DosImport imported = importDosExercise(QStringLiteral("/finns/inte.mvd"), start);
        QVERIFY(!imported.read);
        QVERIFY(imported.settings.intro.isEmpty());
    }

    void mediaLookup()
    {
        QTemporaryDir home;
        const QString archiveDir = home.path() + QStringLiteral("/Mirvalden filer/");
        const QString exercises = home.path() + QStringLiteral("/övningar/");
        for (const QString &folder : {archiveDir + "Ljud", archiveDir + "Bilder", exercises})
            QVERIFY(QDir().mkpath(folder));
        writeAll(archiveDir + "Ljud/ko.wav", "arkiv");
        writeAll(exercises + "ko.wav", "bredvid");
        writeAll(archiveDir + "Ljud/häst.wav", "arkiv");
        writeAll(archiveDir + "Bilder/Häst.JPG", "arkiv");

        // The exercise itself is not created: the lookup needs its path just to know which folder
        // to search before the archive.
        const MediaLookup lookup = editorMediaLookup(exercises + "djur.mvx", archiveDir);
        QCOMPARE(lookup("ko.wav", MediaKind::Sound), exercises + "ko.wav");
        QCOMPARE(lookup("häst.wav", MediaKind::Sound), archiveDir + "Ljud/häst.wav");
        // Letter case does not matter in the search, and the answer has the spelling found on
        // disk, "Häst.JPG".
        QCOMPARE(lookup("häst.jpg", MediaKind::Picture), archiveDir + "Bilder/Häst.JPG");
        // The kind chooses the archive folder, so a picture in Bilder is not found as a sound.
        QCOMPARE(lookup("häst.jpg", MediaKind::Sound), QString());
        // Joined to the archive's Ljud folder this path would reach the existing ko.wav, so the
        // empty answer shows that a name with folders in it is not followed.
        QCOMPARE(lookup("../Ljud/ko.wav", MediaKind::Sound), QString());
    }
};

// Needs no window system, as the tests use no widgets. The moc file is included below because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestExerciseOpen)
#include "tst_exerciseopen.moc"
