// Both main windows run the shared start-up and close-down steps.
#include "aboutbox.h"
#include "editorwindow.h"
#include "freshuser.h"
#include "helpwindow.h"
#include "openfiledialog.h"
#include "pace.h"
#include "playerwindow.h"
#include "programfiles.h"
#include "programfont.h"
#include "startscreen.h"
#include "testfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <memory>


// The options with these two switches and every other option at its default.
PlayerOptions withSwitches(bool sound, bool animate)
{
    PlayerOptions options;
    options.sound = sound;
    options.animate = animate;
    return options;
}

// Builds real PlayerWindow and EditorWindow objects and follows them from start to close, looking
// at the windows, their dialogs and the settings files they leave behind. init() runs before every
// test function and every data row, so each starts from the folder that becomeFreshUser() returns.
// Anything that waits in a modal dialog is driven by a timer started beforehand.
class TestMainWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // File names are added to it with a plain +, so it must end with a slash.
    QString workDir;

    // Searches children at every depth and returns the first button whose text matches exactly,
    // including any "&" for the shortcut letter. It gives null when there is none, so callers
    // check the result before using it.
    static QPushButton *buttonNamed(const QWidget *window, const QString &text)
    {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(home.isValid());
        workDir = becomeFreshUser(home.path());
    }

    void playerStartsAndClosesDown()
    {
        // Only Sound is given, and it differs from the default. Animate must then come from its
        // default, which is what the options check below expects.
        writeAll(workDir + playerSettingsFileName, "[Alternative]\r\nSound=0\r\n");
        writeAll(workDir + resultsLogFileName, "x");
        {
            // The inner block destroys the window before the checks that follow it. They look at
            // what is left after both closing and destruction: the font, the settings file and the
            // results log.
            PlayerWindow form;
            QCOMPARE(form.windowTitle(), QStringLiteral("Mirvalden - NAMNLÖS.MVX"));
            QCOMPARE(form.folders().workDir, workDir);
            QCOMPARE(form.folders().archiveDir,
                     home.path() + QStringLiteral("/Documents/Mirvalden filer/"));
            QVERIFY(QFileInfo(form.folders().archiveDir).isDir());
            QCOMPARE(form.folders().basefont, QStringLiteral("Mirv"));
            QVERIFY(fontfound(QStringLiteral("Mirv")));
            QCOMPARE(form.options(), (withSwitches(false, true)));
            form.show();
            // Key_F1 is only certain to reach the help command when the window is active.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(&form, Qt::Key_F1);
            QVERIFY(form.help()->isVisible());
            QVERIFY(form.close());
            QVERIFY(!form.help()->isVisible()); // so the program ends with its window
        }
        QVERIFY(!fontfound(QStringLiteral("Mirv")));
        // The line already there stays first, the missing options are added to its section with
        // the values in use, and [Settings] is new at the end.
        QCOMPARE(
            readAll(workDir + playerSettingsFileName),
            QByteArray("[Alternative]\r\nSound=0\r\nAnimate=1\r\nRepeteraOrd=0\r\n[Settings]\r\n"
                            "Font=Mirv\r\n"));
        QVERIFY(!QFile::exists(workDir + resultsLogFileName));
    }

    // Help asked for from a waiting modal dialog, by its button or by F1, shows the dialog's topic
    // and answers the mouse; the dialog may close while the help is open, and closing the main
    // window takes the help with it.
    void dialogHelpIsUsable_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<QString>("caption"); // the word information box's topic follows it
        QTest::addColumn<bool>("byF1");
        QTest::addColumn<QString>("page");
        // The rows are kept as plain strings in a local table so that each dialog is written once.
        // The loops below make two rows of each, one by button and one by F1: 11 entries give 22
        // rows.
        const struct
        {
            const char *program, *dialogClass, *caption, *page;
        } dialogs[] = {
            {"Mirvalden", "RunSettingsDialog", "", "7.html"},
            {"Mirvalden", "WordInfoDialog", "Tips", "21.html"},
            {"Mirvalden", "WordInfoDialog", "Extrainformation", "22.html"},
            {"Mirvalden", "IntroductionDialog", "", "23.html"},
            {"Mirvalden", "ResultsDialog", "", "26.html"},
            {"Mirvalden", "CharacterPickerDialog", "", "24.html"},
            {"Veltrako", "ExerciseSettingsDialog", "", "7.html"},
            {"Veltrako", "IntroductionTextDialog", "", "5.html"},
            {"Veltrako", "MediaPlacementDialog", "", "23.html"},
            {"Veltrako", "ExerciseFontDialog", "", "25.html"},
            {"Veltrako", "CharacterPickerDialog", "", "22.html"},
        };
        for (const auto &d : dialogs) {
            for (const bool byF1 : {false, true}) {
                QTest::addRow("%s %s %s", d.dialogClass, d.caption, byF1 ? "F1" : "Hjälp")
                    << d.program << d.dialogClass << d.caption << byF1 << d.page;
            }
        }
    }

    void dialogHelpIsUsable()
    {
        QFETCH(QString, program);
        QFETCH(QString, dialogClass);
        QFETCH(QString, caption);
        QFETCH(bool, byF1);
        QFETCH(QString, page);

        // The pointer deletes the window when the test function ends, also when a failed check
        // returns early, and the dialogs found among its children go with it.
        std::unique_ptr<QMainWindow> window;
        HelpWindow *help = nullptr;
        if (program == QStringLiteral("Mirvalden")) {
            auto *player = new PlayerWindow;
            help = player->help();
            player->characterPicker(); // made on first use
            window.reset(player);
        } else {
            auto *editor = new EditorWindow;
            help = editor->help();
            editor->characterPicker(); // made on first use
            window.reset(editor);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QDialog *dialog = nullptr;
        // The dialogs are found by class name, as their headers are not included here. This needs
        // Q_OBJECT in each dialog class, or className() would give the name of a base class.
        // Dialogs made on first use must exist by now.
        for (QDialog *candidate : window->findChildren<QDialog *>()) {
            if (dialogClass == QLatin1String(candidate->metaObject()->className()))
                dialog = candidate;
        }
        QVERIFY(dialog);
        // Two rows use the same WordInfoDialog and differ only in this title: "Tips" must lead to
        // 21.html and "Extrainformation" to 22.html. It has to be set before help is asked for.
        if (!caption.isEmpty())
            dialog->setWindowTitle(caption);
        QPushButton *helpButton = buttonNamed(dialog, QStringLiteral("Hjälp"));
        QVERIFY(helpButton);
        QPushButton *closeHelp = buttonNamed(help, QStringLiteral("&Stäng"));
        QVERIFY(closeHelp);

        // What is seen while the dialog waits; checked once it has returned.
        bool dialogWaits = false, helpShown = false, helpClosedByMouse = false,
             helpShownAgain = false;
        QString shownPage, shownText;
        // (qWaitForWindowActive() would take the main window's activity for its dialog's)
        const auto dialogActive = [dialog] {
            return QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; });
        };
        // Asks in the way the row says and waits up to two seconds for the help to show. It is
        // used twice, the second time to see that help can be opened again after it was closed.
        const auto askForHelp = [&] {
            if (!dialogActive()) // F1 goes to the active window
                return false;
            if (byF1)
                QTest::keyClick(dialog, Qt::Key_F1);
            else
                helpButton->click();
            return QTest::qWaitFor([help] { return help->isVisible(); }, 2000);
        };
        // Runs from a timer while exec() holds up the test function, so it only records what it
        // sees. If the help does not show it returns early; the later flags then stay false, and
        // the caller still closes the dialog.
        const auto watch = [&] {
            dialogWaits = QApplication::activeModalWidget() == dialog && dialogActive();
            helpShown = askForHelp();
            if (!helpShown)
                return;
            shownPage = help->browser()->source().fileName();
            shownText = help->browser()->toPlainText();
            // Through the help's window, as the windowing system would: a window blocked by a
            // modal dialog drops the click.
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                              closeHelp->mapTo(help, closeHelp->rect().center()));
            // Both parts count: the click must close the help and must leave the waiting dialog
            // open.
            helpClosedByMouse =
                QTest::qWaitFor([help] { return !help->isVisible(); }, 1000) && dialog->isVisible();
            helpShownAgain = askForHelp();
        };
        // Has to be started before exec(), which does not return until the dialog is closed. The
        // reject() in here is what ends it, and the local variables taken by reference are still
        // alive because exec() runs within this function.
        QTimer::singleShot(0, dialog, [&] {
            watch();
            dialog->reject(); // with the help still open
        });
        dialog->exec();

        // The checks follow the order of the steps, so the first one to fail points at the
        // earliest step that went wrong.
        QVERIFY(dialogWaits);
        QVERIFY(helpShown);
        QCOMPARE(shownPage, page);
        QVERIFY(!shownText.contains(QStringLiteral("saknas")));
        QVERIFY(helpClosedByMouse);
        QVERIFY(helpShownAgain);
        // The help was opened again before the dialog was rejected, so it must outlive the dialog
        // and go only when the main window closes.
        QVERIFY(help->isVisible());
        QVERIFY(window->close());
        QVERIFY(!help->isVisible());
    }

    // The start-up box comes after the window is up, while the working area waits hidden and the
    // menus take no clicks; "Fortsätt" reveals the working area. A school's "Startruta=NEJ"
    // leaves the box out, and closing the window while the box waits ends both.
    void startUpBox_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("ending"); // "continue", "close", or "switched off"
        // Two programs and three endings give six rows.
        for (const char *program : {"editor", "player"}) {
            for (const char *ending : {"continue", "close", "switched off"})
                QTest::addRow("%s, %s", program, ending)
                    << QString::fromLatin1(program) << QString::fromLatin1(ending);
        }
    }

    void startUpBox()
    {
        QFETCH(QString, program);
        QFETCH(QString, ending);
        const bool editor = program == QStringLiteral("editor");
        // The file must be in place before the window is made. The value is in small letters here,
        // so "nej" has to count the same as "NEJ".
        if (ending == QStringLiteral("switched off"))
            writeAll(workDir + (editor ? editorSettingsFileName : playerSettingsFileName),
                     "[Inställningar]\r\nStartruta=nej\r\n");
        // The scale is shared by the whole program, so the old value is kept and put back at the
        // end. At 0.01 a designed wait of 3000 ms takes 30 ms.
        const double scale = pace::timeScale();
        pace::setTimeScale(0.01);
        pace::resetClosing(); // left closing by the windows closed before
        std::unique_ptr<QMainWindow> window;
        AboutBox *box = nullptr;
        QWidget *workingArea = nullptr;
        if (editor) {
            auto *form = new EditorWindow;
            // The box has to be asked for: the editor takes a call after it is made, while the
            // player takes the choice in its services, which must be filled in before they are
            // moved into the constructor.
            form->setStartUpBoxShown(true);
            box = form->about();
            workingArea = form->editingArea;
            window.reset(form);
        } else {
            PlayerServices services;
            services.showStartUpBox = true;
            auto *form = new PlayerWindow(std::move(services));
            box = form->aboutBox;
            // In the player the first mode button on the start screen stands for the working area.
            workingArea = form->startScreen->modeButtons[0];
            window.reset(form);
        }
        bool boxCameAfterTheWindow = false;
        bool menusHeld = false;
        bool workingAreaWaited = false;
        QTimer watch;
        // The box appears some time after show(), so the timer looks for it every 2 ms and does
        // nothing until it is visible. In the "switched off" rows that never happens, and the
        // three flags stay false.
        connect(&watch, &QTimer::timeout, [&] {
            if (!box->isVisible())
                return;
            // Stopped first, since QTRY_VERIFY below runs the event loop, and the timer would
            // otherwise enter this function again.
            watch.stop();
            // The state is recorded before the click or the closing changes it. The flags are
            // checked further down, in the test function itself.
            boxCameAfterTheWindow = window->isVisible();
            menusHeld = !window->menuBar()->isEnabled();
            workingAreaWaited = !workingArea->isVisible();
            if (ending == QStringLiteral("continue")) {
                // The button may show later than the box does, so it is waited for.
                QTRY_VERIFY(box->continueButton->isVisible());
                box->continueButton->click();
            } else {
                QVERIFY(window->close());
            }
        });
        watch.start(2);
        window->show();
        const QString startCaption =
            (editor ? QStringLiteral("Veltrako") : QStringLiteral("Mirvalden"))
            + QStringLiteral(" startas...");
        if (ending == QStringLiteral("close")) {
            QTRY_VERIFY(!window->isVisible());
            // Waits for the whole scaled time of the start-up box and 50 ms more, so that a step
            // left over after the closing would have had time to show the box or the working area.
            QTest::qWait(pace::interval(AboutBox::startUpMilliseconds) + 50);
            QVERIFY(!box->isVisible());
            QVERIFY(!workingArea->isVisible());
            // The caption is still that of the start-up, so the box was not turned into the about
            // box on the way out.
            QCOMPARE(box->windowTitle(), startCaption);
        } else {
            QTRY_VERIFY(workingArea->isVisible());
            QVERIFY(window->menuBar()->isEnabled());
            // With the box, all three flags must be true; without it, all three must be false. The
            // working area and the menus end up ready in both cases.
            const bool shown = ending == QStringLiteral("continue");
            QCOMPARE(boxCameAfterTheWindow, shown);
            QCOMPARE(menusHeld, shown);
            QCOMPARE(workingAreaWaited, shown);
            QCOMPARE(box->windowTitle(), shown ? box->aboutCaption() : startCaption);
            if (shown) {
                // The menu command shows the same box, now the about box.
                QAction *aboutAction = editor
                    ? static_cast<EditorWindow *>(window.get())->aboutAction
                    : static_cast<PlayerWindow *>(window.get())->aboutAction;
                bool shownFromMenu = false;
                // Started before trigger(), because the modal box holds that call until it is
                // closed. The click in here closes it, and by then the button must read "Stäng".
                QTimer::singleShot(0, box, [&] {
                    shownFromMenu = box->isVisible() && box->isModal()
                        && box->continueButton->text() == QStringLiteral("Stäng");
                    box->continueButton->click();
                });
                aboutAction->trigger();
                QVERIFY(shownFromMenu);
            }
            QVERIFY(window->close());
        }
        // The window is destroyed while the fast scale still applies. After that the closing state
        // is cleared, or waits in later tests would end at once.
        window.reset();
        pace::setTimeScale(scale);
        pace::resetClosing();
    }

    void editorStartsAndClosesDown()
    {
        {
            // No settings file is written first, so everything checked here and in the saved file
            // is a default.
            EditorWindow form;
            QCOMPARE(form.windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX"));
            QCOMPARE(form.folders().openDir,
                     home.path() + QStringLiteral("/Documents/Mirvalden filer/Övningar"));
            QCOMPARE(form.folders().basefont, QStringLiteral("Mirv"));
            form.show();
            QVERIFY(form.close());
        }
        const QString openDir = home.path() + QStringLiteral("/Documents/Mirvalden filer/Övningar");
        // Both folders are saved with the same starting value, and the Swedish letter in the path
        // is stored as UTF-8.
        QCOMPARE(readAll(workDir + editorSettingsFileName),
                 (QStringLiteral("[Directories]\r\nOpenDirectory=") + openDir
                  + QStringLiteral("\r\nSaveDirectory=") + openDir
                  + QStringLiteral("\r\n[Settings]\r\nFont=Mirv\r\n"))
                     .toUtf8());
    }

    // The open dialogs of both programs: a typed name opens the file whatever its case, with or
    // without its suffix.
    void typedNameOpensTheFile_data()
    {
        QTest::addColumn<bool>("editor"); // the editor also opens DOS exercises
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::addRow("player, no suffix") << false << "Mat" << "Mat.mvx";
        QTest::addRow("player, small letters") << false << "mat" << "Mat.mvx";
        QTest::addRow("player, capitals") << false << "MAT.MVX" << "Mat.mvx";
        QTest::addRow("player, as listed") << false << "Mat.mvx" << "Mat.mvx";
        QTest::addRow("player, in a folder") << false << "Övningar/djur" << "Övningar/Djur.mvx";
        QTest::addRow("editor, no suffix") << true << "mat" << "Mat.mvx";
        // The whole name before the suffix must match: "MATEN" has to find Maten.mvd and not stop
        // at Mat.mvx, just as "mat" must not be taken for one of the longer names.
        QTest::addRow("editor, DOS exercise") << true << "MATEN" << "Maten.mvd";
    }

    void typedNameOpensTheFile()
    {
        QFETCH(bool, editor);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Övningar")));
        // All rows get the same files. The names that begin alike, and the .txt file that belongs
        // to no kind, are there to be passed over.
        for (const char *name : {"Mat.mvx", "Maten.mvd", "Matte.txt", "Övningar/Djur.mvx"})
            writeAll(folder.filePath(QString::fromUtf8(name)), "x");
        QList<OpenFileDialog::Kind> kinds{{QStringLiteral("Mirvalden för Windows"), {"mvx"}}};
        if (editor)
            kinds.append({QStringLiteral("Mirvalden för DOS"), {QStringLiteral("mvd")}});
        OpenFileDialog dialog(nullptr, QStringLiteral("Öppna övning"), folder.path(), kinds);
        dialog.show();
        // fileNameEdit is the object name of the name field in Qt's own file dialog. A native
        // dialog has no such child, and the check below would then fail.
        auto *nameBox = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameBox);
        nameBox->setText(typed);
        // A name not found is told in a box of Qt's own; closed, the test fails at once.
        QTimer::singleShot(2000, &dialog, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        // Called directly, as a press on the open button would do. The dialog is shown and not run
        // with exec(), so the result can be read on the next line.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The path must carry the letter case of the file on disk, not that of the typed name.
        QCOMPARE(dialog.selectedFiles(), QStringList{folder.filePath(opened)});
    }
};

QTEST_MAIN(TestMainWindows)
#include "tst_mainwindows.moc"
