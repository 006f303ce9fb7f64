// Exercise files: the writer, the common line rules and the three readers.
#include "codepage.h"
#include "exercisefile.h"
#include "exerciselines.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Lets the type be a column in a test table, where values are stored by meta type.
Q_DECLARE_METATYPE(ExerciseSettings)
Q_DECLARE_METATYPE(WordRecord)

// Failure messages show the whole record.
char *toString(const WordRecord &r)
{
    const QString text =
        QStringList{r.word, r.clue, r.extraInfo, r.tip, r.soundFile, r.pictureFile}.join(
            QStringLiteral(" | "));
    // Qt Test frees the text with delete[], which is what qstrdup's allocation calls for.
    return qstrdup(text.toUtf8().constData());
}

namespace {

// All the bytes of a literal that holds NUL bytes, without its closing NUL.
template <qsizetype size> QByteArray bytesOf(const char (&literal)[size])
{
    // The array's size includes the closing NUL, hence the - 1. Building from the pointer alone
    // would stop at the first NUL inside.
    return QByteArray(literal, size - 1);
}

// Test texts are Unicode while the files are in Windows-1252, where "å" is a single byte.
QByteArray cp1252(const QString &text)
{
    return codepage::toWindows1252(text);
}

// A file from lines joined with CR LF, as the writer ends them.
QByteArray fileOf(const QStringList &lines)
{
    // Each line gets its CR LF, the last one too, so the result can be compared byte for byte with
    // what the writer gives.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += cp1252(line) + "\r\n";
    return bytes;
}

// The bytes are taken by value because QBuffer needs a changeable array that lives as long as the
// read. "Mirv" is the font name passed on to the reader.
PlayerExercise firstPass(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readPlayerExercise(buffer, QStringLiteral("Mirv"));
}

EditorExercise editorRead(QByteArray bytes, const MediaLookup &lookup = {})
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Without a lookup from the caller, names are found in a folder that depends on the kind of
    // media, so a sound and a picture of the same name stay apart.
    const MediaLookup byName = [](const QString &name, MediaKind kind) {
        return (kind == MediaKind::Sound ? QStringLiteral("/ljud/") : QStringLiteral("/bild/"))
            + name;
    };
    return readExerciseFile(buffer, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                            lookup ? lookup : byName);
}

// Goes through both steps the player needs: the first pass counts the records and notes where they
// are, then one of them is fetched from a fresh buffer. n counts from 1.
std::optional<WordRecord> fetch(QByteArray bytes, int n)
{
    const PlayerExercise exercise = firstPass(bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return fetchRecord(buffer, exercise, n);
}

QByteArray written(const ExerciseSettings &settings, const QList<WordRecord> &records)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeExercise(buffer, settings, records);
    return buffer.data();
}

QString scrambled(const QString &word)
{
    return scrambleWord(word);
}

// The fifteen header lines of a new exercise in the order the writer puts them. Tests change
// single lines by index, 7 being VISAFÖRSTA and 10 SLUMPDRAG, so the order here matters to them.
const QStringList standardHeader = {
    QStringLiteral("FONTNAMN=Mirv"), QStringLiteral("FONT_VAR=O"),
    QStringLiteral("FONTSTÄLLEN=O"), QStringLiteral("ANTALORD=5"),
    QStringLiteral("MÅLPROCENT=90"), QStringLiteral("FÖRSÖK=5"),
    QStringLiteral("TIDSPRESS=0"),   QStringLiteral("VISAFÖRSTA=JA"),
    QStringLiteral("LEDTRÅDAR=JA"),  QStringLiteral("TIPS=JA"),
    QStringLiteral("SLUMPDRAG=JA"),  QStringLiteral("ORDLÄNGD=JA"),
    QStringLiteral("VERSALER=JA"),   QStringLiteral("LÅSNING=NEJ"),
    QStringLiteral("INTRO="),
};

} // namespace

// The tests follow a file's way: written from settings and records, cut into lines, then read by
// the player's first pass, the player's fetch of one record and the editor's reader. The player
// counts only records that have a word, while the editor also keeps empty ones. Helpers above run
// the readers on bytes in memory; tests about saving, changed files or huge files use a temporary
// folder.
class TestExerciseFile : public QObject
{
    Q_OBJECT

private slots:
    // ---- Scrambling ----

    void scramblingAvoidsEveryCodeTheFormatCannotCarry()
    {
        QString typed = QStringLiteral(" .,-'!?()åäöÅÄÖéüÉÜ");
        for (char16_t c = u'a'; c <= u'z'; ++c)
            typed += QChar(c);
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            typed += QChar(c);
        for (char16_t c = u'0'; c <= u'9'; ++c)
            typed += QChar(c);

        // "=" and "|" separate keys and fields, while CR, LF and byte 26 end a line. A scrambled
        // word holding one of them would be split when read back.
        const QString forbidden = QStringLiteral("=|\r\n") + QChar(char16_t(26));
        for (QChar c : typed) {
            // Each character is scrambled as a word of its own, so a failure names the character
            // that caused it.
            const QChar s = scrambleWord(QString(c)).at(0);
            QVERIFY2(!forbidden.contains(s), qPrintable(QStringLiteral("'%1'").arg(c)));
            // A scrambled character outside Windows-1252 could not be written to the file and the
            // word would be lost.
            QVERIFY2(codepage::holdsCharacter(s), qPrintable(QStringLiteral("'%1'").arg(c)));
            QCOMPARE(unscrambleWord(QString(s)), QString(c));
        }
    }

    // ---- Writing ----

    void writesHeaderInOrder_data()
    {
        QTest::addColumn<ExerciseSettings>("settings");
        QTest::addColumn<QStringList>("header");

        QTest::addRow("new exercise")
            << ExerciseSettings::editorDefaults(QStringLiteral("Mirv")) << standardHeader;

        // The player's defaults supply what is not set here: 25 words, 80 percent and the font
        // places OLMTI.
        ExerciseSettings allOn = ExerciseSettings::playerDefaults(QStringLiteral("Andika"));
        allOn.timePressure = 3;
        allOn.locked = true;
        allOn.intro = QStringLiteral("Skriv djurens namn på svenska!");
        QTest::addRow("all on, 25 words")
            << allOn
            << QStringList{QStringLiteral("FONTNAMN=Andika"),
                           QStringLiteral("FONT_VAR=OLMTI"),
                           QStringLiteral("FONTSTÄLLEN=OLMTI"),
                           QStringLiteral("ANTALORD=25"),
                           QStringLiteral("MÅLPROCENT=80"),
                           QStringLiteral("FÖRSÖK=5"),
                           QStringLiteral("TIDSPRESS=3"),
                           QStringLiteral("VISAFÖRSTA=JA"),
                           QStringLiteral("LEDTRÅDAR=JA"),
                           QStringLiteral("TIPS=JA"),
                           QStringLiteral("SLUMPDRAG=JA"),
                           QStringLiteral("ORDLÄNGD=JA"),
                           QStringLiteral("VERSALER=JA"),
                           QStringLiteral("LÅSNING=JA"),
                           QStringLiteral("INTRO=Skriv djurens namn på svenska!")};

        ExerciseSettings allOff = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        allOff.showFirst = allOff.showClues = allOff.allowTips = false;
        allOff.showLength = allOff.allCapitals = false;
        // The setting is the opposite of the key: SLUMPDRAG=JA means random order, so a sorted
        // draw is written as NEJ.
        allOff.sortedDraw = true;
        QStringList offHeader = standardHeader;
        for (int line : {7, 8, 9, 11, 12})
            offHeader[line].replace(QStringLiteral("=JA"), QStringLiteral("=NEJ"));
        offHeader[10] = QStringLiteral("SLUMPDRAG=NEJ");
        QTest::addRow("all off, file order") << allOff << offHeader;
    }

    void writesHeaderInOrder()
    {
        QFETCH(ExerciseSettings, settings);
        QFETCH(QStringList, header);
        // With no records the file is the header and nothing more.
        QCOMPARE(written(settings, {}), fileOf(header));
    }

    void writesRecordLines_data()
    {
        QTest::addColumn<WordRecord>("record");
        QTest::addColumn<QString>("line");

        QTest::addRow("word only") << WordRecord{QStringLiteral("katt")}
                                   << scrambled(QStringLiteral("katt")) + QStringLiteral("|||||");
        // Six fields need five separators, which are written even when all fields are empty.
        QTest::addRow("empty record") << WordRecord{} << QStringLiteral("|||||");
        // Only the word is scrambled; the other texts stand in the file as typed.
        QTest::addRow("all text fields")
            << WordRecord{QStringLiteral("älg"), QStringLiteral("Skogens kung"),
                          QStringLiteral("Stort djur"), QStringLiteral("Börjar på Ä")}
            << scrambled(QStringLiteral("älg"))
                + QStringLiteral("|Skogens kung|Stort djur|Börjar på Ä||");
        // The writer looks for the media files and leaves the field empty when they are not there.
        QTest::addRow("media that are gone")
            << WordRecord{QStringLiteral("ko"),
                          {},
                          {},
                          {},
                          QStringLiteral("/finns/inte/ko.wav"),
                          QStringLiteral("/finns/inte/ko.jpg")}
            << scrambled(QStringLiteral("ko")) + QStringLiteral("|||||");
    }

    void writesRecordLines()
    {
        QFETCH(WordRecord, record);
        QFETCH(QString, line);
        const ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        QCOMPARE(written(settings, {record}), fileOf(standardHeader + QStringList{line}));
    }

    void writesExistingMediaAsFileNames()
    {
        QTemporaryDir dir;
        const QString sound = dir.filePath(QStringLiteral("Älg.wav"));
        const QString picture = dir.filePath(QStringLiteral("älg.JPG"));
        // The files stay empty: that they exist is enough for the writer to keep their names.
        for (const QString &path : {sound, picture}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const WordRecord record{QStringLiteral("älg"), {}, {}, {}, sound, picture};
        const QByteArray bytes = written(ExerciseSettings(), {record});
        // The folder is dropped, while the letters and their case stay as they are. Only the end
        // is compared, since the header is not what this test is about.
        QVERIFY(bytes.endsWith(cp1252(QStringLiteral("||||Älg.wav|älg.JPG\r\n"))));
    }

    void savedFileReadsBackIdenticallyInBothPrograms()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Djur på gården.mvx"));
        ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        settings.wordsPerExercise = 12;
        settings.intro = QStringLiteral("Öva på djuren: å, ä och ö!");

        QList<WordRecord> records;
        // Covers Swedish letters in both cases, other accents, a hyphen, a space and parentheses,
        // since each must survive scrambling and the code page.
        const QStringList words = {QStringLiteral("åsna"),     QStringLiteral("älg"),
                                   QStringLiteral("ödla"),     QStringLiteral("ÅSKA"),
                                   QStringLiteral("ÄPPLE"),    QStringLiteral("ÖRN"),
                                   QStringLiteral("café"),     QStringLiteral("Müsli"),
                                   QStringLiteral("jul-gröt"), QStringLiteral("sju (7)")};
        // The media fields stay empty because names of files that do not exist would be dropped on
        // writing, and the records would then differ.
        for (const QString &word : words)
            records.append(WordRecord{word,
                                      QStringLiteral("Ledtråd: ") + word,
                                      QStringLiteral("Mer om ") + word,
                                      QStringLiteral("Tänk på ö"),
                                      {},
                                      {}});
        QString error;
        QVERIFY2(writeExerciseFile(path, settings, records, &error), qPrintable(error));

        const EditorExercise editor =
            readExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                             [](const QString &, MediaKind) { return QString(); });
        QVERIFY(editor.read);
        QCOMPARE(editor.settings, settings);
        QCOMPARE(editor.records, records);

        const PlayerExercise player = readPlayerExerciseFile(path, QStringLiteral("Mirv"));
        QVERIFY(player.readOk);
        QCOMPARE(player.headerLineCount, 15);
        QCOMPARE(player.fileWordCount, int(words.size()));
        // "jul-gröt" has eight characters, one more than "sju (7)".
        QCOMPARE(player.longestWord, 8);
        QCOMPARE(player.settings.intro, settings.intro);
        // fetchRecordFromFile counts from 1 and the list from 0.
        for (int n = 1; n <= words.size(); ++n)
            QCOMPARE(fetchRecordFromFile(path, player, n), std::optional(records[n - 1]));
    }

    void failedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString mount = dir.filePath(QStringLiteral("full"));
        QDir().mkdir(mount);
        // A tmpfs of 64 KB is a disk that can really be filled. Mounting needs rights the user may
        // not have, and then the test is skipped.
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mount})
            != 0)
            QSKIP("mounting a small tmpfs is not allowed here");
        // Unmounts however the test ends, a failed check included. It is declared after dir and so
        // runs before dir removes the folder the mount lies in.
        const auto unmount =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {mount}); });

        const QString path = mount + QStringLiteral("/övning.mvx");
        const ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        // The old file is small enough to fit, and must be on the disk before the save that fails.
        QVERIFY(writeExerciseFile(path, settings, {WordRecord{QStringLiteral("gammal")}}));
        QFile oldFile(path);
        QVERIFY(oldFile.open(QIODevice::ReadOnly));
        const QByteArray before = oldFile.readAll();
        oldFile.close();

        // Each line takes 2 + 5 + 240 + 2 = 249 bytes, so 999 of them come to almost 250 KB, far
        // more than the disk holds.
        QList<WordRecord> tooMany(999, WordRecord{QStringLiteral("ny"), QString(240, u'x')});
        QString error;
        QVERIFY(!writeExerciseFile(path, settings, tooMany, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(oldFile.open(QIODevice::ReadOnly));
        QCOMPARE(oldFile.readAll(), before);
        // The failed save must not leave a half-written extra file behind either.
        QCOMPARE(QDir(mount).entryList(QDir::Files), QStringList{QStringLiteral("övning.mvx")});
    }

    void unwritableTargetFails()
    {
        QString error;
        QVERIFY(!writeExerciseFile(QStringLiteral("/finns/inte/övning.mvx"), ExerciseSettings(), {},
                                   &error));
        QVERIFY(!error.isEmpty());
    }

    // ---- Line rules ----

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("records"); // after a header line
        QTest::addColumn<QStringList>("words"); // words of the records the player fetches

        // "D" in a file unscrambles to "G" and "E" to "H".
        QTest::addRow("CR LF") << QByteArray("D|\r\nE|\r\n") << QStringList{"G", "H"};
        // After a CR the reader skips everything up to the next LF, so "E|" and "F|" are lost and
        // one record remains.
        QTest::addRow("CR alone: the rest waits for an LF")
            << QByteArray("D|\rE|\rF|\r\n") << QStringList{"G"};
        QTest::addRow("no end on the last line") << QByteArray("D|\r\nE|") << QStringList{"G", "H"};
        // Byte 26 ends a line just as CR does, and the LF after it belongs to the same line end.
        QTest::addRow("byte 26 ends a line")
            << QByteArray("D|\x1a\nE|\r\n") << QStringList{"G", "H"};
        QTest::addRow("rest up to LF skipped")
            << QByteArray("D|\rskräp|\nE|\r\n") << QStringList{"G", "H"};
        // An LF without a CR is ordinary text. The line goes on, and "E|" becomes part of the
        // first record's clue field.
        QTest::addRow("lone LF is no line end") << QByteArray("D|\nE|\r\n") << QStringList{"G"};
    }

    void lineEnds()
    {
        QFETCH(QByteArray, records);
        // Without a line with a known key the bytes would be refused as no exercise, whatever
        // their line ends.
        const QByteArray bytes = "INTRO=\r\n" + records;
        QFETCH(QStringList, words);
        const PlayerExercise exercise = firstPass(bytes);
        QVERIFY(exercise.readOk);
        QCOMPARE(exercise.fileWordCount, int(words.size()));
        for (int n = 1; n <= words.size(); ++n)
            QCOMPARE(fetch(bytes, n)->word, words[n - 1]);
    }

    void keyLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        // QVariant columns let one table hold truth values, numbers and texts. The player and the
        // editor have a column each because a missing line leaves their different defaults in
        // place.
        QTest::addColumn<QVariant>("player");
        QTest::addColumn<QVariant>("editor");

        QTest::addRow("lower-case ja is no")
            << QStringList{"VISAFÖRSTA=ja"} << "showFirst" << QVariant(false) << QVariant(false);
        // Yes is exactly "JA"; any other value counts as no, even with just a space added.
        QTest::addRow("JA with a space is no")
            << QStringList{"TIPS=JA "} << "allowTips" << QVariant(false) << QVariant(false);
        // The same rule applied to the reversed setting: "ja" is not "JA", so the draw is not
        // random and sortedDraw becomes true.
        QTest::addRow("SLUMPDRAG=ja is file order")
            << QStringList{"SLUMPDRAG=ja"} << "sortedDraw" << QVariant(true) << QVariant(true);
        QTest::addRow("SLUMPDRAG=JA is random")
            << QStringList{"SLUMPDRAG=JA"} << "sortedDraw" << QVariant(false) << QVariant(false);
        QTest::addRow("no font places")
            << QStringList{"FONTNAMN=Andika"} << "fontPlaces" << QVariant("OLMTI") << QVariant("O");
        // FONTSTÄLLEN and FONT_VAR both set the font places, so the order of the lines decides and
        // not the key.
        QTest::addRow("later font place line wins")
            << QStringList{"FONTSTÄLLEN=LM", "FONT_VAR=T"} << "fontPlaces" << QVariant("T")
            << QVariant("T");
        QTest::addRow("no word count")
            << QStringList{"MÅLPROCENT=50"} << "wordsPerExercise" << QVariant(25) << QVariant(5);
        // The reader checks no range; code that uses the number has to cope with 5000.
        QTest::addRow("number out of range kept")
            << QStringList{"ANTALORD=5000"} << "wordsPerExercise" << QVariant(5000)
            << QVariant(5000);
        // Spaces around a number are accepted, unlike spaces after JA.
        QTest::addRow("number with spaces")
            << QStringList{"FÖRSÖK= 3 "} << "attemptsPerWord" << QVariant(3) << QVariant(3);
        // Only the first "=" separates key and value, and nothing is trimmed from the text.
        QTest::addRow("intro keeps spaces and =") << QStringList{"INTRO=  a = b  "} << "intro"
                                                  << QVariant("  a = b  ") << QVariant("  a = b  ");
        // Neither spelling is taken as the key, so the defaults remain. "INTRO=" is there to make
        // the file an exercise at all.
        QTest::addRow("key compared exactly") << QStringList{"antalord=7", "ANTALORD =8", "INTRO="}
                                              << "wordsPerExercise" << QVariant(25) << QVariant(5);
        // Key lines count wherever they stand, even after the first record.
        QTest::addRow("keys after records")
            << QStringList{"D|", "ANTALORD=9"} << "wordsPerExercise" << QVariant(9) << QVariant(9);
    }

    void keyLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        QFETCH(QVariant, player);
        QFETCH(QVariant, editor);

        // Turns the field's name from the table into its value in the settings. A name not listed
        // gives the introduction, so a new field in the table needs a branch here.
        const auto value = [&field](const ExerciseSettings &s) -> QVariant {
            if (field == u"showFirst")
                return s.showFirst;
            if (field == u"allowTips")
                return s.allowTips;
            if (field == u"sortedDraw")
                return s.sortedDraw;
            if (field == u"fontPlaces")
                return s.fontPlaces;
            if (field == u"wordsPerExercise")
                return s.wordsPerExercise;
            if (field == u"attemptsPerWord")
                return s.attemptsPerWord;
            return s.intro;
        };
        const QByteArray bytes = fileOf(lines);
        const PlayerExercise playerRead = firstPass(bytes);
        QVERIFY(playerRead.readOk);
        QCOMPARE(value(playerRead.settings), player);
        const EditorExercise editorResult = editorRead(bytes);
        QVERIFY(editorResult.read);
        QCOMPARE(value(editorResult.settings), editor);
    }

    void nonNumericNumberFailsTheRead_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addRow("letters") << "ANTALORD=många";
        QTest::addRow("empty") << "MÅLPROCENT=";
        QTest::addRow("decimal point") << "FÖRSÖK=2.5";
        // 99999999999 does not fit in a 32-bit int, so it is refused like a value that is no
        // number.
        QTest::addRow("too large") << "TIDSPRESS=99999999999";
    }

    void nonNumericNumberFailsTheRead()
    {
        QFETCH(QString, line);
        const QByteArray bytes =
            fileOf({QStringLiteral("FONTNAMN=Mirv"), line, QStringLiteral("D|")});
        // One bad number fails the whole read instead of leaving a default, and the editor gets no
        // records even though "D|" is a good one.
        QVERIFY(!firstPass(bytes).readOk);
        const EditorExercise editor = editorRead(bytes);
        QVERIFY(!editor.read);
        QVERIFY(editor.records.isEmpty());
    }

    // ---- The player's first pass and fetch ----

    void playerCounts()
    {
        // Two lines count as words, "hund" and "elefant"; the empty record, the text without a
        // separator and the empty line do not. The header count is 2 because "INTRO=" is included
        // although it follows the records.
        const QByteArray bytes = fileOf(
            {QStringLiteral("ANTALORD=10"), scrambled(QStringLiteral("hund")) + "|Skäller|||a.wav|",
             QStringLiteral("|||||"), // an empty record
             QStringLiteral("ingen avgränsare"), QString(),
             scrambled(QStringLiteral("elefant")) + "|||||", QStringLiteral("INTRO=")});
        const PlayerExercise exercise = firstPass(bytes);
        QVERIFY(exercise.readOk);
        QCOMPARE(exercise.headerLineCount, 2);
        QCOMPARE(exercise.fileWordCount, 2);
        QCOMPARE(exercise.longestWord, 7);
        QCOMPARE(exercise.settings.wordsPerExercise, 10);
    }

    void fetchSplitsFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<WordRecord>("record");
        const QString d = scrambled(QStringLiteral("gås"));
        QTest::addRow("six fields")
            << d + "|ledtråd|extra|tips|gås.wav|gås.jpg"
            << WordRecord{"gås", "ledtråd", "extra", "tips", "gås.wav", "gås.jpg"};
        // With only four separators the sound runs to the end of the line and the picture is
        // empty.
        QTest::addRow("four separators: rest is the sound")
            << d + "|l|e|t|ljud.wav" << WordRecord{"gås", "l", "e", "t", "ljud.wav", ""};
        QTest::addRow("word only") << d + "|" << WordRecord{"gås"};
        // After the fifth separator the rest is the picture, and further separators are taken out
        // of it: "bi|ld|.jpg" becomes "bild.jpg".
        QTest::addRow("further separators dropped")
            << d + "|l|e|t|s|bi|ld|.jpg" << WordRecord{"gås", "l", "e", "t", "s", "bild.jpg"};
    }

    void fetchSplitsFields()
    {
        QFETCH(QString, line);
        QFETCH(WordRecord, record);
        const QByteArray bytes = fileOf({QStringLiteral("ANTALORD=5"), line});
        QCOMPARE(fetch(bytes, 1), std::optional(record));
    }

    void fetchFindsTheCountedRecords_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("words"); // the counted records in order
        const auto s = [](const char *word) { return scrambleWord(QString::fromUtf8(word)); };

        QTest::addRow("empty record between words")
            << QStringList{"INTRO=", s("ett") + "|||||", "|||||", s("två") + "|l||||"}
            << QStringList{"ett", "två"};
        // A record with a clue but no word is passed over like a wholly empty one, so "ö" is
        // number 1.
        QTest::addRow("empty records first and last")
            << QStringList{"INTRO=", "|||||", "|ledtråd utan ord||||", s("ö") + "|||||", "|||||"}
            << QStringList{"ö"};
        // Lines that are no records must not shift the numbering, whether they hold stray text,
        // nothing or a key.
        QTest::addRow("stray lines and keys between records")
            << QStringList{s("ett") + "|", "ingen avgränsare", "",
                           "ANTALORD=7",   s("två") + "|",     s("tre") + "|"}
            << QStringList{"ett", "två", "tre"};
    }

    void fetchFindsTheCountedRecords()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, words);
        QByteArray bytes = fileOf(lines);
        const PlayerExercise indexed = firstPass(bytes);
        QCOMPARE(indexed.fileWordCount, int(words.size()));
        PlayerExercise unindexed = indexed; // as after a change of the file since the first pass
        // Without the index fetchRecord has to count its way from the top. Both ways must number
        // the records alike, or a word would change when the index cannot be used.
        unindexed.lineIndex = {};
        for (const PlayerExercise &exercise : {indexed, unindexed}) {
            // One buffer serves all the fetches, so each must find its own place and not depend on
            // where the last one stopped.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            for (int n = 1; n <= words.size(); ++n)
                QCOMPARE(fetchRecord(buffer, exercise, n)->word, words[n - 1]);
            QVERIFY(!fetchRecord(buffer, exercise, int(words.size()) + 1).has_value());
        }
    }

    void fetchOutsideTheFileGivesNothing_data()
    {
        QTest::addColumn<int>("n");
        QTest::addRow("zero") << 0;
        QTest::addRow("negative") << -3;
        // The file has a single record, "D|", so 3 lies beyond it.
        QTest::addRow("past the end") << 3;
    }

    void fetchOutsideTheFileGivesNothing()
    {
        QFETCH(int, n);
        const QByteArray bytes = fileOf({QStringLiteral("INTRO="), QStringLiteral("D|")});
        QVERIFY(!fetch(bytes, n).has_value());
    }

    // A run goes on only with the file it started with: changed in any way, even in place to
    // the same size with its old modification time put back, or gone, it gives no more words.
    void fetchRefusesAFileChangedSinceTheFirstPass_data()
    {
        QTest::addColumn<QList<WordRecord>>("replacement"); // none: the file is deleted
        QTest::addColumn<bool>("fetched");
        // Writing the very same content again is accepted, so what counts is what the file holds
        // and not that it was written to.
        QTest::addRow("the same words written again")
            << QList<WordRecord>{{QStringLiteral("kanin")}, {QStringLiteral("giraff")}} << true;
        QTest::addRow("other words of the same length")
            << QList<WordRecord>{{QStringLiteral("iller")}, {QStringLiteral("pingvin")}}
            << false;
        QTest::addRow("longer words") << QList<WordRecord>{{QStringLiteral("flodhäst")}} << false;
        QTest::addRow("deleted") << QList<WordRecord>{} << false;
    }

    void fetchRefusesAFileChangedSinceTheFirstPass()
    {
        QFETCH(QList<WordRecord>, replacement);
        QFETCH(bool, fetched);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ändrad.mvx"));
        QVERIFY(writeExerciseFile(path, ExerciseSettings(),
                                  {{QStringLiteral("kanin")}, {QStringLiteral("giraff")}}));
        const PlayerExercise exercise = readPlayerExerciseFile(path, QStringLiteral("Mirv"));
        // Shows that the fetch works before the file is touched, so that a refusal below can only
        // come from the change.
        QCOMPARE(fetchRecordFromFile(path, exercise, 2)->word, QStringLiteral("giraff"));
        const QDateTime modified = QFileInfo(path).lastModified();

        if (replacement.isEmpty()) {
            QVERIFY(QFile::remove(path));
        } else {
            // Overwritten in place, as a copy over the file does it.
            QFile file(path);
            // Truncate empties the existing file instead of putting a new one in its place.
            QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            writeExercise(file, ExerciseSettings(), replacement);
            // Closing writes out what is still buffered. The old time must be set after the last
            // write, since writing would give the file a new one, and setFileTime needs the file
            // open again.
            file.close();
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        // Both records are tried: a changed file must give none of its words, not even one that
        // could still be found at its place.
        for (int n = 1; n <= 2; ++n)
            QCOMPARE(fetchRecordFromFile(path, exercise, n).has_value(), fetched);
    }

    // ---- Files that are no exercise ----

    void noExerciseIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("a shopping list")
            << cp1252(QStringLiteral("mjölk\r\nbröd\r\nägg\r\nost\r\n"));
        // Separators and an equals sign are not enough, because "vad" is no key of the format.
        QTest::addRow("records without a key line")
            << cp1252(QStringLiteral("öl|bröd|ägg\r\nvad=hur\r\n"));
        // Holds "INTRO=" and a separator by chance, so finding a key must not be enough when the
        // bytes around it are binary. bytesOf keeps the NULs.
        QTest::addRow("the start of a PNG picture")
            << bytesOf("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10INTRO=|");
        QTest::addRow("the start of an Ogg sound")
            << bytesOf("OggS\0\x02\0\0\0\0\0\0\0\0FONTNAMN=Arial\r\n");
        // A correct file but for byte 7 in the clue.
        QTest::addRow("a header with a control character")
            << cp1252(QStringLiteral("FONTNAMN=Arial\r\nD|ledtråd\x07|||\r\n"));
        QTest::addRow("empty") << QByteArray();
    }

    void noExerciseIsRefused()
    {
        QFETCH(QByteArray, bytes);
        const PlayerExercise player = firstPass(bytes);
        QVERIFY(!player.readOk);
        // Set apart from readOk so that a file of another kind can be told from one that could not
        // be read.
        QVERIFY(player.notAnExercise);
        const EditorExercise editor = editorRead(bytes);
        QVERIFY(!editor.read);
        QVERIFY(editor.notAnExercise);
        QVERIFY(editor.records.isEmpty());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("inköp.txt"));
        writeAll(path, bytes);
        // The message names the file without its folder.
        const QString reason = QStringLiteral("inköp.txt är ingen övningsfil.");
        QCOMPARE(readPlayerExerciseFile(path, QStringLiteral("Mirv")).reason, reason);
        QCOMPARE(readExerciseFile(path, ExerciseSettings(), {}).reason, reason);
        QCOMPARE(readAll(path), bytes); // nothing wrote to it
    }

    // What real exercise files have always been allowed stays allowed.
    void realExerciseKeepsItsTolerance_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("keys in another order")
            << QStringList{"INTRO=Hej", "ANTALORD=3", "FONTNAMN=Arial", "D|a|b|c||"};
        QTest::addRow("an unknown key beside a known one")
            << QStringList{"FÄRG=blå", "TIPS=ja", "D|a|b|c||"};
        QTest::addRow("only the introduction") << QStringList{"INTRO=", "D|a|b|c||"};
        // The tab and byte 26 are control characters that must not get a file refused, unlike the
        // byte 7 in the table above.
        QTest::addRow("a tab and the end-of-file mark")
            << QStringList{"LEDTRÅDAR=JA", "D|a\tb|||", "E|\x1a"};
        // The bytes that come from scrambling these characters must not make the file look like
        // something other than an exercise.
        QTest::addRow("words with a space, \"!\" and '\"'")
            << QStringList{"INTRO=", scrambled(QStringLiteral("god jul!")) + "|||||",
                           scrambled(QStringLiteral("\"citat\"")) + "|||||"};
    }

    void realExerciseKeepsItsTolerance()
    {
        QFETCH(QStringList, lines);
        const QByteArray bytes = fileOf(lines);
        const PlayerExercise player = firstPass(bytes);
        QVERIFY(player.readOk);
        QVERIFY(!player.notAnExercise);
        // Being accepted is not enough: a word must be there to practise as well.
        QVERIFY(player.fileWordCount >= 1);
        const EditorExercise editor = editorRead(bytes);
        QVERIFY(editor.read);
        QVERIFY(!editor.notAnExercise);
    }

    // ---- The editor's reader ----

    void editorReaderRecords()
    {
        // "häst.jpg" stands before the "INTRO=" line and is dropped, while "get.jpg" comes after
        // it and is kept. "|||||" stays as an empty record, the text without a separator is
        // skipped, and the last line has just two of the six fields.
        const QByteArray bytes = fileOf(
            {QStringLiteral("ANTALORD=8"),
             scrambled(QStringLiteral("häst")) + "|l|e|t|häst.wav|häst.jpg",
             QStringLiteral("INTRO=Hej"), QStringLiteral("|||||"),
             QStringLiteral("utan avgränsare"), scrambled(QStringLiteral("get")) + "|l||||get.jpg",
             scrambled(QStringLiteral("får")) + "|bara ledtråd"});
        // Notes each lookup, so that the test sees which names the reader asked for and as what
        // kind.
        QList<std::pair<QString, MediaKind>> asked;
        const EditorExercise exercise =
            editorRead(bytes, [&asked](const QString &name, MediaKind kind) {
                asked.append({name, kind});
                return name == u"saknas.jpg" ? QString() : QStringLiteral("/arkiv/") + name;
            });
        QVERIFY(exercise.read);
        const QList<WordRecord> expected = {
            {"häst", "l", "e", "t", "/arkiv/häst.wav", ""}, // pictures only after "INTRO="
            {},
            {"get", "l", "", "", "", "/arkiv/get.jpg"},
            {"får", "bara ledtråd"},
        };
        QCOMPARE(exercise.records, expected);
        // The two are "häst.wav" and "get.jpg"; the dropped picture is not looked up either.
        QCOMPARE(asked.size(), 2); // empty names are never looked up
        QCOMPARE(asked[0].second, MediaKind::Sound);
        QCOMPARE(asked[1].second, MediaKind::Picture);
    }

    void unreadableFileIsNotRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("missing") << "/finns/inte.mvx";
        // A folder exists but cannot be read as a file, so checking that the path exists is not
        // enough.
        QTest::addRow("a folder") << QDir::tempPath();
    }

    void unreadableFileIsNotRead()
    {
        QFETCH(QString, path);
        const EditorExercise exercise = readExerciseFile(path, ExerciseSettings(), {});
        QVERIFY(!exercise.read);
        QVERIFY(!readPlayerExerciseFile(path, {}).readOk);
    }

    // ---- Bad input ----

    void readersSurviveBadInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // -1 means that no result is demanded: the readers may refuse the bytes as long as they
        // come through.
        QTest::addColumn<int>("records"); // records the editor keeps

        // A fixed seed gives the same junk each time, so a failure can be repeated.
        QRandomGenerator random(1234);
        QByteArray junk(256 * 1024, Qt::Uninitialized);
        // Fills the array as 65,536 numbers of four bytes each, so none of its uninitialised bytes
        // remain.
        random.fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
        QTest::addRow("binary junk") << junk << -1;

        QByteArray many = fileOf(standardHeader);
        for (int i = 0; i < 20000; ++i)
            many += "D|\r\n";
        QTest::addRow("twenty thousand records") << many << 20000;

        // A last line without an end still counts, with the fields it has got.
        QTest::addRow("ends in the middle of a line") << QByteArray("ANTALORD=5\r\nD|l|e") << 1;
        // The CR alone closes the line when the file stops before any LF.
        QTest::addRow("ends after a CR") << QByteArray("INTRO=\r\nD|l\r") << 1;
        QTest::addRow("only line ends") << QByteArray("\r\n\r\n\r\x1a") << -1;
        QTest::addRow("empty") << QByteArray() << -1;
        // The length is passed because the bytes hold NULs, at which a plain C string would stop.
        QTest::addRow("nul bytes") << QByteArray("INTRO=\r\nD\0|\0\0|\r\n", 17) << -1;
    }

    void readersSurviveBadInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, records);
        const PlayerExercise exercise = firstPass(bytes);
        const EditorExercise editor = editorRead(bytes);
        if (records >= 0) {
            QVERIFY(exercise.readOk);
            QVERIFY(editor.read);
            QCOMPARE(editor.records.size(), records);
        }
        // Every counted record can be fetched without trouble.
        for (int n = 1; n <= std::min(exercise.fileWordCount, 50); ++n)
            QVERIFY(fetch(bytes, n).has_value());
    }

    // ---- Over-long lines ----

    void overLongLines_data()
    {
        QTest::addColumn<QByteArray>("line"); // after the standard header, before a short record
        QTest::addColumn<WordRecord>("fetched"); // the first counted record as the player gets it
        QTest::addColumn<QString>("intro"); // as the player reads it
        QTest::addColumn<bool>("editorReads");

        const qsizetype limit = exerciseLineLimit;
        const QByteArray word = cp1252(scrambled(QStringLiteral("älg")));
        // What is left of a long text: exactly the limit in characters, cut from its start.
        const QString kept(limit, u'ö');
        const WordRecord shortRecord{"kort", "kort ledtråd"};
        // 0xF6 is "ö" in Windows-1252, so one byte in the file is one character in the text.
        const auto text = [](qsizetype size) { return QByteArray(size, char(0xF6)); }; // "ö"

        QTest::addRow("clue at the limit, line just over")
            << word + "|" + text(limit) + "|||ljud.wav|"
            << WordRecord{"älg", kept, "", "", "ljud.wav", ""} << QString() << false;
        // The word takes 3 characters and the separators 1 + 5, so limit - 9 more make the line
        // exactly as long as the limit. The editor still opens it, which sets the border at "more
        // than", not "at least".
        QTest::addRow("whole line at the limit")
            << word + "|" + text(limit - 9) + "|||||" << WordRecord{"älg", QString(limit - 9, u'ö')}
            << QString() << true;
        // 4 << 20 is 4,194,304 bytes. The clue is cut, but the reader must go through the rest of
        // it to find the separator and the four fields behind it.
        QTest::addRow("four megabyte clue, fields after it intact")
            << word + "|" + text(4 << 20) + "|extra|tips|ljud.wav|bild.jpg"
            << WordRecord{"älg", kept, "extra", "tips", "ljud.wav", "bild.jpg"} << QString()
            << false;
        // No separator closes the tip, so it ends with the line.
        QTest::addRow("four megabyte tip in the last open field")
            << word + "|l|e|" + text(4 << 20) << WordRecord{"älg", "l", "e", kept} << QString()
            << false;
        // No field here is long, since separators after the fifth are dropped. The editor refuses
        // the file all the same, because the length of the line is what counts.
        QTest::addRow("four megabytes of separators")
            << word + "|l|e|t|s|" + QByteArray(4 << 20, '|')
            << WordRecord{"älg", "l", "e", "t", "s", ""} << QString() << false;
        QTest::addRow("four megabyte introduction")
            << "INTRO=" + text(4 << 20) << shortRecord << kept << false;
        // The key is none of the known ones and there is no separator, so the line leaves no trace
        // and the short record is the first one counted.
        QTest::addRow("four megabytes before a key mark")
            << text(4 << 20) + "=JA" << shortRecord << QString() << false;
    }

    // A line longer than any box can show costs the player bounded memory: every part keeps at
    // most the limit, the parts after a long one are still found, and the rest of the file can
    // be practised. The editor keeps texts whole, so it refuses such a file and says why.
    void overLongLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(WordRecord, fetched);
        QFETCH(QString, intro);
        QFETCH(bool, editorReads);
        const QByteArray shortRecord =
            cp1252(scrambled(QStringLiteral("kort")) + QStringLiteral("|kort ledtråd"));
        // The line under test stands between a good header and a good record, which shows that the
        // reader finds its way again after it.
        QByteArray bytes = fileOf(standardHeader) + line + "\r\n" + shortRecord + "\r\n";

        const PlayerExercise exercise = firstPass(bytes);
        QVERIFY(exercise.readOk);
        QCOMPARE(exercise.settings.intro, intro);
        // When the expected first record is the short one, the long line gave no record and only
        // one is counted; otherwise there are two.
        const int counted = fetched.word == QStringLiteral("kort") ? 1 : 2;
        QCOMPARE(exercise.fileWordCount, counted);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        PlayerExercise unindexed = exercise; // counted again from the top
        unindexed.lineIndex = {};
        // The limit must hold both when the record is found by the index and when it is counted
        // out from the top.
        for (const PlayerExercise &e : {exercise, unindexed}) {
            QCOMPARE(fetchRecord(buffer, e, 1), std::optional(fetched));
            // The last counted record is the short one in each row, so this asks for what follows
            // the long line.
            QCOMPARE(fetchRecord(buffer, e, counted)->clue, QStringLiteral("kort ledtråd"));
        }

        const EditorExercise editor = editorRead(bytes);
        QCOMPARE(editor.read, editorReads);
        // The reason is empty for a file that was read, and a refused one leaves no records
        // behind.
        QCOMPARE(editor.reason, editorReads ? QString() : overLongLineReason());
        QVERIFY(editorReads || editor.records.isEmpty());
    }

    void overLongWordIsKeptToTheLimit()
    {
        const QString longWord(1 << 20, u'x');
        const QByteArray bytes = fileOf({QStringLiteral("INTRO="), scrambled(longWord) + "|l"});
        const PlayerExercise exercise = firstPass(bytes);
        // Counts the characters that are kept and not the 1,048,576 in the file, so the longest
        // word agrees with what a fetch can give.
        QCOMPARE(exercise.longestWord, int(exerciseLineLimit));
        // Scrambling goes character by character, so the start of the scrambled word unscrambles
        // to the start of the real one.
        QCOMPARE(fetch(bytes, 1)->word, longWord.left(exerciseLineLimit));
    }

    void refusalSaysWhy()
    {
        QCOMPARE(overLongLineReason(),
                 QStringLiteral("Övningen har en rad med fler än 10\u00A0000 tecken och kan inte "
                                "öppnas."));
    }

    // A file of 50 MB in one line, as a hand-made exercise may be: read in bounded time by both
    // readers (the bound is generous: it catches work that grows with the square of the line).
    void fiftyMegabyteLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("jätterad.mvx"));
        {
            // The block closes the file, so that everything is on disk before the first reader
            // opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileOf(standardHeader) + cp1252(scrambled(QStringLiteral("älg"))) + "|");
            const QByteArray chunk(1 << 20, 'a');
            // Written one megabyte at a time, so the test need not hold the whole line in memory
            // itself.
            for (int i = 0; i < 50; ++i)
                QCOMPARE(file.write(chunk), chunk.size());
            // A field after the clue shows that the reader went through all fifty megabytes and
            // still found the separator.
            file.write("|extra\r\n");
        }
        // The time covers the first pass, the fetch of the record and the editor's refusal
        // together.
        QElapsedTimer timer;
        timer.start();
        const PlayerExercise exercise = readPlayerExerciseFile(path, QStringLiteral("Mirv"));
        QVERIFY(exercise.readOk);
        QCOMPARE(exercise.fileWordCount, 1);
        const std::optional<WordRecord> record = fetchRecordFromFile(path, exercise, 1);
        QVERIFY(record.has_value());
        // The clue is cut to the limit, as for the shorter long lines, however much follows.
        QCOMPARE(record->clue.size(), exerciseLineLimit);
        QCOMPARE(record->extraInfo, QStringLiteral("extra"));
        const EditorExercise editor = readExerciseFile(path, ExerciseSettings(), {});
        QVERIFY(!editor.read);
        QCOMPARE(editor.reason, overLongLineReason());
        QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
    }
};

// Nothing here needs a window, so the tests run without a display.
QTEST_GUILESS_MAIN(TestExerciseFile)
#include "tst_exercisefile.moc"
