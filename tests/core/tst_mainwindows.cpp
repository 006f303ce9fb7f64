// Both main windows run the shared start-up and close-down steps.
#include "editorwindow.h"
#include "freshuser.h"
#include "playerwindow.h"
#include "programfiles.h"
#include "programfont.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestMainWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QString workdir;

private slots:
    void init()
    {
        QVERIFY(home.isValid());
        workdir = becomeFreshUser(home.path());
    }

    void playerStartsAndClosesDown()
    {
        writeAll(workdir + playerSettingsFileName, "[Alternative]\r\nSound=0\r\n");
        writeAll(workdir + resultsLogFileName, "x");
        {
            PlayerWindow form;
            QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - NAMNLÖS.MVX"));
            QCOMPARE(form.folders().workdir, workdir);
            QCOMPARE(form.folders().arkivdir,
                     home.path() + QStringLiteral("/Documents/Mirvalden filer/"));
            QVERIFY(QFileInfo(form.folders().arkivdir).isDir());
            QCOMPARE(form.folders().basefont, QStringLiteral("Mirv"));
            QVERIFY(fontfound(QStringLiteral("Mirv")));
            QCOMPARE(form.options(), (PlayerOptions{false, true}));
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(&form, Qt::Key_F1);
            QVERIFY(form.help()->isVisible());
            QVERIFY(form.close());
            QVERIFY(!form.help()->isVisible()); // so the program ends with its window
        }
        QVERIFY(!fontfound(QStringLiteral("Mirv")));
        QCOMPARE(
            readAll(workdir + playerSettingsFileName),
            QByteArray("[Alternative]\r\nSound=0\r\nAnimate=1\r\n[Settings]\r\nFont=Mirv\r\n"));
        QVERIFY(!QFile::exists(workdir + resultsLogFileName));
    }

    void editorStartsAndClosesDown()
    {
        {
            EditorWindow form;
            QCOMPARE(form.windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX"));
            QCOMPARE(form.folders().opendir,
                     home.path() + QStringLiteral("/Documents/Mirvalden filer/Övningar"));
            QCOMPARE(form.folders().basefont, QStringLiteral("Mirv"));
            form.show();
            QVERIFY(form.close());
        }
        const QString opendir = home.path() + QStringLiteral("/Documents/Mirvalden filer/Övningar");
        QCOMPARE(readAll(workdir + editorSettingsFileName),
                 (QStringLiteral("[Directories]\r\nOpenDirectory=") + opendir
                  + QStringLiteral("\r\nSaveDirectory=") + opendir
                  + QStringLiteral("\r\n[Settings]\r\nFont=Mirv\r\n"))
                     .toUtf8());
    }
};

QTEST_MAIN(TestMainWindows)
#include "tst_mainwindows.moc"
