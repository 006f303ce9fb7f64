// The working store, the memo of its exercise beside it, and the characters the field boxes accept.
#include "codepage.h"
#include "exercisememo.h"
#include "fieldtext.h"
#include "fulldisk.h"
#include "programfiles.h"
#include "testfiles.h"
#include "wordstore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Checks the word store, the exercise memo and the field filters, mostly from tables of rows, with
// the longer stories told step by step. Store tests that touch the disk put a WordStore on one
// shared temporary folder, and init clears its files before each run. A second WordStore opened on
// the same folder shows what reached the file, as opposed to what the first object holds in
// memory. A folder made at the scratch path stands for a write that fails, and the test that made
// it removes it again. The metatype declarations let these types travel through QTest columns and
// QFETCH.
Q_DECLARE_METATYPE(WordRecord)
Q_DECLARE_METATYPE(PresenceFlags)
Q_DECLARE_METATYPE(FieldKind)

namespace {

// Leaves only the words, so a comparison made through it says nothing about clues, sounds or the
// other fields.
QStringList wordsOf(const QList<WordRecord> &records)
{
    QStringList words;
    for (const WordRecord &r : records)
        words << r.word;
    return words;
}

// One record for each word, in the same order and with the other fields empty. An empty string
// gives an empty record, which still takes up a position.
QList<WordRecord> recordsOf(const QStringList &words)
{
    QList<WordRecord> records;
    for (const QString &w : words)
        records.append(WordRecord{w});
    return records;
}

} // namespace

class TestWordStore : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The slash at the end is needed because file names are appended to this path directly.
    QString workDir() const { return dir.path() + u'/'; }

private slots:
    // Qt Test calls this before every test function and again before every data row. The folder is
    // shared by the whole object, so without it a row would start with the store the row before it
    // left.
    void init() { WordStore(workDir()).removeFiles(); }

    void lineLayout_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<WordRecord>("record");

        QTest::addRow("six fields") << QByteArray("älg|l|e|t|/a/älg.wav|/b/älg.jpg")
                                    << WordRecord{"älg", "l", "e", "t", "/a/älg.wav", "/b/älg.jpg"};
        // Five separators with nothing between them are still a record, so an empty record keeps
        // its place in the numbering.
        QTest::addRow("empty record") << QByteArray("|||||") << WordRecord{};
        QTest::addRow("four separators, as a DOS import wrote")
            << QByteArray("gås|kackel|||") << WordRecord{"gås", "kackel"};
        // The first five separators split the line into a, b, c, d, e and the rest "f|g|h". The
        // rest is the sixth field and loses its separators, which gives "fgh".
        QTest::addRow("separators after the fifth are dropped")
            << QByteArray("a|b|c|d|e|f|g|h") << WordRecord{"a", "b", "c", "d", "e", "fgh"};
        QTest::addRow("word only") << QByteArray("ko") << WordRecord{"ko"};
    }

    void lineLayout()
    {
        QFETCH(QByteArray, line);
        QFETCH(WordRecord, record);
        QCOMPARE(WordStore::parseRecordLine(line), record);
        // Only a line with exactly five separators can come back byte for byte. A record is
        // written with all five, so "ko" would return as "ko|||||" and the row with four
        // separators would gain one.
        if (line.count('|') == 5)
            QCOMPARE(WordStore::recordLine(record), line);
    }

    void storeFileIsUtf8WithCrLf()
    {
        WordStore store(workDir());
        QVERIFY(store.reset({WordRecord{"älg", "ö"}, WordRecord{}}));
        // The empty record has a line of its own, and the last line ends with CR LF like the
        // others. The scratch file must be gone once the reset has succeeded.
        QCOMPARE(readAll(workDir() + editorStoreFileName), QByteArray("älg|ö||||\r\n|||||\r\n"));
        QVERIFY(!QFile::exists(workDir() + editorScratchFileName));
    }

    // The index counts from 0 and may equal the number of records, which is the new-word position.
    // With three records, writing at 3 adds a fourth, while inserting at 3 adds an empty one at
    // the end.
    void editing_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");

        const QStringList abc = {"a", "b", "c"};
        QTest::addRow("write back in the middle")
            << abc << "write" << 1 << QStringList{"a", "X", "c"};
        QTest::addRow("write back at the new-word position")
            << abc << "write" << 3 << QStringList{"a", "b", "c", "X"};
        QTest::addRow("write back into an empty store")
            << QStringList{} << "write" << 0 << QStringList{"X"};
        QTest::addRow("insert before the first")
            << abc << "insert" << 0 << QStringList{"", "a", "b", "c"};
        QTest::addRow("insert at the end")
            << abc << "insert" << 3 << QStringList{"a", "b", "c", ""};
        QTest::addRow("delete the middle") << abc << "delete" << 1 << QStringList{"a", "c"};
        QTest::addRow("delete the last") << abc << "delete" << 2 << QStringList{"a", "b"};
        // Index 3 has no record when there are three. The removal must still report success and
        // leave the words alone, since the test expects true from each operation.
        QTest::addRow("delete past the end") << abc << "delete" << 3 << abc;
    }

    void editing()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, operation);
        QFETCH(int, index);
        QFETCH(QStringList, after);

        WordStore store(workDir());
        QVERIFY(store.reset(recordsOf(before)));
        PresenceFlags flags;
        if (operation == u"write")
            QVERIFY(store.storeRecord(index, WordRecord{"X"}, flags));
        else if (operation == u"insert")
            QVERIFY(store.insertEmpty(index));
        else
            QVERIFY(store.remove(index));
        QCOMPARE(wordsOf(store.records()), after);
        QCOMPARE(store.recordCount(), int(after.size()));
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(store.loadRecord(i).word, after[i]);
        // Reading one past the last record gives an empty record and no failure, so the new-word
        // position can be loaded like any other.
        QCOMPARE(store.loadRecord(int(after.size())), WordRecord{});
    }

    // The four flags stand for clue, tip, sound and picture, in that order. A record's fields run
    // word, clue, extra information, tip, sound, picture, so the third field has no flag.
    void writeBackSetsPresenceFlags_data()
    {
        QTest::addColumn<WordRecord>("other"); // record 0, copied
        QTest::addColumn<WordRecord>("replaced"); // record 1 before the write-back
        QTest::addColumn<PresenceFlags>("start"); // from the current record in memory
        QTest::addColumn<PresenceFlags>("flags");

        // The clue "klu" sits in the record being replaced. It is not copied to the new content,
        // so it must not set the clue flag.
        QTest::addRow("nothing") << WordRecord{"a"} << WordRecord{"b", "klu"} << PresenceFlags{}
                                 << PresenceFlags{};
        QTest::addRow("copied clue and tip")
            << WordRecord{"a", "l", "extra", "t"} << WordRecord{"b"} << PresenceFlags{}
            << PresenceFlags{true, true, false, false};
        QTest::addRow("copied media")
            << WordRecord{"a", {}, {}, {}, "/s.wav", "/p.jpg"} << WordRecord{"b"} << PresenceFlags{}
            << PresenceFlags{false, false, true, true};
        QTest::addRow("extra information is not scanned")
            << WordRecord{"a", {}, "bara extra"} << WordRecord{"b"} << PresenceFlags{}
            << PresenceFlags{};
        QTest::addRow("kept from the record in memory")
            << WordRecord{"a"} << WordRecord{"b"} << PresenceFlags{false, true, true, false}
            << PresenceFlags{false, true, true, false};
    }

    void writeBackSetsPresenceFlags()
    {
        QFETCH(WordRecord, other);
        QFETCH(WordRecord, replaced);
        QFETCH(PresenceFlags, start);
        QFETCH(PresenceFlags, flags);

        WordStore store(workDir());
        QVERIFY(store.reset({other, replaced}));
        // The flags go both in and out. The caller fills them from the record in memory, and
        // storeRecord adds what it meets in the records it copies without clearing a flag that was
        // already set.
        PresenceFlags result = start;
        QVERIFY(store.storeRecord(1, WordRecord{"b"}, result));
        QCOMPARE(result, flags);
    }

    // The word must match in letter case too, unlike in the search steps of the editor: "älg"
    // passes over "Älg" at 0, and "ÄLG" finds nothing. The second argument limits how far the
    // records are looked through, so 3 leaves out the match at 4. The scan gives the clue first
    // and the tip second, and extra information counts as neither.
    void scanAndWordSearch()
    {
        WordStore store(workDir());
        QVERIFY(
            store.reset({{"Älg"}, {"älg", "ledtråd"}, {"älg"}, {"ko", {}, {}, "tips"}, {"älg"}}));
        QCOMPARE(store.scanClueAndTip(), std::pair(true, true));
        QCOMPARE(store.indexesOfWord("älg", 5), (QList<int>{1, 2, 4}));
        QCOMPARE(store.indexesOfWord("älg", 3), (QList<int>{1, 2}));
        QCOMPARE(store.indexesOfWord("ÄLG", 5), QList<int>{});

        QVERIFY(store.reset({{"a", {}, "extra"}}));
        QCOMPARE(store.scanClueAndTip(), std::pair(false, false));
    }

    // A folder with the scratch file's name stops the file from being created even when the tests
    // run as root, which taking away write permission would not do. Each of the three changes must
    // then return false and leave both words as they were.
    void failedRebuildKeepsTheStore()
    {
        WordStore store(workDir());
        QVERIFY(store.reset(recordsOf({"ett", "två"})));
        QVERIFY(QDir().mkdir(store.scratchPath())); // the scratch file cannot be created
        PresenceFlags flags;
        QVERIFY(!store.storeRecord(0, WordRecord{"X"}, flags));
        QVERIFY(!store.insertEmpty(0));
        QVERIFY(!store.remove(0));
        QCOMPARE(wordsOf(store.records()), (QStringList{"ett", "två"}));
        QVERIFY(QDir().rmdir(store.scratchPath()));
    }

    // A whole new content that cannot be written (a full working folder after a save) is still
    // the store's content: it is read back, and the next change that can be written puts it in
    // the file together with that change.
    void resetThatCannotBeWrittenIsKeptUntilAChangeCanBe()
    {
        WordStore store(workDir());
        QVERIFY(store.reset(recordsOf({"gammal"})));
        QVERIFY(QDir().mkdir(store.scratchPath())); // the scratch file cannot be created
        QVERIFY(!store.reset(recordsOf({"ett", "två", "tre"})));
        QCOMPARE(wordsOf(store.records()), (QStringList{"ett", "två", "tre"}));
        QCOMPARE(store.loadRecord(1).word, QStringLiteral("två"));
        QCOMPARE(store.recordCount(), 3);
        QVERIFY(store.holdsWords());
        QCOMPARE(store.indexesOfWord(QStringLiteral("tre"), 3), QList<int>{2});
        PresenceFlags flags;
        // Index 3 is the new-word position of the three words held in memory, although the file
        // has only one record. The failed change must not slip into memory either, so the words
        // are compared again after it.
        QVERIFY(!store.storeRecord(3, WordRecord{"fyra"}, flags));
        QCOMPARE(wordsOf(store.records()), (QStringList{"ett", "två", "tre"}));
        // A store opened afresh knows nothing of the content waiting in the first one, so it can
        // only show the old file.
        QCOMPARE(wordsOf(WordStore(workDir()).records()), QStringList{"gammal"}); // the file

        QVERIFY(QDir().rmdir(store.scratchPath()));
        QVERIFY(store.storeRecord(3, WordRecord{"fyra"}, flags));
        const QStringList all{"ett", "två", "tre", "fyra"};
        QCOMPARE(wordsOf(store.records()), all);
        QCOMPARE(wordsOf(WordStore(workDir()).records()), all);
    }

    // ---- Undo ----

    void undoPutsBackTheLastChange_data()
    {
        // The index is both where the change is made and what undo must return. A change that
        // touches several records is known by one index: sounds given to records 0 and 2 count as
        // 0, and words added after three records count as 3.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("index");
        QTest::addRow("a word changed") << "set" << 1;
        QTest::addRow("a word added at the end") << "set" << 3;
        QTest::addRow("an empty record inserted") << "insert" << 1;
        QTest::addRow("a word deleted") << "remove" << 2;
        QTest::addRow("sounds given to several words at once") << "sounds" << 0;
        QTest::addRow("words of a word list added") << "add words" << 3;
        QTest::addRow("the words replaced by a word list") << "replace words" << 0;
    }

    void undoPutsBackTheLastChange()
    {
        WordStore store(workDir());
        const QList<WordRecord> start = {WordRecord{"ett", "ledtråd"}, WordRecord{"två"},
                                         WordRecord{"tre"}};
        QVERIFY(store.reset(start));
        // A reset is a starting point and not a change, so it cannot be undone.
        QVERIFY(!store.canUndo());
        QFETCH(QString, change);
        QFETCH(int, index);
        PresenceFlags flags;
        if (change == "set")
            QVERIFY(store.storeRecord(index, WordRecord{"åtta"}, flags));
        else if (change == "sounds")
            QVERIFY(store.setSoundFiles({{index, "/ljud/ett.wav"}, {2, "/ljud/tre.wav"}}));
        else if (change == "insert")
            QVERIFY(store.insertEmpty(index));
        else if (change == "add words")
            QVERIFY(store.replaceRecords(start + recordsOf({"fyra", "fem"}), index));
        else if (change == "replace words")
            QVERIFY(store.replaceRecords(recordsOf({"en", "ny"}), index));
        else
            QVERIFY(store.remove(index));
        // Makes sure the change did something. Otherwise the comparison after undo would hold even
        // if undo did nothing. Whole records are compared and not just words, so a lost clue in
        // the first record would show.
        QVERIFY(store.records() != start);
        QVERIFY(store.canUndo());
        QCOMPARE(store.undo(), std::optional<int>(index));
        QCOMPARE(store.records(), start);
        QCOMPARE(WordStore(workDir()).records(), start); // the file too
        QVERIFY(!store.canUndo());
    }

    // The other fields of a word keep what they hold; an index without a record adds none.
    void soundFilesGivenToSeveralWords()
    {
        WordStore store(workDir());
        QVERIFY(store.reset({WordRecord{"ett", "ledtråd", "extra", "tips", "", "bild.png"},
                             WordRecord{"två", "", "", "", "/egen/två.wav"}, WordRecord{"tre"}}));
        // The indexes come out of order, and 7 lies beyond the three records. It is passed over
        // without making the call fail, and record 1, which is not in the list, keeps the sound it
        // had.
        QVERIFY(store.setSoundFiles({{2, "/ljud/tre.wav"}, {0, "/ljud/ett.wav"}, {7, "/x.wav"}}));
        QCOMPARE(store.records(),
                 (QList<WordRecord>{
                     WordRecord{"ett", "ledtråd", "extra", "tips", "/ljud/ett.wav", "bild.png"},
                     WordRecord{"två", "", "", "", "/egen/två.wav"},
                     WordRecord{"tre", "", "", "", "/ljud/tre.wav"}}));
    }

    void undoGoesBackStepByStep()
    {
        WordStore store(workDir());
        QVERIFY(store.reset(recordsOf({"ett", "två"})));
        PresenceFlags flags;
        QVERIFY(store.storeRecord(0, WordRecord{"ett"}, flags)); // the same: nothing to undo
        QVERIFY(store.storeRecord(2, WordRecord{}, flags)); // an empty new-word record: neither
        QVERIFY(!store.canUndo());
        // With "ett" gone, "två" moves up to index 0, so both changes carry index 0. The first
        // undo turns "TVÅ" back into "två", and the second brings "ett" back in front of it.
        QVERIFY(store.remove(0));
        QVERIFY(store.storeRecord(0, WordRecord{"TVÅ"}, flags));
        QCOMPARE(store.undo(), std::optional<int>(0));
        QCOMPARE(wordsOf(store.records()), QStringList{"två"}); // empty records at the end go
        QCOMPARE(store.undo(), std::optional<int>(0));
        QCOMPARE(wordsOf(store.records()).first(), QStringLiteral("ett"));
        QCOMPARE(store.undo(), std::nullopt);

        // An undo that cannot be written undoes nothing and can be tried again.
        QVERIFY(store.remove(0));
        QVERIFY(QDir().mkdir(store.scratchPath()));
        // This is the same answer as when nothing is left to undo, so the return value alone does
        // not tell a failed write from an empty history. The step must stay in the history for the
        // next try.
        QCOMPARE(store.undo(), std::nullopt);
        QCOMPARE(wordsOf(store.records()).first(), QStringLiteral("två"));
        QVERIFY(QDir().rmdir(store.scratchPath()));
        QCOMPARE(store.undo(), std::optional<int>(0));
        QCOMPARE(wordsOf(store.records()).first(), QStringLiteral("ett"));

        QVERIFY(store.remove(0));
        QVERIFY(store.reset(recordsOf({"ny"}))); // another exercise
        QVERIFY(!store.canUndo());
    }

    // Redo walks forward over what undo walked back, and knows when the content is the saved
    // one again; a new change ends what can be redone.
    void redoMakesAgainWhatUndoTookBack()
    {
        WordStore store(workDir());
        QVERIFY(store.reset(recordsOf({"ett", "två"})));
        QVERIFY(store.atResetContent());
        QVERIFY(!store.canRedo());
        PresenceFlags flags;
        // The words go from "ett, två" to "ett, TVÅ" and then to "TVÅ" alone. Undo therefore
        // answers 0 and then 1, and redo answers 1 and then 0, because the step undone last is
        // made again first.
        QVERIFY(store.storeRecord(1, WordRecord{"TVÅ"}, flags));
        QVERIFY(store.remove(0));
        QVERIFY(!store.atResetContent());
        QCOMPARE(store.redo(), std::nullopt); // nothing undone yet

        QCOMPARE(store.undo(), std::optional<int>(0));
        QCOMPARE(store.undo(), std::optional<int>(1));
        QCOMPARE(wordsOf(store.records()), (QStringList{"ett", "två"}));
        // The saved content is recognised when undo walks back to it, and no new reset is needed
        // for that. Going forward one step must make the answer false again.
        QVERIFY(store.atResetContent());
        QVERIFY(store.canRedo());

        QCOMPARE(store.redo(), std::optional<int>(1));
        QCOMPARE(wordsOf(store.records()), (QStringList{"ett", "TVÅ"}));
        QVERIFY(!store.atResetContent());
        QCOMPARE(store.redo(), std::optional<int>(0));
        QCOMPARE(wordsOf(WordStore(workDir()).records()), QStringList{"TVÅ"}); // the file too
        QVERIFY(!store.canRedo());
        QVERIFY(store.canUndo());

        // Back twice and forward once, then a change of its own: the rest is no longer there.
        QCOMPARE(store.undo(), std::optional<int>(0));
        QCOMPARE(store.undo(), std::optional<int>(1));
        QCOMPARE(store.redo(), std::optional<int>(1));
        // At this point the removal of "ett" is still waiting to be redone. Changing "ett" to
        // "ETT" drops it, since its index and content belonged to a list that no longer exists.
        // The two undos that follow take back "ETT" and then "TVÅ".
        QVERIFY(store.storeRecord(0, WordRecord{"ETT"}, flags));
        QVERIFY(!store.canRedo());
        QCOMPARE(store.undo(), std::optional<int>(0));
        QCOMPARE(store.undo(), std::optional<int>(1));
        QVERIFY(store.atResetContent());

        // A redo that cannot be written changes nothing and can be tried again.
        QVERIFY(QDir().mkdir(store.scratchPath()));
        QCOMPARE(store.redo(), std::nullopt);
        QVERIFY(store.atResetContent());
        QVERIFY(QDir().rmdir(store.scratchPath()));
        QCOMPARE(store.redo(), std::optional<int>(1));
        QCOMPARE(wordsOf(store.records()), (QStringList{"ett", "TVÅ"}));
        // Each line whole: a word at the end keeps its separators, so that storing the same
        // word again is no change.
        QFile file(store.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("ett|||||\r\nTVÅ|||||\r\n"));
        QVERIFY(store.storeRecord(1, WordRecord{"TVÅ"}, flags));
        QCOMPARE(store.undo(), std::optional<int>(1)); // takes back the redo, not the storing
        QCOMPARE(wordsOf(store.records()), (QStringList{"ett", "två"}));
        QCOMPARE(store.redo(), std::optional<int>(1));

        QVERIFY(store.reset(recordsOf({"ny"}))); // saved, or another exercise
        QVERIFY(!store.canRedo());
        QVERIFY(store.atResetContent());
    }

    // ---- The memo of the exercise beside the store ----

    void memoBringsBackEveryFieldWhole()
    {
        // The texts hold what a text format could damage: a letter outside Windows-1252 in the
        // path, and quotes, a tab, a backslash, the field separator and an equals sign in the
        // intro. Both numbers in the disk state are too large for 32 bits, so a narrower type on
        // the way would show. Keeping and recalling use separate memo objects, so the answer has
        // to come from the disk.
        ExerciseOutline outline;
        outline.fileName = QStringLiteral("/hem/lärare/Övningar/Ånglok ÿ ж.mvx");
        outline.proposedSaveName = QStringLiteral("Ånglok");
        outline.settings = ExerciseSettings::editorDefaults(QStringLiteral("DejaVu Sans"));
        outline.settings.goalPercent = 70;
        outline.settings.attemptsPerWord = 3;
        outline.settings.timePressure = 2;
        outline.settings.locked = true;
        outline.settings.sortedDraw = true;
        outline.settings.intro = QStringLiteral("Välkommen till provet | \"citat\" = å\tä\\ö");
        outline.settings.fontPlaces = QStringLiteral("OL");
        outline.diskState = {outline.fileName, 123456789012LL, 1797000000123LL,
                             QByteArray(64, 'a')};
        outline.speechLanguage = QStringLiteral("de");
        QVERIFY(ExerciseMemo(workDir()).keep(outline));
        QCOMPARE(ExerciseMemo(workDir()).recall(), std::optional<ExerciseOutline>(outline));
    }

    // Each row damages one thing in a memo that is otherwise whole. The replacements depend on the
    // exact spelling and spacing that encode writes and on the defaults, such as a goal of 90. If
    // one finds nothing to replace, the memo stays whole and its row fails.
    void memoThatIsNotWholeBringsNothingBack_data()
    {
        QTest::addColumn<QByteArray>("memo");
        ExerciseOutline outline{QStringLiteral("/a/b.mvx"), QStringLiteral("b"),
                                ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                FileSnapshot{}};
        const QByteArray whole = ExerciseMemo::encode(outline);
        QTest::addRow("cut off") << whole.left(whole.size() / 2);
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("a setting missing") << QByteArray(whole).replace("\"locked\"", "\"l\"");
        QTest::addRow("a number as text")
            << QByteArray(whole).replace("\"goalPercent\": 90", "\"goalPercent\": \"90\"");
        QTest::addRow("a number with a fraction")
            << QByteArray(whole).replace("\"goalPercent\": 90", "\"goalPercent\": 90.5");
        QTest::addRow("no file name")
            << QByteArray(whole).replace("\"/a/b.mvx\"", "\"\"");
        QTest::addRow("the file's state without its checksum")
            << QByteArray(whole).replace("\"checksum\"", "\"c\"");
        QTest::addRow("a speech language that is no text")
            << QByteArray(whole).replace("\"speechLanguage\": \"sv\"", "\"speechLanguage\": 7");
    }

    // A memo an editor without speech languages left brings the exercise back in Swedish.
    void memoWithoutSpeechLanguageIsSwedish()
    {
        ExerciseOutline outline{QStringLiteral("/a/b.mvx"), QStringLiteral("b"),
                                ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                FileSnapshot{}, QStringLiteral("fi")};
        const QByteArray whole = ExerciseMemo::encode(outline);
        // Confirms the text to be cut out is really there. The replacement takes the comma along
        // with the key and value, so what remains is still well formed and only the language is
        // missing.
        QVERIFY(whole.contains("\"speechLanguage\": \"fi\""));
        const std::optional<ExerciseOutline> older =
            ExerciseMemo::decode(QByteArray(whole).replace("\"speechLanguage\": \"fi\",", ""));
        QVERIFY(older);
        QCOMPARE(older->speechLanguage, QStringLiteral("sv"));
        QCOMPARE(older->settings, outline.settings);
    }

    void memoThatIsNotWholeBringsNothingBack()
    {
        QFETCH(QByteArray, memo);
        // The undamaged memo must decode, so that a refusal in a row comes from its damage and not
        // from an encoding that never worked.
        QVERIFY(ExerciseMemo::decode(ExerciseMemo::encode(
            {QStringLiteral("/a/b.mvx"), QStringLiteral("b"),
             ExerciseSettings::editorDefaults(QStringLiteral("Mirv")), FileSnapshot{}})));
        QVERIFY(!ExerciseMemo::decode(memo));
    }

    // An older memo must not come back with newer words: when the new one cannot be written,
    // there is none.
    void memoThatCannotBeWrittenLeavesNoOlderOne()
    {
        FullDisk disk(1024 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small disk needs root");
        ExerciseMemo memo(disk.path());
        ExerciseOutline outline{QStringLiteral("/a/gammal.mvx"), QStringLiteral("gammal"),
                                ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                FileSnapshot{}};
        QVERIFY(memo.keep(outline));
        // Leaves no room at all, so the second keep fails while the first memo is still on the
        // disk. After that recall must give nothing, and neither the old memo nor a piece of the
        // new one may remain.
        QVERIFY(disk.fillLeaving(0));
        outline.fileName = QStringLiteral("/a/ny.mvx");
        QVERIFY(!memo.keep(outline));
        QVERIFY(!memo.recall());
        QCOMPARE(disk.files(), QStringList());
        disk.release();
        QVERIFY(memo.keep(outline));
        QCOMPARE(memo.recall()->fileName, QStringLiteral("/a/ny.mvx"));
    }

    // ---- What the field boxes accept ----

    void fieldCharacters_data()
    {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<bool>("accepted");

        // The three kinds share most answers. The separator and the equals sign are accepted only
        // in the intro, and the euro sign everywhere but in the word.
        for (FieldKind kind : {FieldKind::Word, FieldKind::Text, FieldKind::Intro}) {
            const char *name = kind == FieldKind::Word ? "word"
                : kind == FieldKind::Text              ? "clue"
                                                       : "intro";
            QTest::addRow("%s: å", name) << QChar(u'å') << kind << true;
            QTest::addRow("%s: Ö", name) << QChar(u'Ö') << kind << true;
            QTest::addRow("%s: line feed", name) << QChar(u'\n') << kind << false;
            QTest::addRow("%s: carriage return", name) << QChar(u'\r') << kind << false;
            QTest::addRow("%s: end-of-file byte", name) << QChar(char16_t(26)) << kind << false;
            QTest::addRow("%s: not in Windows-1252", name) << QChar(u'ł') << kind << false;
            QTest::addRow("%s: euro sign", name)
                << QChar(u'€') << kind << (kind != FieldKind::Word);
            QTest::addRow("%s: separator", name)
                << QChar(u'|') << kind << (kind == FieldKind::Intro);
            QTest::addRow("%s: equals sign", name)
                << QChar(u'=') << kind << (kind == FieldKind::Intro);
        }
        // Scrambled, these become "=", "|" or a code the file cannot hold.
        QTest::addRow("word: at sign") << QChar(u'@') << FieldKind::Word << false;
        QTest::addRow("clue: at sign") << QChar(u'@') << FieldKind::Text << true;
        QTest::addRow("word: delete") << QChar(char16_t(0x7F)) << FieldKind::Word << false;
        QTest::addRow("word: inverted exclamation") << QChar(u'¡') << FieldKind::Word << false;
        QTest::addRow("word: space") << QChar(u' ') << FieldKind::Word << true;
    }

    void fieldCharacters()
    {
        QFETCH(QChar, c);
        QFETCH(FieldKind, kind);
        QFETCH(bool, accepted);
        QCOMPARE(fieldAccepts(c, kind), accepted);
        if (accepted && kind == FieldKind::Word) {
            // What the field accepts survives the exercise file's scrambling and code page.
            const QString word = QString(c);
            // Follows the way into the exercise file and back: scramble, to Windows-1252, from
            // Windows-1252, unscramble. The order matters, because it is the scrambled character
            // that has to fit the code page.
            QCOMPARE(unscrambleWord(
                         codepage::fromWindows1252(codepage::toWindows1252(scrambleWord(word)))),
                     word);
        }
    }

    // A refused character is reported only when the new text has more of it than the old one. One
    // \x01 before and one after is no addition, so the user can go on editing around it, but two
    // after one is. An empty third column means nothing was refused.
    void onlyAddedCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("refused");

        QTest::addRow("typed letter") << "kat"
                                      << "katt"
                                      << "";
        QTest::addRow("typed separator") << "kat"
                                         << "ka|t"
                                         << "|";
        QTest::addRow("pasted line break") << ""
                                           << "två\nrader"
                                           << "\n";
        QTest::addRow("imported control kept while editing") << "a\x01"
                                                             << "ab\x01"
                                                             << "";
        QTest::addRow("second copy of an imported one") << "a\x01"
                                                        << "a\x01\x01"
                                                        << "\x01";
        // Counted as one character, not as the two halves of its code.
        QTest::addRow("pasted emoji") << "glad"
                                      << "glad\U0001F600"
                                      << "\U0001F600";
        // Both emoji begin with the same surrogate and differ only in the second half. Compared
        // half by half, the new one could not be reported whole.
        QTest::addRow("second emoji beside an imported one") << "a\U0001F600"
                                                             << "a\U0001F600\U0001F601"
                                                             << "\U0001F601";
    }

    void onlyAddedCharactersAreRefused()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, refused);
        const std::optional<char32_t> found = addedRefusedCharacter(before, after, FieldKind::Text);
        // The character found is a full code point, which fromUcs4 turns into one or two QChars as
        // needed. When nothing is found, the null string compares equal to the empty one in the
        // table.
        QCOMPARE(found ? QString::fromUcs4(&*found, 1) : QString(), refused);
        if (found)
            QVERIFY(!refusalHint(*found).isEmpty());
    }
};

// Runs the tests with a core application only, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWordStore)
#include "tst_wordstore.moc"
