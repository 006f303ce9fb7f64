// The about box and the credits box, on their own: the start-up phase and the about phase,
// the licence help, and the credits box the maker's logo opens.
#include "aboutbox.h"
#include "creditsbox.h"
#include "helpwindow.h"
#include "maker.h"
#include "pace.h"
#include "svglogo.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString dataDir = QStringLiteral(MIRV_DATA_DIR "/");

AboutBoxLook lookFor(const QString &program)
{
    const bool player = program == QStringLiteral("Mirvalden");
    return {.programName = program,
            .productLogoPath =
                dataDir + (player ? QStringLiteral("mirv.svg") : QStringLiteral("veltrako.svg")),
            .makerLogoPath = dataDir + QStringLiteral("pictures/maker-logo.svg"),
            .clientSize = player ? QSize(329, 301) : QSize(329, 314),
            .centredOnScreen = !player,
            .creditsAfterStartUpOnly = player,
            .creditsCentredOnScreen = player};
}

// Runs a check once the event loop has turned, which is inside a modal box's exec().
void whenWaiting(std::function<void()> check)
{
    QTimer::singleShot(0, qApp, std::move(check));
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

    QRandomGenerator random{12345};
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<HelpWindow> help;

    std::unique_ptr<AboutBox> makeBox(const QString &program)
    {
        help = std::make_unique<HelpWindow>(helpFolderFor(dataDir, program), program);
        return std::make_unique<AboutBox>(lookFor(program), help.get(), random, mainWindow.get());
    }

    // Clicks the maker's logo (or tabs to it and presses Space) and tells whether the credits box
    // came up; it is closed again by a click on its own logo.
    static bool logoOpensCredits(AboutBox &box, bool byKeyboard = false)
    {
        bool opened = false;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (box.creditsBox->isVisible()) {
                opened = true;
                QTest::mouseClick(box.creditsBox->logo, Qt::LeftButton);
            }
        });
        closer.start();
        if (!byKeyboard) {
            QTest::mouseClick(box.makerLogo, Qt::LeftButton);
            return opened;
        }
        for (int tab = 0; tab < 3 && box.focusWidget() != box.makerLogo; ++tab)
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
        if (box.focusWidget() != box.makerLogo)
            return false;
        QTest::keyClick(box.makerLogo, Qt::Key_Space);
        return opened;
    }

private slots:
    void initTestCase()
    {
        pace::setTimeScale(0.01);
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(800, 650);
        mainWindow->show();
    }

    void cleanup()
    {
        pace::resetClosing();
        help.reset();
    }

    void startUpPhaseThenButtons_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QSize>("clientSize");
        QTest::addRow("editor") << QStringLiteral("Veltrako") << QSize(329, 314);
        QTest::addRow("player") << QStringLiteral("Mirvalden") << QSize(329, 301);
    }

    void startUpPhaseThenButtons()
    {
        QFETCH(QString, program);
        QFETCH(QSize, clientSize);
        auto box = makeBox(program);
        QCOMPARE(box->size(), clientSize);
        QVERIFY(box->productLogo->isLoaded());
        QVERIFY(box->makerLogo->isLoaded());
        QCOMPARE(box->versionLabel->text(), QStringLiteral("Version 3.0"));
        QVERIFY(box->versionLabel->font().bold());
        QCOMPARE(box->versionLabel->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QVERIFY(box->webAddressLabel->isHidden()); // no web address of our own yet

        bool checkedStartUp = false;
        whenWaiting([&] {
            QCOMPARE(box->windowTitle(), program + QStringLiteral(" startas..."));
            QVERIFY(box->isVisible());
            QVERIFY(box->inStartUpPhase());
            QCOMPARE(box->cursor().shape(), Qt::WaitCursor);
            QCOMPARE(box->panel->cursor().shape(), Qt::WaitCursor);
            QVERIFY(!box->continueButton->isVisible());
            QVERIFY(!box->licenceButton->isVisible());
            checkedStartUp = true;
        });
        bool checkedButtons = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (!box->continueButton->isVisible())
                return;
            poll.stop();
            QVERIFY(!box->inStartUpPhase());
            QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(box->continueButton->text(), QStringLiteral("Fortsätt"));
            QVERIFY(box->licenceButton->isVisible());
            QCOMPARE(box->focusWidget(), box->continueButton);
            checkedButtons = true;
            box->continueButton->click();
        });
        poll.start(5);
        box->showAtStartUp();
        QVERIFY(checkedStartUp);
        QVERIFY(checkedButtons);
        QVERIFY(!box->isVisible());
        QCOMPARE(box->result(), int(QDialog::Accepted));
        QCOMPARE(box->windowTitle(), QStringLiteral("Om ") + program);

        // From the menu afterwards: the about box with "Stäng".
        bool checkedAbout = false;
        whenWaiting([&] {
            QVERIFY(box->isModal());
            QCOMPARE(box->windowTitle(), QStringLiteral("Om ") + program);
            QCOMPARE(box->continueButton->text(), QStringLiteral("Stäng"));
            QVERIFY(box->continueButton->isVisible());
            checkedAbout = true;
            box->continueButton->click();
        });
        box->showAbout();
        QVERIFY(checkedAbout);
        QCOMPARE(box->windowTitle(), QStringLiteral("Om ") + program);
    }

    // Opened late, the box has its buttons at once.
    void openedAfterTheStartUpTimeHasButtons()
    {
        auto box = makeBox(QStringLiteral("Veltrako"));
        QTest::qWait(pace::interval(AboutBox::startUpMilliseconds) + 50);
        bool checked = false;
        whenWaiting([&] {
            QVERIFY(box->continueButton->isVisible());
            QCOMPARE(box->continueButton->text(), QStringLiteral("Fortsätt"));
            checked = true;
            box->continueButton->click();
        });
        box->showAtStartUp();
        QVERIFY(checked);
    }

    void licenceButtonShowsTopicTwo()
    {
        auto box = makeBox(QStringLiteral("Mirvalden"));
        QTest::qWait(pace::interval(AboutBox::startUpMilliseconds) + 50);
        bool checked = false;
        whenWaiting([&] {
            box->licenceButton->click();
            QVERIFY(help->isVisible());
            QCOMPARE(help->browser()->source().fileName(), QStringLiteral("2.html"));
            QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("LGPL")));
            checked = true;
            help->close();
            box->continueButton->click();
        });
        box->showAbout();
        QVERIFY(checked);
    }

    // The player's logo opens the credits only once the box is the about box; the editor's
    // always.
    void makerLogoOpensCredits_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("duringStartUp");
        QTest::addColumn<bool>("afterStartUp");
        QTest::addRow("editor") << QStringLiteral("Veltrako") << true << true;
        QTest::addRow("player") << QStringLiteral("Mirvalden") << false << true;
    }

    void makerLogoOpensCredits()
    {
        QFETCH(QString, program);
        QFETCH(bool, duringStartUp);
        QFETCH(bool, afterStartUp);
        auto box = makeBox(program);
        std::optional<bool> openedDuringStartUp;
        whenWaiting([&] {
            openedDuringStartUp = logoOpensCredits(*box);
            // Waits for the buttons, "Fortsätt" included, before going on.
            QTRY_VERIFY(box->continueButton->isVisible());
            box->continueButton->click();
        });
        box->showAtStartUp();
        QCOMPARE(openedDuringStartUp, std::optional<bool>(duringStartUp));

        std::optional<bool> openedInAbout;
        whenWaiting([&] {
            openedInAbout = logoOpensCredits(*box);
            box->continueButton->click();
        });
        box->showAbout();
        QCOMPARE(openedInAbout, std::optional<bool>(afterStartUp));
    }

    void makerLogoOpensCreditsByKeyboard()
    {
        auto box = makeBox(QStringLiteral("Veltrako"));
        QTest::qWait(pace::interval(AboutBox::startUpMilliseconds) + 50);
        std::optional<bool> opened;
        whenWaiting([&] {
            opened = logoOpensCredits(*box, true);
            box->continueButton->click();
        });
        box->showAbout();
        QCOMPARE(opened, std::optional<bool>(true));
        QCOMPARE(box->makerLogo->accessibleName(), makerName);
    }

    void creditsBoxLooksAsDrawn()
    {
        auto box = makeBox(QStringLiteral("Veltrako"));
        CreditsBox &credits = *box->creditsBox;
        credits.setWindowTitle(QStringLiteral("left over"));
        bool checked = false;
        whenWaiting([&] {
            QCOMPARE(credits.size(), QSize(341, 245));
            QVERIFY(credits.windowTitle().trimmed().isEmpty());
            QCOMPARE(credits.panel->lineWidth(), 2);
            QCOMPARE(credits.panel->frameShadow(), QFrame::Sunken);
            QCOMPARE(credits.thanksLabel->text().count(u'\n'), 2);
            QCOMPARE(credits.namesLabel->text().count(u'\n'), 2);
            for (const QLabel *label : {credits.thanksLabel, credits.namesLabel}) {
                QCOMPARE(label->x(), credits.panel->width() / 2 - label->width() / 2);
                QCOMPARE(label->font().pixelSize(), 13);
                QVERIFY(label->font().weight() >= QFont::Black);
            }
            QVERIFY(credits.bounceTimer->isActive());
            QCOMPARE(credits.bounceTimer->interval(), pace::interval(100));
            const LogoMotion motion = credits.motion();
            for (int speed : {motion.dx, motion.dy})
                QVERIFY((speed >= -15 && speed <= -8) || (speed >= 8 && speed <= 14));
            checked = true;
            QTest::mouseClick(credits.logo, Qt::LeftButton);
        });
        QCOMPARE(credits.showCentredOn(box.get()), int(QDialog::Accepted));
        QVERIFY(checked);
        QVERIFY(!credits.bounceTimer->isActive());
    }

    // The logo moves while the box is up, stops where it is clicked and starts there next time.
    void logoGoesOnFromWhereItStopped()
    {
        auto box = makeBox(QStringLiteral("Mirvalden"));
        CreditsBox &credits = *box->creditsBox;
        const QPoint start = credits.logo->pos();
        QPoint stoppedAt;
        whenWaiting([&] {
            QTRY_VERIFY(credits.logo->pos() != start);
            QTest::mouseClick(credits.logo, Qt::LeftButton);
            stoppedAt = credits.logo->pos();
        });
        credits.showCentredOn(nullptr);
        QVERIFY(!stoppedAt.isNull());
        QTest::qWait(20);
        QCOMPARE(credits.logo->pos(), stoppedAt);

        QPoint reopenedAt;
        whenWaiting([&] {
            reopenedAt = credits.logo->pos();
            QTest::mouseClick(credits.logo, Qt::LeftButton);
        });
        credits.showCentredOn(nullptr);
        QCOMPARE(reopenedAt, stoppedAt);
    }

    // The program closing while the start-up box waits ends the wait, credits box and all.
    void closingEndsTheStartUpWait()
    {
        auto box = makeBox(QStringLiteral("Veltrako"));
        whenWaiting([&] {
            QTRY_VERIFY(box->continueButton->isVisible());
            QTimer::singleShot(10, box.get(), [&] {
                pace::stopAllWaits();
                box->endForClosing();
            });
            QTest::mouseClick(box->makerLogo, Qt::LeftButton); // waits in the credits box
        });
        box->showAtStartUp();
        QVERIFY(!box->isVisible());
        QVERIFY(!box->creditsBox->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Veltrako startas..."));
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
