// Printing without a printer: the pages go into a PDF file whose name never replaces an earlier
// one and which appears only when complete; read back, it holds the texts at their places in
// the printer's dots, Swedish letters intact.
#include "pdfwords.h"
#include "printout.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime printedAt(QDate(2026, 12, 15), QTime(14, 5));

const PdfWord *findWord(const QList<PdfWord> &words, const QString &text)
{
    for (const PdfWord &word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

} // namespace

class TestPrintout : public QObject
{
    Q_OBJECT

    QString face;

private slots:
    void initTestCase()
    {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(MIRV_DATA_DIR)
                                                         + QStringLiteral("/Mirv-Regular.TTF"));
        QVERIFY(id >= 0);
        face = QFontDatabase::applicationFontFamilies(id).first();
    }

    void pagesGoIntoAPdfAtTheirPlaces()
    {
        QTemporaryDir dir;
        Printout printout(QStringLiteral("Övning"), QStringLiteral("Mirvalden övning"));
        QVERIFY(printout.open(Printout::Destination::PdfFile, dir.path(), printedAt));
        const PageGeometry page = printout.page();
        QCOMPARE(page.dpi, 1200);
        QVERIFY(page.width > 9000 && page.height > 12000); // A4 or Letter at 1200 dpi
        const PrintPage first = {
            {QPoint(600, 600), QStringLiteral("Rubrik ÅÄÖ"), {face, 20}},
            {QPoint(600, 2400), QStringLiteral("blåbärsöl"), {face, 11}},
        };
        const PrintPage second = {{QPoint(2400, 1200), QStringLiteral("Sida 2"), {face, 11}}};
        QVERIFY2(printout.print({first, second}), qPrintable(printout.errorString()));

        const QString expected =
            dir.filePath(QStringLiteral("Mirvalden övning 2026-12-15 14.05.pdf"));
        QCOMPARE(printout.pdfPath(), expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QFileInfo(expected).fileName()});

        const QList<PdfWord> words = readPdfWords(expected);
        QVERIFY2(!words.isEmpty(), "pdftotext read nothing");
        const PdfWord *letters = findWord(words, QStringLiteral("ÅÄÖ"));
        const PdfWord *berries = findWord(words, QStringLiteral("blåbärsöl"));
        const PdfWord *pageWord = findWord(words, QStringLiteral("Sida"));
        QVERIFY(letters && berries && pageWord);
        QCOMPARE(letters->page, 1);
        QCOMPARE(pageWord->page, 2);
        // 1200 dots are 72 points; a word's box starts at its run's corner, give or take the
        // glyphs' side bearings and the line's leading.
        const auto points = [](int dots) { return dots * 72.0 / 1200.0; };
        QVERIFY(qAbs(berries->box.left() - points(600)) < 2);
        QVERIFY(qAbs(berries->box.top() - points(2400)) < 4);
        QVERIFY(qAbs(pageWord->box.left() - points(2400)) < 2);
        QVERIFY(letters->box.height() > berries->box.height());
    }

    void pdfNamesNeverReplaceAnEarlierOne()
    {
        QTemporaryDir dir;
        const QString first =
            freePdfPath(dir.path(), QStringLiteral("Mirvalden resultat"), printedAt);
        QCOMPARE(QFileInfo(first).fileName(),
                 QStringLiteral("Mirvalden resultat 2026-12-15 14.05.pdf"));
        QFile taken(first);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        QCOMPARE(QFileInfo(freePdfPath(dir.path(), QStringLiteral("Mirvalden resultat"), printedAt))
                     .fileName(),
                 QStringLiteral("Mirvalden resultat 2026-12-15 14.05 (2).pdf"));
    }

    // A folder that cannot be made (its place is a file) is reported, not printed into.
    void unusableFolderIsReported()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("Dokument"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Printout printout(QStringLiteral("Övning"), QStringLiteral("Mirvalden övning"));
        QVERIFY(!printout.open(Printout::Destination::PdfFile, blocker + QStringLiteral("/under"),
                               printedAt));
        QVERIFY(printout.errorString().contains(blocker));
    }
};

QTEST_MAIN(TestPrintout)
#include "tst_printout.moc"
