// The exercise printout's layout without a printer: the title and its size, the settings block,
// the wrapping of long texts, the word column, and the pages with their foot lines.
#include "printlayout.h"

#include <QTest>

namespace {

// A monospaced stand-in for the printer's metrics: a character is 2 dots per point at 300 dots
// per inch, and proportionally more at a higher resolution.
TextWidth monospaced(int dpi)
{
    // At 300 dots per inch a character is 22 dots wide at 11 points and 40 at 20 points, which the
    // tests below count on. The resolution is captured by value because the function object
    // outlives this call.
    return [dpi](const QString &text, const PrintFont &font) {
        return int(text.size()) * font.pointSize * dpi / 150;
    };
}

// A4 at a resolution.
PageGeometry a4(int dpi)
{
    // Hundredths of an inch times the resolution, multiplied before dividing so that no dots are
    // lost early: 300 gives 2481 x 3507.
    return {dpi * 827 / 100, dpi * 1169 / 100, dpi};
}

// The common starting point of the tests: default settings, a fixed file path and the given words.
// Tests change single fields of the returned copy before laying it out.
ExercisePrintInput inputWith(const QList<WordRecord> &records)
{
    ExercisePrintInput input;
    input.settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
    // The last folder and the file name come back in the title as "ÖVNINGAR/DJUR", so changing
    // this path breaks sizesDoNotDependOnTheResolution().
    input.filePath = QStringLiteral("/home/anna/Dokument/Mirvalden filer/Övningar/djur.mvx");
    input.records = records;
    input.basefont = QStringLiteral("Mirv");
    return input;
}

// Words are named "ord0", "ord1" and so on, which lets pagesAndTheirFoot() recognise them by their
// beginning. The widest name sets the start of the clue column, so a larger count can move it.
QList<WordRecord> manyWords(int count, const QString &clue = QStringLiteral("en ledtråd"))
{
    QList<WordRecord> records;
    for (int i = 0; i < count; ++i)
        records.append(WordRecord(QStringLiteral("ord%1").arg(i), clue));
    return records;
}

// Gives the first run, in the page's own order, whose text begins with the given one, or null.
// Case counts, so "ord" passes over "Orden dras:". The pointer leads into the page, which must
// therefore stay alive and unchanged while it is used.
const TextRun *findRun(const PrintPage &page, const QString &start)
{
    for (const TextRun &run : page) {
        if (run.text.startsWith(start))
            return &run;
    }
    return nullptr;
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void title_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // Without a folder in the path the title holds just the name, with the extension cut and
        // the rest in capitals.
        QTest::addRow("new exercise")
            << QStringLiteral("NAMNLÖS.MVX") << QStringLiteral("Övning till MIRVALDEN: NAMNLÖS");
        // Of all the folders only the innermost one is kept.
        QTest::addRow("deep folder") << QStringLiteral("/home/anna/A/B/Övningar/djur.mvx")
                                     << QStringLiteral("Övning till MIRVALDEN: ÖVNINGAR/DJUR");
        QTest::addRow("extension in any case")
            << QStringLiteral("/x/Färger.Mvx") << QStringLiteral("Övning till MIRVALDEN: X/FÄRGER");
    }
    void title()
    {
        QFETCH(QString, path);
        // QTEST compares with the column of that name in the current row, so the expected title
        // needs no QFETCH.
        QTEST(exercisePrintTitle(path), "title");
    }

    void sizesDoNotDependOnTheResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addRow("300 dpi") << 300;
        QTest::addRow("600 dpi") << 600;
        QTest::addRow("1200 dpi, a PDF") << 1200;
    }
    // The title starts at 20 points and the body is 11 points on every printer; positions are
    // in the printer's own dots.
    void sizesDoNotDependOnTheResolution()
    {
        QFETCH(int, dpi);
        const QList<PrintPage> pages =
            layOutExercisePrintout(inputWith(manyWords(3)), a4(dpi), monospaced(dpi));
        QCOMPARE(pages.size(), 1);
        const PrintPage &page = pages.first();
        QCOMPARE(page.first().text, QStringLiteral("Övning till MIRVALDEN: ÖVNINGAR/DJUR"));
        QCOMPARE(page.first().font.pointSize, 20);
        // The margin is half an inch, 150 dots at 300 dots per inch.
        QCOMPARE(page.first().at, QPoint(dpi / 2, dpi / 2));
        const TextRun *words = findRun(page, QStringLiteral("Antal ord att genomföra:"));
        // A missing run ends the test here, before the null pointer is used.
        QVERIFY(words);
        QCOMPARE(words->font.pointSize, 11);
        // A line is a fifth of an inch, 60 dots at 300 dots per inch, and the settings start two
        // lines below the title: 150 + 2 * 60 = 270.
        QCOMPARE(words->at, QPoint(dpi / 2, dpi / 2 + 2 * (dpi / 5)));
    }

    void longTitleShrinksToFit()
    {
        ExercisePrintInput input = inputWith(manyWords(1));
        // With "Övning till MIRVALDEN: X/" in front the title has 25 + 80 = 105 characters, which
        // at 20 points would need 4200 dots on a page 2481 wide.
        input.filePath = QStringLiteral("/x/") + QString(80, u'ö') + QStringLiteral(".mvx");
        const PageGeometry page = a4(300);
        const QList<PrintPage> pages = layOutExercisePrintout(input, page, monospaced(300));
        const TextRun &title = pages.first().first();
        QVERIFY(title.font.pointSize < 20);
        const TextWidth width = monospaced(300);
        // The limit is 2481 - 150 = 2331 dots. At 11 points the title takes 105 * 22 = 2310 and
        // fits.
        QVERIFY(width(title.text, title.font) < page.width - 150);
        PrintFont oneLarger = title.font;
        oneLarger.pointSize += 1;
        // One point more must be too wide, so the title may not shrink further than needed: at 12
        // points it would take 105 * 24 = 2520 dots.
        QVERIFY(width(title.text, oneLarger) >= page.width - 150);
    }

    void settingsInTwoColumns()
    {
        ExercisePrintInput input = inputWith(manyWords(1));
        input.settings.timePressure = 3;
        input.settings.sortedDraw = true;
        input.settings.locked = true;
        input.settings.goalPercent = 70;
        const PageGeometry page = a4(300);
        // The page is copied out, since the list it comes from is gone after this statement and
        // findRun() returns pointers into the page.
        const PrintPage printed = layOutExercisePrintout(input, page, monospaced(300)).first();
        const TextRun *pressure = findRun(printed, QStringLiteral("Tidspress:"));
        const TextRun *locked = findRun(printed, QStringLiteral("Inställningar låsta:"));
        QVERIFY(pressure && locked);
        // Two spaces separate the label from its value, and both are one run, so the whole text is
        // compared.
        QCOMPARE(pressure->text, QStringLiteral("Tidspress:  Snabb"));
        QCOMPARE(locked->text, QStringLiteral("Inställningar låsta:  Ja"));
        // The right column starts at the middle of the page, 2481 / 2 = 1240, on the same line as
        // its neighbour to the left.
        QCOMPARE(locked->at, QPoint(page.width / 2, pressure->at.y()));
        QCOMPARE(findRun(printed, QStringLiteral("Mål att klara:"))->text,
                 QStringLiteral("Mål att klara:  70%"));
        QCOMPARE(findRun(printed, QStringLiteral("Orden dras:"))->text,
                 QStringLiteral("Orden dras:  I inmatad ordning"));
        QVERIFY(!findRun(printed, QStringLiteral("Tips")));
    }

    // A long clue breaks at spaces within its column; every line after the first starts with a
    // space, and a word too long for the column is cut rather than lost.
    void longTextsWrapInTheirColumn_data()
    {
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QStringList>("lines");
        // 46 characters, so two copies with a space between them are 93, exactly what the column
        // holds. The third copy has to go to a line of its own.
        const QString words = QStringLiteral("ett två tre fyra fem sex sju åtta nio tio elva");
        QTest::addRow("fits") << QStringLiteral("kort ledtråd")
                              << QStringList{QStringLiteral("kort ledtråd")};
        // The column holds 93 characters after the two spaces the fit counts.
        QTest::addRow("broken at spaces") << (words + u' ' + words + u' ' + words)
                                          << QStringList{u' ' + words + u' ' + words, words};
        // No space to break at, so the word is cut at 93 characters and the remaining 7 follow. In
        // both broken rows the full line has a space in front and the last line has none.
        QTest::addRow("one word wider than the column")
            << QString(100, u'ä') << QStringList{u' ' + QString(93, u'ä'), QString(7, u'ä')};
    }
    void longTextsWrapInTheirColumn()
    {
        QFETCH(QString, clue);
        QFETCH(QStringList, lines);
        const PageGeometry page = a4(300);
        const QList<PrintPage> pages = layOutExercisePrintout(
            inputWith({WordRecord(QStringLiteral("ord"), clue)}), page, monospaced(300));
        const PrintPage &printed = pages.first();
        const TextRun *word = findRun(printed, QStringLiteral("ord"));
        QVERIFY(word);
        QStringList printedLines;
        // The clue starts on the word's own line and moves down from there.
        int y = word->at.y();
        for (const TextRun &run : printed) {
            // Keeps what stands level with or below the word, leaving out the word itself and the
            // maker's name at the foot. What remains must be the clue's lines in order.
            if (run.at.y() >= word->at.y() && run.text != word->text
                && run.text != QStringLiteral("TORVANmedia")) {
                QCOMPARE(run.at.y(), y);
                // The column starts after the widest word and four spaces.
                QCOMPARE(run.at.x(), 150 + 7 * 22);
                printedLines << run.text;
                // One line at 300 dots per inch, 300 / 5.
                y += 60;
            }
        }
        QCOMPARE(printedLines, lines);
    }

    // A sound column: words without a sound stand alone, one to a line.
    void emptyColumnKeepsOneLinePerWord()
    {
        ExercisePrintInput input =
            inputWith({WordRecord(QStringLiteral("katt")), WordRecord(QStringLiteral("hund")),
                       WordRecord(QStringLiteral("öga"))});
        // Only the middle word has a sound, so the lines both before and after it show whether an
        // empty cell keeps its height.
        input.records[1].soundFile = QStringLiteral("/hem/ljud/Skall.wav");
        input.choice = PrintChoice::SoundFile;
        const PrintPage printed = layOutExercisePrintout(input, a4(300), monospaced(300)).first();
        const TextRun *katt = findRun(printed, QStringLiteral("katt"));
        const TextRun *hund = findRun(printed, QStringLiteral("hund"));
        const TextRun *sound = findRun(printed, QStringLiteral("Skall"));
        const TextRun *eye = findRun(printed, QStringLiteral("öga"));
        QVERIFY(katt && hund && sound && eye);
        QCOMPARE(hund->at.y(), katt->at.y() + 60);
        // The folder is left out in print.
        QCOMPARE(sound->text, QStringLiteral("Skall.wav"));
        QCOMPARE(sound->at.y(), hund->at.y());
        QCOMPARE(eye->at.y(), hund->at.y() + 60);
    }

    void clueOfOnlySpacesKeepsTheWordsLine_data()
    {
        QTest::addColumn<QString>("clue");
        QTest::addRow("one space") << QStringLiteral(" ");
        QTest::addRow("several spaces") << QStringLiteral("     ");
    }

    // Nothing is printed beside such a word, and the next word still starts a line of its own.
    void clueOfOnlySpacesKeepsTheWordsLine()
    {
        QFETCH(QString, clue);
        const ExercisePrintInput input =
            inputWith({WordRecord(QStringLiteral("katt"), clue), WordRecord(QStringLiteral("hund"))});
        const PrintPage printed = layOutExercisePrintout(input, a4(300), monospaced(300)).first();
        const TextRun *katt = findRun(printed, QStringLiteral("katt"));
        const TextRun *hund = findRun(printed, QStringLiteral("hund"));
        QVERIFY(katt && hund);
        // Exactly one line further down: the spaces may neither wrap into extra lines nor let the
        // next word share this one.
        QCOMPARE(hund->at.y(), katt->at.y() + 60);
    }

    void pagesAndTheirFoot_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("pageCount");
        QTest::addRow("one page") << 10 << 1;
        // Sixty records of two 60-dot lines take 7200 dots, more than two pages of 3507, so a
        // third page is needed even before margins.
        QTest::addRow("three pages") << 60 << 3;
    }
    // Every page has the maker's name at its foot; a printout of several pages numbers them,
    // and no record is split over two pages.
    void pagesAndTheirFoot()
    {
        QFETCH(int, words);
        QFETCH(int, pageCount);
        const PageGeometry page = a4(300);
        // Either half fits the column, but together with the space they are 121 characters, so
        // each clue breaks into one line of x and one of y.
        const QString twoLineClue = QString(60, u'x') + u' ' + QString(60, u'y');
        const QList<PrintPage> pages =
            layOutExercisePrintout(inputWith(manyWords(words, twoLineClue)), page, monospaced(300));
        QCOMPARE(pages.size(), pageCount);
        for (int number = 1; number <= pageCount; ++number) {
            const PrintPage &printed = pages.at(number - 1);
            const TextRun *maker = findRun(printed, QStringLiteral("TORVANmedia"));
            QVERIFY(maker);
            // The name stands at the left margin, 60 dots above the lower edge.
            QCOMPARE(maker->at, QPoint(150, page.height - 60));
            const TextRun *pageNumber = findRun(printed, QStringLiteral("Sida "));
            // A printout of a single page carries no number, so the remaining checks are for
            // longer ones.
            if (pageCount == 1) {
                QVERIFY(!pageNumber);
                continue;
            }
            QVERIFY(pageNumber);
            QCOMPARE(pageNumber->text, QStringLiteral("Sida %1").arg(number));
            // The number is set flush right: its start plus its own width ends 60 dots from the
            // edge, however many digits it has.
            QCOMPARE(pageNumber->at.x() + monospaced(300)(pageNumber->text, pageNumber->font),
                     page.width - 60);
            // Each word is followed on its own page by both lines of its clue, above the foot.
            for (qsizetype i = 0; i < printed.size(); ++i) {
                if (!printed.at(i).text.startsWith(QStringLiteral("ord")))
                    continue;
                // Two more runs must follow on this page. A record split over pages would fail
                // here, and at() below needs the indexes to exist.
                QVERIFY(i + 2 < printed.size());
                QVERIFY(printed.at(i + 1).text.contains(u'x'));
                QVERIFY(printed.at(i + 2).text.contains(u'y'));
                // Limits the last clue line to above 3507 - 75 = 3432, while the maker's name
                // stands at 3447.
                QVERIFY(printed.at(i + 2).at.y() < page.height - 75);
            }
        }
    }

    void emptyWordsAreSkipped()
    {
        const QList<PrintPage> pages = layOutExercisePrintout(
            inputWith({WordRecord(QString(), QStringLiteral("föräldralös ledtråd")),
                       WordRecord(QStringLiteral("ord"), QStringLiteral("ledtråd"))}),
            a4(300), monospaced(300));
        // The clue goes with its word; it may not be left standing without one.
        QVERIFY(!findRun(pages.first(), QStringLiteral("föräldralös")));
        QVERIFY(findRun(pages.first(), QStringLiteral("ord")));
    }

    void progressRisesToAHundred()
    {
        QList<int> reported;
        // The pages are of no interest here. The callback is an optional last argument, left out
        // in the other tests.
        layOutExercisePrintout(inputWith(manyWords(7)), a4(300), monospaced(300),
                               [&reported](int percent) { reported << percent; });
        // One report for each word, so the first of seven is 100 / 7, cut to 14, and the last is
        // 100.
        QCOMPARE(reported.size(), 7);
        QVERIFY(std::is_sorted(reported.cbegin(), reported.cend()));
        QCOMPARE(reported.first(), 14);
        QCOMPARE(reported.last(), 100);
    }
};

// No graphical application is started; the text widths come from monospaced() and not from real
// fonts.
QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
