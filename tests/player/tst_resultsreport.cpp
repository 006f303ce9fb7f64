// The printed report of a run: its date, the exercise's folder and file, the achieved share with
// halves to even, the order of its lines and their places on the page.
#include "resultsreport.h"

#include <QTest>

namespace {

ResultsReportTexts runOf(int right, int wrong)
{
    ResultsReportTexts texts;
    texts.exerciseLine =
        QStringLiteral("Övning: /home/anna/Dokument/Mirvalden filer/Övningar/djur.mvx");
    texts.mode = QStringLiteral("Vanlig träning");
    texts.words = QString::number(right + wrong);
    texts.goal = QStringLiteral("70");
    texts.attempts = QStringLiteral("3");
    texts.firstLetter = QStringLiteral("Nej");
    texts.clues = QStringLiteral("Ja");
    texts.wordLength = QStringLiteral("Ja");
    texts.capitals = QStringLiteral("Nej");
    texts.tips = QStringLiteral("2");
    texts.order = QStringLiteral("Slumpmässigt");
    texts.timePressure = QStringLiteral("Av");
    texts.time = QStringLiteral("03:25");
    texts.rightCount = right;
    texts.wrongCount = wrong;
    return texts;
}

} // namespace

class TestResultsReport : public QObject
{
    Q_OBJECT

private slots:
    void reportDate()
    {
        QCOMPARE(::reportDate(QDate(2026, 3, 14)), QStringLiteral("260314"));
        QCOMPARE(::reportDate(QDate(2031, 12, 5)), QStringLiteral("311205"));
    }

    void exerciseFolderAndFile_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::addRow("whole path") << QStringLiteral("Övning: /home/anna/Övningar/djur.mvx")
                                    << QStringLiteral("Övningar/djur.mvx");
        QTest::addRow("shortened in the middle")
            << QStringLiteral("Övning: /home/.../Övningar/en mycket lång fil.mvx")
            << QStringLiteral("Övningar/en mycket lång fil.mvx");
        QTest::addRow("file at the root")
            << QStringLiteral("Övning: /djur.mvx") << QStringLiteral("/djur.mvx");
    }
    void exerciseFolderAndFile()
    {
        QFETCH(QString, line);
        QTEST(::exerciseFolderAndFile(line), "shown");
    }

    void achievedShare_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("line");
        QTest::addRow("18 of 25") << 18 << 7 << QStringLiteral("Uppnådd procent: 72%");
        QTest::addRow("1 of 8, a half to even") << 1 << 7 << QStringLiteral("Uppnådd procent: 12%");
        QTest::addRow("all right") << 5 << 0 << QStringLiteral("Uppnådd procent: 100%");
    }
    void achievedShare()
    {
        QFETCH(int, right);
        QFETCH(int, wrong);
        const QStringList lines =
            resultsReportLines(runOf(right, wrong), QStringLiteral("Åsa"), QDate(2026, 3, 14));
        QTEST(lines.at(8), "line");
    }

    void linesInTheirOrder()
    {
        const QStringList lines = resultsReportLines(runOf(18, 7), QString(), QDate(2026, 12, 16));
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.at(0), QStringLiteral("Resultatrapport Mirvalden 261216"));
        QCOMPARE(lines.at(1), QStringLiteral("Övning genomförd av: "));
        QCOMPARE(lines.at(2), QStringLiteral("Övning: Övningar/djur.mvx"));
        QCOMPARE(lines.at(3), QStringLiteral("Träningsmodell: Vanlig träning"));
        QCOMPARE(lines.at(5), QStringLiteral("Antal rätt: 18"));
        QCOMPARE(lines.at(6), QStringLiteral("Antal fel: 7"));
        QCOMPARE(lines.at(7), QStringLiteral("Mål i procent: 70%"));
        QCOMPARE(lines.at(17), QStringLiteral("Tid för att genomföra övningen: 03:25"));
        QCOMPARE(lines.mid(18, 3), QStringList(3, QStringLiteral(" ")));
        QCOMPARE(lines.last(), QStringLiteral("TORVANmedia"));
    }

    // Each line a line and a half below the one before, the heading's step in its own size.
    void placesDownThePage()
    {
        const QString face = QStringLiteral("Mirv");
        const PrintPage placed = layOutResultsReport(
            {QStringLiteral("Rubrik"), QStringLiteral("första"), QStringLiteral("andra")}, face,
            [](const PrintFont &font) { return font.pointSize * 4; });
        QCOMPARE(placed.size(), 3);
        QCOMPARE(placed.at(0), (TextRun{QPoint(600, 300), QStringLiteral("Rubrik"), {face, 24}}));
        QCOMPARE(placed.at(1),
                 (TextRun{QPoint(600, 300 + 144), QStringLiteral("första"), {face, 14}}));
        QCOMPARE(placed.at(2),
                 (TextRun{QPoint(600, 300 + 144 + 84), QStringLiteral("andra"), {face, 14}}));
    }
};

QTEST_GUILESS_MAIN(TestResultsReport)
#include "tst_resultsreport.moc"
