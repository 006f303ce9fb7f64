// The about box and the credits box, on their own: the start-up phase and the about phase,
// the licence help, and the credits box the maker's logo opens.
#include "aboutbox.h"
#include "creditsbox.h"
#include "helpwindow.h"
#include "maker.h"
#include "pace.h"
#include "programfiles.h"
#include "svglogo.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The macro must expand to a string literal, since it is joined with "/" at compile time. The
// closing slash lets file names be appended directly.
const QString dataDir = QStringLiteral(MIRV_DATA_DIR "/");

// Describes the box as one of the two programs would: any name other than "Mirvalden" gets the
// editor's look. The player's box is smaller (301 pixels high against 314), is not centred on the
// screen and opens the credits only after the start-up phase.
AboutBoxLook lookFor(const QString &program, const QString &workDir)
{
    const bool player = program == QStringLiteral("Mirvalden");
    ProgramFolders folders;
    folders.workDir = workDir;
    // Designated initialisers have to follow the order in which AboutBoxLook declares its members,
    // so a new field goes in at its declared place, not simply at the end.
    return {.programName = program,
            .productLogoPath =
                dataDir + (player ? QStringLiteral("mirv.svg") : QStringLiteral("veltrako.svg")),
            .makerLogoPath = dataDir + QStringLiteral("pictures/maker-logo.svg"),
            .clientSize = player ? QSize(329, 301) : QSize(329, 314),
            .centredOnScreen = !player,
            .creditsAfterStartUpOnly = player,
            .creditsCentredOnScreen = player,
            .program = player ? Program::Player : Program::Editor,
            .folders = folders};
}

// Runs a check once the event loop has turned, which is inside a modal box's exec().
void whenWaiting(std::function<void()> check)
{
    // The show calls in these tests block until the box closes, so a check has to be queued before
    // them. It may capture the test's locals by reference because those outlive the blocking call.
    // A QVERIFY that fails inside the check leaves only the check, not the test function around
    // it.
    QTimer::singleShot(0, qApp, std::move(check));
}

} // namespace

// Each test builds a box with makeBox(), queues a check with whenWaiting() and then calls a show
// method that blocks; the check inspects the box from inside that wait and closes it, which lets
// the test go on. Flags such as checkedAbout are set after a check's assertions and verified after
// the wait, so a check that never ran or stopped halfway makes the test fail. The main window is
// shared by the whole run, while the working folder and the help window are renewed.
class TestAboutBox : public QObject
{
    Q_OBJECT

    QRandomGenerator random{12345};
    // Parent of every box made here. It is created once in initTestCase() and stays up between the
    // tests.
    std::unique_ptr<QWidget> mainWindow;
    // Owned here, while the box gets a plain pointer to it. A test therefore keeps to one box at a
    // time: another makeBox() would destroy the help window that the earlier box was given.
    std::unique_ptr<HelpWindow> help;
    // Holds the settings file of the current test, and goes with its contents when it is reset.
    std::unique_ptr<QTemporaryDir> workDir;

    // The file the box is expected to read and write for this program, in the same folder that
    // makeBox() hands over as workDir.
    QString settingsFilePath(const QString &program) const
    {
        return workDir->filePath(program == QStringLiteral("Mirvalden") ? playerSettingsFileName
                                                                         : editorSettingsFileName);
    }

    std::unique_ptr<AboutBox> makeBox(const QString &program)
    {
        // Made before the box, which needs its address.
        help = std::make_unique<HelpWindow>(helpFolderFor(dataDir, program), program);
        // QTemporaryDir::path() has no slash at its end, so one is added here.
        return std::make_unique<AboutBox>(lookFor(program, workDir->path() + u'/'), help.get(),
                                          random, mainWindow.get());
    }

    // Clicks the maker's logo (or tabs to it and presses Space) and tells whether the credits box
    // came up; it is closed again by a click on its own logo.
    static bool logoOpensCredits(AboutBox &box, bool byKeyboard = false)
    {
        // Set from the timer's handler while the click or key press below is still waiting in the
        // credits box, so it has its final value when that call returns.
        bool opened = false;
        QTimer closer;
        // The timer repeats, looking every 5 ms whether the credits box is up. It has to run
        // before the logo is clicked, as nothing after the click is reached until the credits box
        // has closed.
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
        // Tabs on until the logo has the focus, three times at most, so that a logo missing from
        // the tab order ends in a false result rather than an endless loop.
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
        // Shortens the program's own waits for the whole run. Tests that wait for one of them ask
        // pace::interval() for the scaled length instead of writing down milliseconds.
        pace::setTimeScale(0.01);
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(800, 650);
        mainWindow->show();
    }

    // Runs before every data row as well as every test, so settings written for one row are not
    // there for the next.
    void init() { workDir = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        // closingEndsTheStartUpWait() puts the program in its closing state; clearing it after
        // each test, failed ones included, keeps it from ending the waits of the tests that
        // follow.
        pace::resetClosing();
        // The box is a local of the test function and is already gone here, so nothing points to
        // the help window any more.
        help.reset();
        workDir.reset();
    }

    void startUpPhaseThenButtons_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QSize>("clientSize");
        // These sizes repeat the ones in lookFor(), and a change there has to be made here too.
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
        // isHidden() is used because the box is not shown yet: isVisible() would be false for
        // every child, whether or not it was hidden on purpose.
        QVERIFY(box->webAddressLabel->isHidden()); // no web address of our own yet

        bool checkedStartUp = false;
        whenWaiting([&] {
            QCOMPARE(box->windowTitle(), program + QStringLiteral(" startas..."));
            QVERIFY(box->isVisible());
            QVERIFY(box->inStartUpPhase());
            QCOMPARE(box->cursor().shape(), Qt::WaitCursor);
            // Looked at separately, since a child widget can have a cursor of its own that differs
            // from the one of the box.
            QCOMPARE(box->panel->cursor().shape(), Qt::WaitCursor);
            QVERIFY(!box->continueButton->isVisible());
            QVERIFY(!box->licenceButton->isVisible());
            checkedStartUp = true;
        });
        bool checkedButtons = false;
        QTimer poll;
        // Does nothing on each tick until the button appears, and then stops itself so that the
        // checks run once. The click at the end is what lets showAtStartUp() return.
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
        // The title has gone from "... startas..." to "Om ..." by the time the wait ends, before
        // the box is opened from the menu.
        QCOMPARE(box->windowTitle(), QStringLiteral("Om ") + program);

        // From the menu afterwards: the about box with "Stäng".
        bool checkedAbout = false;
        // The same box object is opened a second time, so this also checks that nothing from the
        // start-up phase is left in it.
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
    // Keys pressed before "Fortsätt" is there do nothing at all: no credits, no early close.
    // Once it is there it has the focus, and Enter or Escape leaves the box as the about box.
    void keysLeaveThePhasesRight_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("earlyKey");
        QTest::addColumn<int>("closingKey");
        const QString editor = QStringLiteral("Veltrako");
        const QString player = QStringLiteral("Mirvalden");
        QTest::addRow("editor: Space early, Enter goes on") << editor << int(Qt::Key_Space)
                                                            << int(Qt::Key_Return);
        QTest::addRow("editor: Enter early, Escape goes on") << editor << int(Qt::Key_Return)
                                                             << int(Qt::Key_Escape);
        QTest::addRow("editor: Escape early, Enter goes on") << editor << int(Qt::Key_Escape)
                                                             << int(Qt::Key_Return);
        QTest::addRow("player: Escape early, Escape goes on") << player << int(Qt::Key_Escape)
                                                              << int(Qt::Key_Escape);
        QTest::addRow("player: Space early, Enter goes on") << player << int(Qt::Key_Space)
                                                            << int(Qt::Key_Enter);
    }

    void keysLeaveThePhasesRight()
    {
        QFETCH(QString, program);
        QFETCH(int, earlyKey);
        QFETCH(int, closingKey);
        // Long enough for the box to become the active window before its buttons come.
        const double usualScale = pace::timeScale();
        // Twenty times the scale set in initTestCase(), for this test only.
        pace::setTimeScale(0.2);
        // A failing QVERIFY returns from the function at once; the guard restores the scale on
        // that way out too.
        const auto restoreScale = qScopeGuard([usualScale] { pace::setTimeScale(usualScale); });
        auto box = makeBox(program);
        // Sends the key where a user's key press would go: to the widget with the focus, or to the
        // box itself while no child has it.
        auto pressOnFocus = [&box](int key) {
            QWidget *focus = box->focusWidget();
            QTest::keyClick(focus ? focus : box.get(), Qt::Key(key));
        };
        bool creditsOpened = false;
        QTimer creditsCloser;
        // Credits that open by mistake would block the key press that opened them. This notes the
        // fact and closes them, so the test fails instead of hanging.
        connect(&creditsCloser, &QTimer::timeout, [&] {
            if (box->creditsBox->isVisible()) {
                creditsOpened = true;
                box->creditsBox->reject();
            }
        });
        creditsCloser.start(5);
        bool checkedEarly = false;
        bool checkedLater = false;
        whenWaiting([&] {
            // The early keys count only if they reach the box while it is active and still in its
            // start-up phase, which is why both are made sure of first.
            QVERIFY(QTest::qWaitForWindowActive(box.get()));
            QVERIFY(box->inStartUpPhase());
            pressOnFocus(earlyKey);
            pressOnFocus(earlyKey);
            QVERIFY(!creditsOpened);
            QVERIFY(box->isVisible());
            QVERIFY(box->inStartUpPhase());
            checkedEarly = true;
            // Keeps the event loop turning from within the check, so the start-up time can run out
            // while the box is still being shown.
            QTRY_VERIFY(box->continueButton->isVisible());
            QCOMPARE(box->focusWidget(), box->continueButton);
            checkedLater = true;
            pressOnFocus(closingKey);
        });
        QTimer stopper; // ends the wait should the closing key fail to
        stopper.setSingleShot(true);
        // Closes the box as a last resort, which would make the blocking show call return without
        // the closing key.
        connect(&stopper, &QTimer::timeout, box.get(), &QDialog::reject);
        stopper.start(2000);
        box->showAtStartUp();
        QVERIFY(checkedEarly);
        QVERIFY(checkedLater);
        // A single-shot timer is inactive once it has fired. Still active here means that the key
        // closed the box within the 2000 ms, not the stopper.
        QVERIFY(stopper.isActive());
        QVERIFY(!creditsOpened);
        QCOMPARE(box->windowTitle(), QStringLiteral("Om ") + program);

        bool checkedAbout = false;
        whenWaiting([&] {
            QCOMPARE(box->continueButton->text(), QStringLiteral("Stäng"));
            QCOMPARE(box->focusWidget(), box->continueButton);
            checkedAbout = true;
            pressOnFocus(closingKey);
        });
        // Starting a running timer again gives the second wait its own full 2000 ms.
        stopper.start(2000);
        box->showAbout();
        QVERIFY(checkedAbout);
        QVERIFY(stopper.isActive());
        QCOMPARE(box->windowTitle(), QStringLiteral("Om ") + program);
    }

    // "Visa inte vid start" shows and sets what the program's settings file says, in the
    // start-up box and in the about box alike; the other settings in the file stay.
    void notAtStartUpChoiceKeptInTheSettingsFile_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addRow("editor") << QStringLiteral("Veltrako");
        QTest::addRow("player") << QStringLiteral("Mirvalden");
    }

    void notAtStartUpChoiceKeptInTheSettingsFile()
    {
        QFETCH(QString, program);
        const QString settingsFile = settingsFilePath(program);
        // The file has another section and no start-up choice, so the checkbox should begin
        // unticked and this text should survive the change.
        writeAll(settingsFile, "[Settings]\r\nFont=Mirv\r\n");
        auto box = makeBox(program);
        QVERIFY(box->notAtStartUpBox->isHidden());
        bool checkedStartUp = false;
        whenWaiting([&] {
            QVERIFY(!box->notAtStartUpBox->isVisible());
            QTRY_VERIFY(box->continueButton->isVisible());
            QVERIFY(box->notAtStartUpBox->isVisible());
            QCOMPARE(box->notAtStartUpBox->text(), QStringLiteral("Visa inte vid start"));
            QVERIFY(!box->notAtStartUpBox->isChecked());
            QTest::mouseClick(box->notAtStartUpBox, Qt::LeftButton);
            QVERIFY(box->notAtStartUpBox->isChecked());
            // Ticking the box writes the opposite word, since the label says not to show it:
            // ticked gives NEJ, unticked JA. The new section follows the old bytes, which stay as
            // they were, and the file is in UTF-8.
            QCOMPARE(readAll(settingsFile),
                     QByteArray("[Settings]\r\nFont=Mirv\r\n")
                         + QStringLiteral("[Inställningar]\r\nStartruta=NEJ\r\n").toUtf8());
            checkedStartUp = true;
            QTest::keyClick(box->continueButton, Qt::Key_Return);
        });
        box->showAtStartUp();
        QVERIFY(checkedStartUp);

        // From "Om" the box shows the choice and switches the box on again, by keyboard too.
        bool checkedAbout = false;
        whenWaiting([&] {
            QVERIFY(box->notAtStartUpBox->isChecked());
            box->notAtStartUpBox->setFocus();
            QTest::keyClick(box->notAtStartUpBox, Qt::Key_Space);
            QVERIFY(!box->notAtStartUpBox->isChecked());
            // The entry is rewritten as JA, not removed, when the box is unticked.
            QVERIFY(readAll(settingsFile).endsWith("Startruta=JA\r\n"));
            checkedAbout = true;
            box->continueButton->click();
        });
        box->showAbout();
        QVERIFY(checkedAbout);

        // A school's own "NEJ" written while the program runs shows at the next opening.
        writeAll(settingsFile, "[Inställningar]\r\nStartruta=nej\r\n");
        bool checkedReopened = false;
        whenWaiting([&] {
            // The box was left unticked, so a tick here can only come from the file having been
            // read again at this opening. Lower-case "nej" counts as NEJ.
            QVERIFY(box->notAtStartUpBox->isChecked());
            checkedReopened = true;
            box->continueButton->click();
        });
        box->showAbout();
        QVERIFY(checkedReopened);
    }

    // A working folder that cannot be written keeps its settings file as it was; the checkbox
    // goes back to what the file says and tells why it cannot be changed.
    void notAtStartUpChoiceInAnUnwritableFolder()
    {
        const QString program = QStringLiteral("Veltrako");
        const QString settingsFile = settingsFilePath(program);
        const QByteArray settings = "[Directories]\r\nOpenDirectory=/hem/Övningar\r\n";
        writeAll(settingsFile, settings);
        // No file can be opened for writing where a directory already has its name. This makes the
        // folder count as unwritable without touching its permissions.
        QVERIFY(QDir().mkdir(workDir->filePath(QStringLiteral("WRTEST.TMP"))));
        auto box = makeBox(program);
        QTest::qWait(pace::interval(AboutBox::startUpMilliseconds) + 50);
        bool checked = false;
        whenWaiting([&] {
            QTest::mouseClick(box->notAtStartUpBox, Qt::LeftButton);
            // The click ticked the box for a moment; it has to be back to unticked because the
            // file holds no start-up choice.
            QVERIFY(!box->notAtStartUpBox->isChecked());
            QVERIFY(!box->notAtStartUpBox->isEnabled());
            QVERIFY(!box->notAtStartUpBox->toolTip().isEmpty());
            checked = true;
            box->continueButton->click();
        });
        box->showAbout();
        QVERIFY(checked);
        // Compared byte for byte, so neither a new section nor a changed line ending would pass.
        QCOMPARE(readAll(settingsFile), settings);
    }

    // The start-up time runs from the making of the box, not from its showing: the wait comes
    // between the two, and the button has to be there on the first turn of the event loop, without
    // a retry. The text is still "Fortsätt" because the box is opened by showAtStartUp().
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

    // With the start-up box switched off, "Om" shows the about box at once, at any time.
    void aboutWithoutStartUpBox_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addRow("editor") << QStringLiteral("Veltrako");
        QTest::addRow("player") << QStringLiteral("Mirvalden");
    }

    void aboutWithoutStartUpBox()
    {
        QFETCH(QString, program);
        // There is no wait after this, so the start-up time is still running when showAbout() is
        // called.
        auto box = makeBox(program);
        bool checked = false;
        whenWaiting([&] {
            // A failed check returns before the click on the button, and showAbout() would then
            // never come back. The guard closes the box in that case and does nothing once the
            // click has closed it.
            const auto closeAnyway = qScopeGuard([&] {
                if (box->isVisible())
                    box->reject();
            });
            QCOMPARE(box->windowTitle(), QStringLiteral("Om ") + program);
            QCOMPARE(box->continueButton->text(), QStringLiteral("Stäng"));
            QVERIFY(box->continueButton->isVisible());
            QVERIFY(box->notAtStartUpBox->isVisible());
            QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(box->focusWidget(), box->continueButton);
            checked = true;
            box->continueButton->click();
        });
        box->showAbout();
        QVERIFY(checked);
        // Lets the start-up time run out after the box has closed, to see that its end does not
        // change the title.
        QTest::qWait(pace::interval(AboutBox::startUpMilliseconds) + 50); // the timer is harmless
        QCOMPARE(box->windowTitle(), QStringLiteral("Om ") + program);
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
            // Closed before the box so that the help window does not stay open past the end of the
            // wait.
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
        // Empty until the check has run, which tells a logo that did not open the credits (false)
        // from a check that never got there (no value). The comparison after the wait fails in the
        // second case even where false is expected.
        std::optional<bool> openedDuringStartUp;
        whenWaiting([&] {
            // Has to come before the wait for the buttons, because it tests the logo while the
            // start-up phase lasts.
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
        // The logo is a picture, so this name is what a screen reader has to announce when the
        // focus reaches it.
        QCOMPARE(box->makerLogo->accessibleName(), makerName);
    }

    void creditsBoxLooksAsDrawn()
    {
        auto box = makeBox(QStringLiteral("Veltrako"));
        CreditsBox &credits = *box->creditsBox;
        // A title left from before, to show that opening the box clears it. A title of blanks
        // alone passes too.
        credits.setWindowTitle(QStringLiteral("left over"));
        bool checked = false;
        whenWaiting([&] {
            QCOMPARE(credits.size(), QSize(341, 245));
            QVERIFY(credits.windowTitle().trimmed().isEmpty());
            QCOMPARE(credits.panel->lineWidth(), 2);
            QCOMPARE(credits.panel->frameShadow(), QFrame::Sunken);
            // Two line breaks make three lines of text in each label.
            QCOMPARE(credits.thanksLabel->text().count(u'\n'), 2);
            QCOMPARE(credits.namesLabel->text().count(u'\n'), 2);
            for (const QLabel *label : {credits.thanksLabel, credits.namesLabel}) {
                // Each half is rounded down by itself, which can differ by a pixel from halving
                // the difference. With a panel 300 wide and a label 101 wide this gives 150 - 50 =
                // 100, where (300 - 101) / 2 would give 99.
                QCOMPARE(label->x(), credits.panel->width() / 2 - label->width() / 2);
                QCOMPARE(label->font().pixelSize(), 13);
                QVERIFY(label->font().weight() >= QFont::Black);
            }
            QVERIFY(credits.bounceTimer->isActive());
            QCOMPARE(credits.bounceTimer->interval(), pace::interval(100));
            const LogoMotion motion = credits.motion();
            // Both directions have to be clearly in motion: -15 to -8 or 8 to 14 passes, so 14 is
            // accepted while 15, 7 and 0 are not.
            for (int speed : {motion.dx, motion.dy})
                QVERIFY((speed >= -15 && speed <= -8) || (speed >= 8 && speed <= 14));
            checked = true;
            QTest::mouseClick(credits.logo, Qt::LeftButton);
        });
        // Opened directly here, without the maker's logo, and the click on the credits' own logo
        // ends it as accepted.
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
            // Waits for a first move, so that the position stored below differs from the one the
            // logo began at.
            QTRY_VERIFY(credits.logo->pos() != start);
            QTest::mouseClick(credits.logo, Qt::LeftButton);
            stoppedAt = credits.logo->pos();
        });
        credits.showCentredOn(nullptr);
        // A default QPoint is (0, 0) and counts as null, so this shows that the check got as far
        // as storing a position.
        QVERIFY(!stoppedAt.isNull());
        // Gives a bounce timer that was still running the time to move the logo, which the next
        // line would notice.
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
            // Armed before the click, because the click does not return while the credits box is
            // up. With the box as its context the timer cannot fire after the box is destroyed.
            QTimer::singleShot(10, box.get(), [&] {
                pace::stopAllWaits();
                box->endForClosing();
            });
            QTest::mouseClick(box->makerLogo, Qt::LeftButton); // waits in the credits box
        });
        box->showAtStartUp();
        QVERIFY(!box->isVisible());
        QVERIFY(!box->creditsBox->isVisible());
        // The title is still the start-up one: being closed this way does not turn the box into
        // the about box, as "Fortsätt" does.
        QCOMPARE(box->windowTitle(), QStringLiteral("Veltrako startas..."));
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
