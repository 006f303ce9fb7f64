// Printing without a printer: the pages go into a PDF file whose name never replaces an earlier
// one and which appears only when complete; read back, it holds the texts at their places in
// the printer's dots, Swedish letters intact.
#include "fulldisk.h"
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
            // Letters a font may join into one glyph.
            {QPoint(600, 3600), QStringLiteral("fisk flera officiell"), {face, 11}},
            {QPoint(600, 4800), QStringLiteral("fisk flera officiell"), {QString(), 11}},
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
        for (const char *joined : {"fisk", "flera", "officiell"}) {
            QList<const PdfWord *> found;
            for (const PdfWord &word : words) {
                if (word.text == QLatin1String(joined))
                    found << &word;
            }
            QVERIFY2(found.size() == 2, joined);
        }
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

    // Qt's PDF writer says nothing when the disk runs full: a printout that did not reach the
    // disk whole is reported, and neither a PDF nor its temporary file is left behind.
    void fullDiskIsReported_data()
    {
        QTest::addColumn<qint64>("freeBytes");
        QTest::addRow("no room at all") << qint64(0);
        QTest::addRow("room for the start of the file") << qint64(8192);
    }

    void fullDiskIsReported()
    {
        QFETCH(qint64, freeBytes);
        FullDisk disk(1024 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a tmpfs needs root");
        QVERIFY(disk.fillLeaving(freeBytes));
        PrintPage page;
        for (int line = 0; line < 60; ++line)
            page.append({QPoint(600, 600 + 200 * line),
                         QStringLiteral("Rad %1 med å, ä och ö").arg(line), {face, 11}});
        {
            Printout printout(QStringLiteral("Övning"), QStringLiteral("Mirvalden övning"));
            QVERIFY(printout.open(Printout::Destination::PdfFile, disk.path(), printedAt));
            QVERIFY(!printout.print({page, page, page}));
            QVERIFY2(printout.errorString().contains(QStringLiteral("disken kan vara full")),
                     qPrintable(printout.errorString()));
        }
        QCOMPARE(disk.files(), QStringList());

        // With room again, the same printout is written whole.
        disk.release();
        Printout again(QStringLiteral("Övning"), QStringLiteral("Mirvalden övning"));
        QVERIFY(again.open(Printout::Destination::PdfFile, disk.path(), printedAt));
        QVERIFY2(again.print({page}), qPrintable(again.errorString()));
        QCOMPARE(disk.files(), QStringList{QFileInfo(again.pdfPath()).fileName()});
        QVERIFY(findWord(readPdfWords(again.pdfPath()), QStringLiteral("Rad")));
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
