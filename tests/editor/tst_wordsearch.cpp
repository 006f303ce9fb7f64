// Search steps over the working store: the first match after the one found last, "not found"
// once after the last match, letter case and Swedish letters aside.
#include "wordsearch.h"
#include "wordstore.h"

#include <QTemporaryDir>
#include <QTest>

class WordSearchTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    WordStore storeWith(const QList<WordRecord> &records)
    {
        WordStore store(dir.path() + u'/');
        if (!store.reset(records))
            qFatal("the store cannot be written");
        return store;
    }

    const QList<WordRecord> animals = {
        {"katt", "ett husdjur", "", "", "/arkiv/Ljud/katt.wav", "/arkiv/Bilder/katt.jpg"},
        {"häst", "ett stort husdjur", "Hästen äter hö.", "", "", ""},
        {"älg", "skogens konung", "", "Börjar på Ä", "/hem/älg.mp3", ""},
        {"KATTUGGLA", "en fågel", "", "", "/arkiv/Ljud/uggla.wav", ""},
        {"", "", "", "", "", ""},
        {"strå", "ett HUSDJUR äter det", "", "", "", "/arkiv/Bilder/strå.png"},
    };

private slots:
    // Each row: the text and field searched, then the records found by the steps in turn
    // (-1: "ej funnet").
    void steps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SearchField>("field");
        QTest::addColumn<QList<int>>("found");
        QTest::addRow("a word, then not found, then from the top again")
            << "KATT" << SearchField::Word << QList<int>{0, 3, -1, 0};
        QTest::addRow("small letters in the record, capitals in the search")
            << "HUSDJUR" << SearchField::Clue << QList<int>{0, 1, 5, -1};
        QTest::addRow("Swedish letters of either case")
            << "ÄLG" << SearchField::Word << QList<int>{2, -1};
        QTest::addRow("a piece inside the text")
            << "ÄTER" << SearchField::ExtraInfo << QList<int>{1, -1, 1};
        QTest::addRow("tip") << "Ä" << SearchField::Tip << QList<int>{2, -1};
        QTest::addRow("the sound's folder matches every sound in it")
            << "/ARKIV/LJUD" << SearchField::SoundFile << QList<int>{0, 3, -1};
        QTest::addRow("picture") << "STRÅ" << SearchField::PictureFile << QList<int>{5, -1};
        QTest::addRow("nothing anywhere") << "ZEBRA" << SearchField::Word << QList<int>{-1, -1};
    }

    void steps()
    {
        QFETCH(QString, text);
        QFETCH(SearchField, field);
        QFETCH(QList<int>, found);
        const WordStore store = storeWith(animals);
        WordSearch search{text, int(field)};
        for (int expected : found) {
            QCOMPARE(searchStep(search, store), expected);
            QCOMPARE(search.lastFound, expected);
        }
    }

    // A new search string goes on after the record found last; records added behind it are
    // found, records before it only after a "not found".
    void goesOnFromTheLastMatch()
    {
        WordStore store = storeWith(animals);
        WordSearch search{"KATT", int(SearchField::Word)};
        QCOMPARE(searchStep(search, store), 0);
        search.text = QStringLiteral("HÄST");
        QCOMPARE(searchStep(search, store), 1);
        search.text = QStringLiteral("KATT");
        QCOMPARE(searchStep(search, store), 3);

        PresenceFlags flags;
        QVERIFY(store.storeRecord(6, WordRecord("kattunge"), flags));
        QCOMPARE(searchStep(search, store), 6);
        QCOMPARE(searchStep(search, store), -1);
        QCOMPARE(searchStep(search, store), 0);
    }

    void beforeTheFirstSearchNothingIsFound()
    {
        const WordStore store = storeWith(animals);
        WordSearch search;
        QVERIFY(!search.started());
        QCOMPARE(searchStep(search, store), -1);
    }
};

QTEST_GUILESS_MAIN(WordSearchTest)
#include "tst_wordsearch.moc"
