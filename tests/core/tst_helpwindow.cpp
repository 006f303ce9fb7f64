// The help window shows the installed page of a topic.
#include "helpwindow.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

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

    void navigatesBetweenPages()
    {
        QTemporaryDir dir;
        for (int topic : {0, 4}) {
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
