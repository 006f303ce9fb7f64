// The help window shows the installed page of a topic.
#include "helpwindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

// Opens HelpWindow on folders of numbered HTML pages and checks what its text browser shows, with
// showTopic(n) leading to the page n.html. Two of the tests use the installed help of each
// program, in the folder that helpFolderFor() gives for it under MIRV_DATA_DIR. The navigation
// test writes its own pages to a temporary folder, so that it decides which topics exist and which
// one is missing.
class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void installedContentsPages_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("text");
        QTest::addRow("player") << "Mirvalden"
                                << "Så här börjar du";
        QTest::addRow("editor") << "Veltrako"
                                << "Övningar, ljud och bilder";
    }

    void installedContentsPages()
    {
        QFETCH(QString, program);
        QFETCH(QString, text);
        HelpWindow help(helpFolderFor(QStringLiteral(MIRV_DATA_DIR "/"), program), program);
        help.showTopic(0);
        QVERIFY(help.isVisible());
        QCOMPARE(help.windowTitle(), QStringLiteral("Hjälp - ") + program);
        QVERIFY(help.browser()->toPlainText().contains(text));
    }

    void contentsPageLinksEveryTopic_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addRow("player") << "Mirvalden";
        QTest::addRow("editor") << "Veltrako";
    }

    void contentsPageLinksEveryTopic()
    {
        QFETCH(QString, program);
        const QDir folder(helpFolderFor(QStringLiteral(MIRV_DATA_DIR "/"), program));
        QStringList topics = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
        // 0.html is the contents page itself, so it is not a topic that it must link to.
        topics.removeAll(QStringLiteral("0.html"));
        // A folder holding only 0.html would otherwise pass, with two empty lists.
        QVERIFY(!topics.isEmpty());
        QFile contents(folder.filePath(QStringLiteral("0.html")));
        QVERIFY(contents.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(contents.readAll());
        QStringList linked;
        // Group 1 is the bare file name: href="12.html" gives 12.html, the same form as
        // entryList() returns.
        const QRegularExpression link(QStringLiteral("href=\"([0-9]+\\.html)\""));
        for (const QRegularExpressionMatch &match : link.globalMatch(page))
            linked << match.captured(1);
        // Sorting as text puts 10.html before 2.html in both lists alike. A topic may be linked
        // twice, but a topic without a link and a link without a file both fail the comparison.
        topics.sort();
        linked.sort();
        linked.removeDuplicates();
        QCOMPARE(linked, topics);
    }

    void navigatesBetweenPages()
    {
        QTemporaryDir dir;
        for (int topic : {0, 4}) {
            // The file is closed at the end of each round, so the text is on disk before the help
            // window reads it.
            QFile page(dir.filePath(QString::number(topic) + QStringLiteral(".html")));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write(QStringLiteral("<p>Sida %1 med åäö</p><a href=\"4.html\">vidare</a>")
                           .arg(topic)
                           .toUtf8());
        }
        HelpWindow help(dir.path(), QStringLiteral("Mirvalden"));
        help.showTopic(0);
        QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("Sida 0 med åäö")));
        help.showTopic(4);
        QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("Sida 4")));
        QVERIFY(help.browser()->isBackwardAvailable());
        help.browser()->backward();
        QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("Sida 0")));

        help.showTopic(99);
        QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("Hjälpsidan saknas")));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
