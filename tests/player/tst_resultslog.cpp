// The results log: the line written for a finished exercise and what the results dialog shows.
#include "fulldisk.h"
#include "resultslog.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

// Follows a finished exercise from a ResultEntry to the line in the log and back to the texts of
// the results dialog. Appending is checked down to the bytes, including on a folder that does not
// exist and on a disk that runs full. The view tests start from written lines, so they also cover
// values that the writer is not shown to produce. The remaining tests cover the clock text and the
// shortening of long paths, which need neither a log nor a window.
class TestResultsLog : public QObject
{
    Q_OBJECT

    static ResultEntry exampleEntry()
    {
        ResultEntry entry;
        entry.exercisePath = QStringLiteral("/home/eva/Dokument/Mirvalden filer/Övningar/djur.mvx");
        entry.mode = TrainingMode::Normal;
        entry.rightCount = 18;
        entry.settings.wordsPerExercise = 25;
        entry.settings.attemptsPerWord = 3;
        entry.settings.goalPercent = 80;
        entry.settings.showFirst = true;
        entry.settings.showClues = true;
        entry.settings.showLength = false;
        entry.settings.allCapitals = false;
        entry.settings.sortedDraw = false;
        entry.settings.timePressure = 0;
        entry.tipsUsed = 2;
        // 4 minutes and 7 seconds, the 04:07 that ends the line.
        entry.elapsedSeconds = 247;
        return entry;
    }

private slots:
    void lineFormat()
    {
        // After the path come mode, right answers, words, attempts, goal, first letter, clues,
        // length, capitals, tips, order, time pressure and time. The tips stand between the
        // capitals and the order, and the number of wrong answers is not stored.
        QCOMPARE(resultLine(exampleEntry()),
                 QStringLiteral("/home/eva/Dokument/Mirvalden filer/Övningar/djur.mvx"
                                "|1|18|25|3|80|T|T|F|F|2|F|0|04:07"));
    }

    void appendsUtf8LinesAndReadsThemBack()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("RESULTAT.TMP"));
        ResultEntry second = exampleEntry();
        second.exercisePath = QStringLiteral("/tmp/å|ä/färger.mvx"); // "|" is legal in a path here
        second.mode = TrainingMode::Guess;
        QVERIFY(appendResult(log, exampleEntry()));
        QVERIFY(appendResult(log, second));
        const QByteArray bytes = readAll(log);
        // Read as raw bytes, since the line end must be CR LF on this platform as well.
        QVERIFY(bytes.endsWith("04:07\r\n"));
        QCOMPARE(bytes.count("\r\n"), 2);
        const QStringList lines = readResultLines(log);
        QCOMPARE(lines.size(), 2);
        // The path itself holds a separator, so splitting from the left would end it at "/tmp/å".
        // Thirteen fields follow the path, which lets it be found by counting from the end.
        const ResultView view = viewOfResultLine(lines[1]);
        QCOMPARE(view.exercise, second.exercisePath);
        QCOMPARE(view.mode, QStringLiteral("Gissa bokstav"));
        QCOMPARE(view.right, 18);
    }

    void unwritableLogIsReported()
    {
        // The missing folder is not created: appending reports failure, and reading gives an empty
        // list.
        QVERIFY(!appendResult(QStringLiteral("/nonexistent-folder/RESULTAT.TMP"), exampleEntry()));
        QVERIFY(readResultLines(QStringLiteral("/nonexistent-folder/RESULTAT.TMP")).isEmpty());
    }

    // A disk that fills up in the middle of the line: the first bytes fit in the log's last
    // page, the rest does not. The log must stay as it was, and the next line must start a line.
    void failedAppendLeavesTheLogAsItWas()
    {
        FullDisk disk(64 * 1024);
        // Without the right to mount, the test is skipped and not failed, as it could say nothing
        // about the log.
        if (!disk.mounted())
            QSKIP("mounting a tmpfs needs root");
        const QString log = disk.path() + QStringLiteral("RESULTAT.TMP");
        QVERIFY(appendResult(log, exampleEntry()));
        const qint64 pageSize = 4096;
        // Counted in bytes with the line end included; Ö takes two bytes in UTF-8.
        const qint64 lineSize = readAll(log).size();
        // Earlier lines filling the log's first page up to 10 bytes before its end.
        QByteArray before = readAll(log);
        // Adds whole lines while one more still fits below 4086 bytes. With lines of 88 bytes it
        // stops at 46 of them, 4048 bytes.
        while (before.size() + lineSize < pageSize - 10)
            before += readAll(log).left(lineSize);
        // Pads the rest with one filler line: 36 x and the line end bring 4048 to 4086, exactly 10
        // bytes short of the page.
        before += QByteArray(pageSize - 10 - before.size() - 2, 'x') + "\r\n";
        writeAll(log, before);
        // No new page can be had now, but the 10 bytes left in the log's own page can still be
        // written. That is what makes the next append fail halfway and not at once.
        QVERIFY(disk.fillLeaving(0));

        ResultEntry lost = exampleEntry();
        lost.exercisePath = QStringLiteral("/hem/förlorad.mvx");
        QVERIFY(!appendResult(log, lost));
        // Comparing the full contents shows that the bytes which did fit were taken back.
        QCOMPARE(readAll(log), before);

        disk.release();
        ResultEntry next = exampleEntry();
        next.exercisePath = QStringLiteral("/hem/nästa.mvx");
        QVERIFY(appendResult(log, next));
        const QStringList lines = readResultLines(log);
        QCOMPARE(viewOfResultLine(lines.last()).exercise, next.exercisePath);
        // The earlier contents followed by exactly one new line: nothing of the lost entry remains
        // between them.
        QCOMPARE(readAll(log), before + resultLine(next).toUtf8() + "\r\n");
    }

    void view_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("bars"); // right %, wrong %
        // 18 of 25 is 72 percent, which leaves 28 wrong.
        QTest::addRow("18 of 25") << "/x/djur.mvx|1|18|25|3|80|T|T|F|F|2|F|0|04:07"
                                  << QStringList{"Vanlig träning", "25",           "3",     "80",
                                                 "Visad",          "Visade",       "Dold",  "Nej",
                                                 "2 ggr",          "Slumpmässigt", "Ingen", "04:07"}
                                  << QList<int>{72, 28};
        // 1 of 8 is 12.5 and 7 of 8 is 87.5 percent. Rounding halves to even gives 12 and 88,
        // which still add up to 100; rounding both up would give 101.
        QTest::addRow("1 of 8, halves to even")
            << "/x/a.mvx|2|1|8|1|50|F|F|T|T|0|T|3|40:00" << QStringList{"Ordna bokstäverna",
                                                                        "8",
                                                                        "1",
                                                                        "50",
                                                                        "Dold",
                                                                        "Dolda",
                                                                        "Visad",
                                                                        "Ja",
                                                                        "0 ggr",
                                                                        "I ordning",
                                                                        "Snabb",
                                                                        "40:00"}
            << QList<int>{12, 88};
        // An unknown mode falls back to "Gissa bokstav" and an unknown pressure to an empty text.
        // The time is shown as it stands, even with three digits of minutes.
        QTest::addRow("unknown mode and pressure")
            << "/x/a.mvx|9|5|10|1|50|F|F|F|F|0|F|7|100:00"
            << QStringList{"Gissa bokstav", "10",  "1",     "50",           "Dold", "Dolda",
                           "Dold",          "Nej", "0 ggr", "Slumpmässigt", "",     "100:00"}
            << QList<int>{50, 50};
        // With no separators the fields are missing: numbers stay blank, the flags read as not
        // set, and both bars are 0 although there is no word count to divide by.
        QTest::addRow("damaged line")
            << "trasig"
            << QStringList{"Gissa bokstav", "", "", "", "Dold", "Dolda", "Dold", "Nej", " ggr",
                           "Slumpmässigt",  "", ""}
            << QList<int>{0, 0};
    }
    void view()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, bars);
        const ResultView v = viewOfResultLine(line);
        // The order here must match the texts in the data rows. The exercise and the count of
        // right answers are not part of it.
        QCOMPARE((QStringList{v.mode, v.words, v.attempts, v.goal, v.firstLetter, v.clues,
                              v.wordLength, v.capitals, v.tips, v.order, v.timePressure, v.time}),
                 texts);
        QCOMPARE((QList<int>{v.rightPercent, v.wrongPercent}), bars);
    }

    void clock_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addRow("start") << 0 << "00:00";
        QTest::addRow("61 s") << 61 << "01:01";
        QTest::addRow("75 s") << 75 << "01:15";
        QTest::addRow("ten minutes") << 600 << "10:00";
        // Minutes run on past 99 and are not turned into hours: 6000 / 60 is 100.
        QTest::addRow("100 minutes") << 6000 << "100:00";
    }
    void clock()
    {
        QFETCH(int, seconds);
        QTEST(clockText(seconds), "text");
    }

    void shortening()
    {
        // The caption is part of the text here, so the passes treat it like the start of the path.
        QString text =
            QStringLiteral("Övning: /home/veze/Dokument/Mirvalden filer/Övningar/djur.mvx");
        const QStringList expected = {
            QStringLiteral("Övning: /home/veze/.../Övningar/djur.mvx"),
            QStringLiteral("Övning: /home/.../Övningar/djur.mvx"),
            QStringLiteral("Övning: /.../Övningar/djur.mvx"),
            // Past the root: passes the results view no longer makes, as they drop the caption.
            QStringLiteral(".../Övningar/djur.mvx"),
            QStringLiteral("Övningar/djur.mvx"),
        };
        for (const QString &step : expected) {
            // Each pass works on the result of the one before. The first replaces two folders with
            // dots, the next two take one more folder each, and the last two drop what stands
            // before the final folder.
            text = shortenPathOnce(text);
            QCOMPARE(text, step);
        }
        // An unchanged text is the sign that a caller looping over the passes can stop.
        QCOMPARE(shortenPathOnce(text), text); // nothing left to drop: the passes stop
    }

    void shorteningToFit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QString>("shown");
        const QString deep =
            QStringLiteral("/home/veze/Dokument/Mirvalden filer/Övningar/djur.mvx");
        QTest::addRow("fits as it is") << "/x/djur.mvx" << 20 << "Övning: /x/djur.mvx";
        // The first pass gives 40 characters, one too many for 39; the second gives 35.
        QTest::addRow("two folder passes") << deep << 39 << "Övning: /home/.../Övningar/djur.mvx";
        // This form is exactly 30 characters, so a width equal to the limit counts as fitting.
        QTest::addRow("shortest folder form") << deep << 30 << "Övning: /.../Övningar/djur.mvx";
        // No folder is left to drop, so the text is cut before the file name's last part, and the
        // result fills the 26 exactly.
        QTest::addRow("then the middle is cut") << deep << 26 << "Övning: /.../Öv...djur.mvx";
        // The file name alone is too long, so its beginning is cut and its end with the extension
        // is kept, for 40 characters in all.
        QTest::addRow("long file name in a deep folder")
            << "/home/veze/Dokument/Mirvalden filer/Övningar/djuren i skogen och på ängen.mvx" << 40
            << "Övning: /.../Övningar/...ch på ängen.mvx";
        // The caption with three dots is 11 characters and is the least that is shown, even when
        // it is wider than allowed.
        QTest::addRow("too narrow for anything") << deep << 5 << "Övning: ...";
    }

    // One pixel a character: shortened only as far as needed, and never without its caption.
    void shorteningToFit()
    {
        QFETCH(QString, path);
        QFETCH(int, maxWidth);
        // The measure is passed in as a function, which lets the test count characters where a
        // window would measure with a font.
        auto width = [](const QString &t) { return int(t.size()); };
        const QString shown = shortenPathToFit(QStringLiteral("Övning: "), path, width, maxWidth);
        QTEST(shown, "shown");
        // The limit holds for every width from 11 up; below that the shortest form may exceed it.
        QVERIFY(shown.size() <= maxWidth || maxWidth < int(QStringLiteral("Övning: ...").size()));
    }
};

QTEST_GUILESS_MAIN(TestResultsLog)
#include "tst_resultslog.moc"
