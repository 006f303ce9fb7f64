// Word lists brought into an exercise: spreadsheet files and KVTML read as tables, files that are
// no word list refused in a moment, and the rules of typed words applied to the rows.
#include "codepage.h"
#include "speechlanguages.h"
#include "threadcputimer.h"
#include "wordlistimport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Feeds word lists to the import code as bytes, as files in a temporary folder or as hand-built
// tables, and compares what comes out with the rows, records and Swedish messages expected. Data
// takes one path: readWordListFile or readWordList makes a WordListTable, an ImportChoice says
// which column goes into which field, checkImportedWords turns the rows into records and left-out
// words, and summarizeImport puts the result into text. Tests that need no file start at a later
// step of that path. The metatype declarations let QTest data columns carry the import types, so a
// _data slot can hold both the input and the expected result.
Q_DECLARE_METATYPE(WordRecord)
Q_DECLARE_METATYPE(WordListRow)
Q_DECLARE_METATYPE(ImportChoice)
Q_DECLARE_METATYPE(WordListTable)

namespace {

// Fills in the row and the word and leaves the other members at their defaults. That is enough for
// the tests of the headline and of the cut list, which look at how many words were left out and
// not at why.
LeftOutWord leftOutWord(int row, const QString &word)
{
    LeftOutWord left;
    left.row = row;
    left.word = word;
    return left;
}

// The rows of a table numbered from 1, as a file with no empty row would give them.
WordListTable tableOf(const QList<QStringList> &rows)
{
    // The kind, the locales and the cut flag keep their defaults. Tests that pass table.kind on to
    // summarizeImport therefore rely on the default kind giving messages that begin with "Rad".
    WordListTable table;
    table.read = true;
    int number = 0;
    for (const QStringList &cells : rows) {
        table.rows.append({++number, cells});
        // The widest row decides the column count, and shorter rows are not padded. {{"", "",
        // "bara här"}, {"ko"}} gives 3 columns and a second row with a single cell, so code
        // reading the table must cope with a column beyond a row's end.
        table.columnCount = std::max<int>(table.columnCount, cells.size());
    }
    return table;
}

QByteArray utf16LittleEndianWithMark(const QString &text)
{
    // U+FEFF written low byte first, the mark that tells a reader both the encoding and the byte
    // order.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        // Low byte first, to agree with the mark: å, U+00E5, becomes E5 00. Taking the text one
        // QChar at a time also keeps surrogate pairs right, since each half is a 16-bit unit of
        // its own.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Several tests count on the details here. The third language has an empty name, the second entry
// lists its translations out of order and lacks English, the third entry has no text, and the
// fourth has a text element nested in a conjugation. Changing an entry changes the row numbers and
// messages expected in readsKvtmlWithThreeLanguages.
const QString kvtmlWithThreeLanguages = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
    "<kvtml version=\"2.0\">\n"
    " <information><generator>Parley</generator><title>Djur</title></information>\n"
    " <identifiers>\n"
    "  <identifier id=\"0\"><name>Svenska</name><locale>sv</locale></identifier>\n"
    "  <identifier id=\"1\"><name>Engelska</name><locale>en</locale></identifier>\n"
    "  <identifier id=\"2\"><name></name><locale>de</locale></identifier>\n"
    " </identifiers>\n"
    " <entries>\n"
    "  <entry id=\"0\">\n"
    "   <translation id=\"0\"><text>älg</text></translation>\n"
    "   <translation id=\"1\"><text>moose</text><comment>stort</comment></translation>\n"
    "   <translation id=\"2\"><text>Elch</text></translation>\n"
    "  </entry>\n"
    "  <entry id=\"1\">\n"
    "   <translation id=\"2\"><text>Bär</text></translation>\n"
    "   <translation id=\"0\"><text> björn </text></translation>\n"
    "  </entry>\n"
    "  <entry id=\"2\"><translation id=\"0\"><text></text></translation></entry>\n"
    "  <entry id=\"3\">\n"
    "   <translation id=\"0\"><text>gå</text>\n"
    "    <conjugation><tense>presens</tense>\n"
    "     <singular><firstperson><text>går</text></firstperson></singular>\n"
    "    </conjugation>\n"
    "   </translation>\n"
    "   <translation id=\"1\"><text>walk</text></translation>\n"
    "  </entry>\n"
    " </entries>\n"
    " <lessons><container><name>Lektion 1</name><entry id=\"0\"/></container></lessons>\n"
    "</kvtml>\n");

} // namespace

// QTest runs each private slot as a test, and a slot with a _data partner once for each data row.
// The temporary folder is shared by the whole object and is removed with it, so files from one
// test are still there in the next.
class TestWordListImport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Gives the path of the written file, or an empty string if it could not be opened or not all
    // bytes were accepted. The QFile closes as the function returns, so buffered bytes are on
    // their way to disk before the caller opens the path for reading. A name used again overwrites
    // the earlier file, as happens with lista.csv for each data row.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    void readsSpreadsheetFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<WordListRow>>("rows");

        // In Windows-1252 å is the single byte E5, which followed by "d" is not valid UTF-8, so
        // the reader has to fall back to the code page. Inside quotes a semicolon and a line break
        // belong to the cell, and a doubled quote stands for one.
        QTest::addRow("Calc CSV in Windows-1252: semicolons, quotes, a line break in a cell")
            << codepage::toWindows1252(u"Ord;Ledtråd\r\n"
                                       u"älg;\"Stort djur; i skogen\"\r\n"
                                       u"\"björn\";\"Säger \"\"brum\"\"\"\r\n"
                                       u"häst;\"Rad ett\nrad två\"\r\n")
            << QList<WordListRow>{{1, {"Ord", "Ledtråd"}},
                                  {2, {"älg", "Stort djur; i skogen"}},
                                  {3, {"björn", "Säger \"brum\""}},
                                  {4, {"häst", "Rad ett\nrad två"}}};
        QTest::addRow("UTF-8 with a mark, commas, empty rows skipped with their numbers")
            << QByteArray("\xEF\xBB\xBF"
                          "ord,ledtr\xC3\xA5"
                          "d,extra\n"
                          "\xC3\xB6ga,\"syn, ser\",x\n"
                          "\n"
                          ",\n"
                          "   \n"
                          "sol , het\n")
            << QList<WordListRow>{{1, {"ord", "ledtråd", "extra"}},
                                  {2, {"öga", "syn, ser", "x"}},
                                  {6, {"sol", "het"}}};
        // The last row has no line end and must still be counted.
        QTest::addRow("UTF-8 without a mark")
            << QByteArray("\xC3\xA5;\xC3\xA4\n\xC3\xB6;\xC3\xA9")
            << QList<WordListRow>{{1, {"å", "ä"}}, {2, {"ö", "é"}}};
        // The first line has a tab, a comma and a semicolon, one of each, and the tab must win.
        // Splitting at either of the others would cut the clue in pieces.
        QTest::addRow("tabs, with commas and semicolons in the cells")
            << codepage::toWindows1252(u"katt\tdjur, litet; jamar\nhund\tskäller\n")
            << QList<WordListRow>{{1, {"katt", "djur, litet; jamar"}}, {2, {"hund", "skäller"}}};
        QTest::addRow("UTF-16 with a mark, as a spreadsheet's Unicode text")
            << utf16LittleEndianWithMark(QStringLiteral("ko\tmu\r\nfår\tbä\r\n"))
            << QList<WordListRow>{{1, {"ko", "mu"}}, {2, {"får", "bä"}}};
        QTest::addRow("carriage returns alone end the rows")
            << QByteArray("a;b\rc;d\r") << QList<WordListRow>{{1, {"a", "b"}}, {2, {"c", "d"}}};
        // The line break after "b" falls inside the open quote, so the result is one row with two
        // cells and not two rows.
        QTest::addRow("a quote never closed runs to the end")
            << QByteArray("a;\"b\nc") << QList<WordListRow>{{1, {"a", "b\nc"}}};
        // With no separator anywhere, each line becomes a row of one cell.
        QTest::addRow("one column")
            << QByteArray("sol\nmåne\n") << QList<WordListRow>{{1, {"sol"}}, {2, {"måne"}}};
    }

    void readsSpreadsheetFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<WordListRow>, rows);
        const WordListTable table = readWordListFile(writeFile(QStringLiteral("lista.csv"), bytes));
        // Checked first, so that a refused file fails with the reader's own reason instead of with
        // a difference in the rows.
        QVERIFY2(table.read, qPrintable(table.reason));
        QCOMPARE(table.kind, WordListKind::Separated);
        QCOMPARE(table.rows, rows);
        // The width is worked out from the expected rows, not from the table, so the column count
        // is tested independently. Rows of 3, 3 and 2 cells must give 3.
        int widest = 0;
        for (const WordListRow &row : rows)
            widest = std::max<int>(widest, row.cells.size());
        QCOMPARE(table.columnCount, widest);
    }

    void headingNamesTheColumns()
    {
        // An empty heading leaves the bare column number, and a long one is cut: the third has 34
        // characters, of which the first 30 are kept, the last of them a space, before the "…".
        const WordListTable table =
            tableOf({{"Svenska", "", "Engelska med ett mycket långt namn"}, {"hund", "x", "dog"}});
        QCOMPARE(columnTitles(table, false), (QStringList{"Kolumn 1", "Kolumn 2", "Kolumn 3"}));
        QCOMPARE(columnTitles(table, true),
                 (QStringList{"Kolumn 1: Svenska", "Kolumn 2",
                              "Kolumn 3: Engelska med ett mycket långt …"}));
    }

    void headingIsRecognised_data()
    {
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<ImportChoice>("proposed");
        // The proposal when no heading is recognised: the word column keeps its default, the first
        // column, the clue comes from the second, and the first row counts as a word.
        ImportChoice plain;
        plain.clueColumn = 1;
        QTest::addRow("no heading") << QStringList{"älg", "Skogens kung", ""} << plain;
        // Names of languages are not names of fields, so this row is not taken for a heading and
        // would be imported like the others.
        QTest::addRow("a heading of other names")
            << QStringList{"Svenska", "Engelska", "Bild"} << plain;
        ImportChoice allFields;
        allFields.firstRowIsHeading = true;
        allFields.wordColumn = 0;
        allFields.clueColumn = 1;
        allFields.extraInfoColumn = 2;
        allFields.tipColumn = 3;
        QTest::addRow("the editor's own names") << QStringList{"Ord", "Ledtråd", "Extra-info", "Tips"}
                                                << allFields;
        // Names match whatever their case and with spaces around them, in Swedish or English. Once
        // a heading is recognised the columns come from it alone: "Bild" matches no field and
        // nothing names a clue, so the clue is noColumn and not the usual second column.
        ImportChoice shuffled;
        shuffled.firstRowIsHeading = true;
        shuffled.wordColumn = 2;
        shuffled.clueColumn = noColumn;
        shuffled.tipColumn = 0;
        shuffled.extraInfoColumn = 3;
        QTest::addRow("other order, case and English")
            << QStringList{"TIP", "Bild", " word ", "Extra info"} << shuffled;
        // Two known names are not enough. Without a word column the whole heading is disregarded
        // and the proposal is the plain one.
        QTest::addRow("fields named but no word column")
            << QStringList{"Ledtråd", "Tips", "x"} << plain;
    }

    void headingIsRecognised()
    {
        QFETCH(QStringList, firstRow);
        QFETCH(ImportChoice, proposed);
        // The second row has four cells, so the table is four columns wide even where the first
        // row has three.
        const WordListTable table = tableOf({firstRow, {"hund", "x", "y", "z"}});
        QCOMPARE(proposedChoice(table), proposed);
    }

    void readsKvtmlWithThreeLanguages()
    {
        const WordListTable table = readWordListFile(
            writeFile(QStringLiteral("djur.kvtml"), kvtmlWithThreeLanguages.toUtf8()));
        QVERIFY2(table.read, qPrintable(table.reason));
        QCOMPARE(table.kind, WordListKind::Kvtml);
        QCOMPARE(table.columnCount, 3);
        // A language without a name is called by its place; a KVTML file has no heading row.
        QCOMPARE(columnTitles(table, true), (QStringList{"Svenska", "Engelska", "de"}));
        // The entry without any text is no row; the inflections' texts are not the word's.
        QCOMPARE(table.rows,
                 (QList<WordListRow>{{1, {"älg", "moose", "Elch"}},
                                     {2, {"björn", "", "Bär"}},
                                     {4, {"gå", "walk", ""}}}));
        // The heading flag is set on purpose for a kind of file that has no heading: "Elch" from
        // the first entry must still come in. The fourth entry has the clue "gå" but no German
        // word, so it is reported, and under number 4 because the empty third entry keeps its
        // place in the count.
        const WordListImport import = checkImportedWords(
            table, ImportChoice{.wordColumn = 2, .clueColumn = 0, .firstRowIsHeading = true}, {});
        QCOMPARE(import.records, (QList<WordRecord>{{"Elch", "älg"}, {"Bär", "björn"}}));
        QCOMPARE(summarizeImport(import, table.kind).details,
                 QStringList{"Ord nr 4: ordet saknas."});
    }

    // The language of each column as the file names it, so that the exercise can be spoken in
    // the language of the words.
    void kvtmlLanguagesAreKept()
    {
        const WordListTable table = readWordList(kvtmlWithThreeLanguages.toUtf8());
        QVERIFY2(table.read, qPrintable(table.reason));
        QCOMPARE(table.locales, (QStringList{"sv", "en", "de"}));
        // The import result goes in along with the table and the choice, because a language is
        // given only if words came in.
        const auto spokenIn = [&table](int wordColumn) {
            const ImportChoice choice{.wordColumn = wordColumn};
            return importedSpeechLanguage(table, choice, checkImportedWords(table, choice, {}));
        };
        QCOMPARE(spokenIn(2), QStringLiteral("de"));
        // The file says just "en", which has to be turned into one of the speech languages, here
        // "en-gb".
        QCOMPARE(spokenIn(1), QStringLiteral("en-gb"));
        QCOMPARE(spokenIn(0), QStringLiteral("sv"));
        // No word came in: the exercise keeps its language.
        QCOMPARE(importedSpeechLanguage(table, ImportChoice{.wordColumn = 2}, WordListImport{}),
                 QString());
        // A spreadsheet names no language.
        const WordListTable separated = readWordList("Hund;hund\nKatze;katt\n");
        // The words did come in this time, so the empty answer is due to the table having no
        // locale for the column.
        QCOMPARE(importedSpeechLanguage(separated, ImportChoice{},
                                        checkImportedWords(separated, ImportChoice{}, {})),
                 QString());
    }

    // Text as macOS and some web pages write it, with the letter and its dots as two characters,
    // is the same text as the teacher types; a character that cannot be saved is named so that
    // the teacher can find it, also when it is invisible or outside the 16-bit range; an entity
    // the file does not declare leaves the word out rather than changing it.
    void importedTextIsComposedOrNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<WordRecord>>("records");
        QTest::addColumn<QStringList>("leftOut");

        const QByteArray kvtmlStart =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
            "<kvtml version=\"2.0\"><entries>";
        // Puts the word and the clue into the XML as they are, unescaped, so that a data row can
        // pass entities through to the parser. The translation ids 0 and 1 become the first and
        // second column although no identifiers are declared.
        const auto kvtmlEntry = [](const QByteArray &word, const QByteArray &clue) {
            return "<entry><translation id=\"0\"><text>" + word
                + "</text></translation><translation id=\"1\"><text>" + clue
                + "</text></translation></entry>";
        };
        // CC 88 is U+0308 and CC 8A is U+030A, the marks that join with the letter before them
        // into ä and å. The ä in "bär" is already one character and must come through unchanged.
        QTest::addRow("decomposed letters in a spreadsheet")
            << QByteArray("a\xCC\x88pple;bla\xCC\x8A b\xC3\xA4r\n")
            << QList<WordRecord>{{"äpple", "blå bär"}} << QStringList();
        QTest::addRow("decomposed letters in KVTML")
            << kvtmlStart + kvtmlEntry("bjo\xCC\x88rn", "Ba\xCC\x88r") + "</entries></kvtml>"
            << QList<WordRecord>{{"björn", "Bär"}} << QStringList();
        // Unicode has no single character for q with two dots, so the mark is left over after
        // composing. The message shows it on a dotted circle, as it could hardly be seen alone.
        QTest::addRow("a mark that composes with nothing")
            << QByteArray("q\xCC\x88;x\n") << QList<WordRecord>()
            << QStringList{"Rad 1: ”q̈” – ordet har tecknet ”◌̈” (U+0308), som inte kan sparas i "
                           "en övning."};
        // U+1F600 takes two 16-bit units in a QString and must be named as one character with its
        // full code. In the second row the sun, U+2600, is followed by the invisible U+FE0F, and
        // the message names the first character that cannot be saved.
        QTest::addRow("an emoji")
            << QByteArray("glad\xF0\x9F\x98\x80;x\nsol;varm \xE2\x98\x80\xEF\xB8\x8F\n")
            << QList<WordRecord>()
            << QStringList{"Rad 1: ”glad😀” – ordet har tecknet ”😀” (U+1F600), som inte kan "
                           "sparas i en övning.",
                           "Rad 2: ”sol” – ledtråden har tecknet ”☀” (U+2600), som inte kan "
                           "sparas i en övning."};
        // A character that shows nothing is given by its code alone, without quotes around it. The
        // literal is split because the "d" of "dag" would be read as part of the hex escape.
        QTest::addRow("an invisible space")
            << QByteArray("god\xE2\x80\x8B"
                          "dag\n")
            << QList<WordRecord>()
            << QStringList{"Rad 1: ”god\u200Bdag” – ordet har tecknet U+200B, som inte kan "
                           "sparas i en övning."};
        // Both &amp; and the character reference &#229; are part of XML itself and are resolved to
        // "&" and "å". The names e and ovs are declared nowhere, and the message quotes them with
        // the text as it stood in the file. The two bad entries do not stop the third from coming
        // in.
        QTest::addRow("an entity the file does not declare")
            << kvtmlStart + kvtmlEntry("x&e;y", "ok") + kvtmlEntry("hund", "v&ovs;ff")
                + kvtmlEntry("katt &amp; r&#229;tta", "mjau") + "</entries></kvtml>"
            << QList<WordRecord>{{"katt & råtta", "mjau"}}
            << QStringList{"Ord nr 1: ”x&e;y” – ordet har ”&e;”, en XML-entitet som filen inte "
                           "förklarar.",
                           "Ord nr 2: ”hund” – ledtråden har ”&ovs;”, en XML-entitet som filen "
                           "inte förklarar."};
    }

    void importedTextIsComposedOrNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<WordRecord>, records);
        QFETCH(QStringList, leftOut);
        const WordListTable table = readWordList(bytes);
        QVERIFY2(table.read, qPrintable(table.reason));
        // The word column is left at its default, the first, for spreadsheet and KVTML rows alike.
        const WordListImport import = checkImportedWords(table, ImportChoice{.clueColumn = 1}, {});
        QCOMPARE(import.records, records);
        QCOMPARE(summarizeImport(import, table.kind).details, leftOut);
    }

    // A file written by hand may leave out the identifiers: each language its translations
    // name still becomes a column.
    void kvtmlWithoutIdentifiers()
    {
        // The columns come in the order the ids are first met, sv and then en. The second entry
        // has them the other way round, and its texts must still land under the right language.
        // With no names to show, the titles are numbered.
        const WordListTable table =
            readWordList("<kvtml version=\"2.0\"><entries>"
                         "<entry id=\"0\"><translation id=\"sv\"><text>sol</text></translation>"
                         "<translation id=\"en\"><text>sun</text></translation></entry>"
                         "<entry id=\"1\"><translation id=\"en\"><text>moon</text></translation>"
                         "<translation id=\"sv\"><text>m\xC3\xA5ne</text></translation></entry>"
                         "</entries></kvtml>");
        QVERIFY2(table.read, qPrintable(table.reason));
        QCOMPARE(columnTitles(table, false), (QStringList{"Språk 1", "Språk 2"}));
        QCOMPARE(table.rows, (QList<WordListRow>{{1, {"sol", "sun"}}, {2, {"måne", "moon"}}}));
    }

    void refusesWhatIsNoWordList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        QTest::addRow("empty file") << QByteArray() << "Filen innehåller inga ord.";
        QTest::addRow("blank lines only")
            << QByteArray(" \r\n\t\t\r\n   \n") << "Filen innehåller inga ord.";
        QTest::addRow("KVTML without entries")
            << QByteArray("<kvtml version=\"2.0\"><identifiers/></kvtml>")
            << "Filen innehåller inga ord.";
        // The entry is written just as in version 2.0 and could be read, so it is the version
        // number that must lead to the refusal.
        QTest::addRow("newer KVTML")
            << QByteArray("<?xml version=\"1.0\"?><kvtml version=\"3.0\"><entries><entry>"
                          "<translation id=\"0\"><text>hund</text></translation></entry>"
                          "</entries></kvtml>")
            << "Filen är en KVTML-fil av en nyare sort; bara KVTML 2.0 kan läsas. "
               "Spara den som KVTML 2.0 i det program som skrev den.";
        // This root has no version attribute and its entries use other elements, yet the file must
        // be told apart from XML that is not KVTML at all.
        QTest::addRow("older KVTML")
            << QByteArray("<?xml version=\"1.0\"?><kvtml><e><o>hund</o><t>dog</t></e></kvtml>")
            << "Filen är en KVTML-fil av en äldre sort; bara KVTML 2.0 kan läsas. "
               "Spara den på nytt i KWordQuiz eller Parley.";
        QTest::addRow("broken KVTML")
            << QByteArray("<kvtml version=\"2.0\">\n<entries>\n<entry><translation id=\"0\">"
                          "<text>hund</translation>\n")
            << "KVTML-filen är skadad (fel på rad 3).";
        QTest::addRow("other XML") << QByteArray("<?xml version=\"1.0\"?><html><p>ord</p></html>")
                                   << "Filen är en XML-fil men ingen ordlista från KWordQuiz "
                                      "eller Parley (KVTML).";
        // The bytes contain NUL, so QByteArrayLiteral is needed: it takes its length from the
        // array, while a QByteArray made from a plain C string would end at the first NUL.
        QTest::addRow("a picture")
            << QByteArrayLiteral("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0")
            << "Filen är ingen textfil och kan inte vara en ordlista.";
        // One byte over the limit, the smallest file that must be refused for its size.
        QTest::addRow("larger than any word list")
            << QByteArray(wordListFileLimit + 1, 'a')
            << "Filen är för stor för att vara en ordlista (över 8 MB).";
    }

    void refusesWhatIsNoWordList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const WordListTable table = readWordListFile(writeFile(QStringLiteral("x.txt"), bytes));
        QVERIFY(!table.read);
        QCOMPARE(table.reason, reason);
        // A refused file must leave no rows behind that a caller could import by mistake.
        QVERIFY(table.rows.isEmpty());
    }

    void missingFileIsTold()
    {
        const WordListTable table = readWordListFile(dir.filePath(QStringLiteral("borta.csv")));
        QVERIFY(!table.read);
        QCOMPARE(table.reason, QStringLiteral("Filen finns inte."));
    }

    // Whatever a file holds, reading it and checking its rows takes a moment and the table
    // stays small.
    void hostileFilesAreRefusedOrReadInTime_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");

        QTest::addRow("50 MB on one line") << QByteArray(50 * 1024 * 1024, 'x') << false;
        QByteArray noise(2 * 1024 * 1024, '\0');
        // The fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (char &c : noise)
            c = char(random.bounded(256));
        QTest::addRow("2 MB of random bytes") << noise << false;
        // Random bytes without NUL and line ends, as a file of some program might be.
        QByteArray noNul = noise;
        // Maps each byte to the range 0x20 to 0xFF: 0x0A becomes 0x2A and 0xFF becomes 0x3F. The
        // cast matters where char is signed, since a negative remainder would give values below
        // 0x20, control characters among them.
        for (char &c : noNul)
            c = char(0x20 + quint8(c) % 0xE0);
        QTest::addRow("2 MB of random text bytes") << noNul << true;
        QTest::addRow("7 MB on one line, within the limit") << QByteArray(7 << 20, 'y') << true;
        // More than three million rows in 6 MB, which is within the size limit, so it is the row
        // limit that must keep the table small.
        QTest::addRow("millions of one-letter rows") << QByteArray("a\n").repeated(3 << 20) << true;
        QTest::addRow("millions of cells on one line")
            << QByteArray("a;").repeated(3 << 20) << true;
        // Four bytes repeated 2,097,152 times make exactly 8 MB, and a file of that size must
        // still be read.
        QTest::addRow("millions of quoted cells") << QByteArray("\"x\";").repeated(2 << 20) << true;
    }

    void hostileFilesAreRefusedOrReadInTime()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        const QString path = writeFile(QStringLiteral("fientlig.csv"), bytes);
        // Without this check a failed write would pass for a quick refusal in the rows that expect
        // one.
        QVERIFY(!path.isEmpty());
        bytes.clear();

        // Started after the file is written, so the time covers reading, checking and summarising
        // but not the preparation of the test.
        ThreadCpuTimer clock;
        clock.start();
        const WordListTable table = readWordListFile(path);
        // All four fields are given a column, so that the checks of each field count towards the
        // time.
        const WordListImport import = checkImportedWords(
            table, ImportChoice{.clueColumn = 1, .extraInfoColumn = 2, .tipColumn = 3}, {});
        const ImportSummary summary = summarizeImport(import, table.kind);
        QVERIFY2(clock.elapsedMs() < 2000, qPrintable(QString::number(clock.elapsedMs())));

        QCOMPARE(table.read, read);
        QVERIFY(table.rows.size() <= wordListRowLimit);
        QVERIFY(table.columnCount <= wordListColumnLimit);
        QVERIFY(import.records.size() <= maxExerciseRecords);
        // The list names at most 200 words and then says how many more there are, which makes 201
        // lines, so this bound leaves room for one closing line more.
        QVERIFY(summary.details.size() <= 202);
    }

    void rulesOfTypedWords_data()
    {
        QTest::addColumn<WordListTable>("table");
        QTest::addColumn<ImportChoice>("choice");
        QTest::addColumn<QStringList>("existingWords");
        QTest::addColumn<QList<WordRecord>>("records");
        QTest::addColumn<QStringList>("leftOut");

        // The word comes from the first column by default, and extra info and tip have no column.
        const ImportChoice wordAndClue{.clueColumn = 1};
        // The third cell belongs to no chosen column, so it is dropped and the extra info stays
        // empty.
        QTest::addRow("columns into fields, one of them none")
            << tableOf({{"hund", "djur", "extra", "tips"}})
            << ImportChoice{.clueColumn = 1, .tipColumn = 3} << QStringList()
            << QList<WordRecord>{{"hund", "djur", "", "tips"}} << QStringList();
        QTest::addRow("the word from another column")
            << tableOf({{"dog", "hund"}}) << ImportChoice{.wordColumn = 1, .clueColumn = 0}
            << QStringList() << QList<WordRecord>{{"hund", "dog"}} << QStringList();
        QTest::addRow("heading row")
            << tableOf({{"Ord", "Ledtråd"}, {"katt", "jamar"}})
            << ImportChoice{.clueColumn = 1, .firstRowIsHeading = true} << QStringList()
            << QList<WordRecord>{{"katt", "jamar"}} << QStringList();
        // The first row has text, but in a column nobody chose, so it gives neither a record nor a
        // message. The second row ends before the clue column, which counts as an empty clue.
        QTest::addRow("nothing in the chosen columns is skipped quietly")
            << tableOf({{"", "", "bara här"}, {"ko"}}) << wordAndClue << QStringList()
            << QList<WordRecord>{{"ko"}} << QStringList();
        QTest::addRow("a clue without a word")
            << tableOf({{"", "ledtråd"}}) << wordAndClue << QStringList() << QList<WordRecord>()
            << QStringList{"Rad 1: ordet saknas."};
        QTest::addRow("a letter the exercise file cannot hold")
            << tableOf({{"ŋatt", "x"}, {"mat", "ж"}}) << wordAndClue << QStringList()
            << QList<WordRecord>()
            << QStringList{"Rad 1: ”ŋatt” – ordet har tecknet ”ŋ” (U+014B), som inte kan sparas "
                           "i en övning.",
                           "Rad 2: ”mat” – ledtråden har tecknet ”ж” (U+0436), som inte kan "
                           "sparas i en övning."};
        // A line break is described in words, while the other two characters are shown with their
        // codes.
        QTest::addRow("the field separator, a line break and a key sign")
            << tableOf({{"katt", "a|b"}, {"häst", "rad\nrad"}, {"a=b"}})
            << ImportChoice{.clueColumn = 1} << QStringList() << QList<WordRecord>()
            << QStringList{"Rad 1: ”katt” – ledtråden har tecknet ”|” (U+007C), som inte kan "
                           "sparas i en övning.",
                           "Rad 2: ”häst” – ledtråden har en radbrytning, som inte kan sparas i "
                           "en övning.",
                           "Rad 3: ”a=b” – ordet har tecknet ”=” (U+003D), som inte kan sparas i "
                           "en övning."};
        // Both sides of each limit are tried. A word of 23 letters with a clue of 250 comes in,
        // while a word of 24 and a tip of 251 are refused. The message quotes up to 30 characters
        // of a word, so these 24 are shown whole.
        const QString longest(importWordLimit, u'å');
        const QString tooLong(importWordLimit + 1, u'ä');
        QTest::addRow("longer than the boxes allow")
            << tableOf(
                   {{longest, QString(250, u'l')}, {tooLong}, {"tips", "", "", QString(251, u't')}})
            << ImportChoice{.clueColumn = 1, .tipColumn = 3} << QStringList()
            << QList<WordRecord>{{longest, QString(250, u'l')}}
            << QStringList{"Rad 2: ”" + tooLong.left(30) + "” – ordet är längre än 23 tecken.",
                           "Rad 3: ”tips” – tips-texten är längre än 250 tecken."};
        // Case makes a difference: "Ko" is another word than "ko". The third row repeats the first
        // exactly and is refused although its clue is new, with the row of the first one named.
        QTest::addRow("a word twice in the file")
            << tableOf({{"ko", "mu"}, {"Ko", "stor"}, {"ko", "igen"}}) << wordAndClue
            << QStringList() << QList<WordRecord>{{"ko", "mu"}, {"Ko", "stor"}}
            << QStringList{"Rad 3: ”ko” – finns redan på rad 1."};
        // The empty string among the existing words must not disturb the comparison with the
        // others.
        QTest::addRow("a word the exercise has")
            << tableOf({{"ko"}, {"get"}}) << wordAndClue << QStringList{"", "ko"}
            << QList<WordRecord>{{"get"}} << QStringList{"Rad 1: ”ko” – finns redan i övningen."};
        // Counts from 1 to one below the maximum, which gives 998 words where 999 fit.
        QStringList full;
        for (int i = 1; i < maxExerciseRecords; ++i)
            full << QStringLiteral("ord%1").arg(i);
        // "a" takes the last place. "ord5" comes after the exercise is full but is still reported
        // as a duplicate, and only "b" and "c" are counted as words there was no room for.
        QTest::addRow("room for one more word")
            << tableOf({{"a"}, {"ord5"}, {"b"}, {"c"}}) << wordAndClue << full
            << QList<WordRecord>{{"a"}}
            << QStringList{"Rad 2: ”ord5” – finns redan i övningen.",
                           "2 ord till fick inte plats: en övning rymmer högst 999 ord."};
    }

    void rulesOfTypedWords()
    {
        QFETCH(WordListTable, table);
        QFETCH(ImportChoice, choice);
        QFETCH(QStringList, existingWords);
        QFETCH(QList<WordRecord>, records);
        QFETCH(QStringList, leftOut);
        const WordListImport import = checkImportedWords(table, choice, existingWords);
        QCOMPARE(import.records, records);
        QCOMPARE(summarizeImport(import, table.kind).details, leftOut);
    }

    void fileIsReadUpToTheRowLimit()
    {
        QByteArray bytes;
        for (int i = 0; i < wordListRowLimit + 5; ++i)
            bytes += "ord" + QByteArray::number(i) + "\n\n";
        const WordListTable table = readWordListFile(writeFile(QStringLiteral("lång.txt"), bytes));
        QCOMPARE(table.rows.size(), wordListRowLimit);
        QCOMPARE(table.rows.last().number, 2 * wordListRowLimit - 1);
        QVERIFY(table.cut);
        const WordListImport import = checkImportedWords(table, ImportChoice{}, {});
        QCOMPARE(import.records.size(), maxExerciseRecords);
        // Words without room are counted and not listed one by one: 10,000 read less 999 taken
        // gives the 9001 in the text.
        QCOMPARE(import.leftOutForSpace, wordListRowLimit - maxExerciseRecords);
        QCOMPARE(summarizeImport(import, table.kind).details,
                 (QStringList{"9001 ord till fick inte plats: en övning rymmer högst 999 ord.",
                              "Filen är längre än en ordlista kan vara: efter rad 19999 lästes "
                              "inget mer."}));
    }

    void summaryHeadline_data()
    {
        QTest::addColumn<int>("came");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("headline");
        QTest::addRow("nothing") << 0 << 0 << "Inga ord hämtades in.";
        QTest::addRow("all") << 12 << 0 << "12 ord hämtades in.";
        // The colon leads on to the list of details, so it appears when something was left out and
        // is missing when nothing was.
        QTest::addRow("some left out") << 1 << 3 << "1 ord hämtades in. 3 togs inte med:";
        QTest::addRow("all left out") << 0 << 2 << "Inga ord hämtades in. 2 togs inte med:";
    }

    void summaryHeadline()
    {
        QFETCH(int, came);
        QFETCH(int, left);
        QFETCH(QString, headline);
        // The result is put together by hand, so the headline is tested on its counts alone,
        // without any reading or checking.
        WordListImport import;
        for (int i = 0; i < came; ++i)
            import.records.append(WordRecord{QString::number(i)});
        for (int i = 0; i < left; ++i)
            import.leftOut.append(leftOutWord(i + 1, QString()));
        QCOMPARE(summarizeImport(import, WordListKind::Separated).headline, headline);
    }

    void longListOfLeftOutWordsIsCut()
    {
        WordListImport import;
        // Of 250 words the first 200 are listed, and the last line accounts for the other 50, so
        // the details have 201 lines.
        for (int i = 0; i < 250; ++i)
            import.leftOut.append(leftOutWord(i + 1, QStringLiteral("x")));
        const QStringList details = summarizeImport(import, WordListKind::Separated).details;
        QCOMPARE(details.size(), 201);
        QCOMPARE(details.last(), QStringLiteral("… och 50 till."));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// here because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestWordListImport)
#include "tst_wordlistimport.moc"
