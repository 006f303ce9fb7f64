// The editor's dialogs on their own: what they show when opened and what they hand back.
#include "duplicateworddialog.h"
#include "exercisefontdialog.h"
#include "exercisesettingsdialog.h"
#include "filemask.h"
#include "importsummarydialog.h"
#include "introductiontextdialog.h"
#include "mediaplacementdialog.h"
#include "printchoicedialog.h"
#include "savefiledialog.h"
#include "searchdialog.h"
#include "unconvertedcharactersdialog.h"
#include "wordlistimportdialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <type_traits>

// Opens the editor's dialogs one at a time, without the editor window, and checks both directions
// of their data: what the widgets show after load() or activate(), and what store(), choice(),
// apply() and similar calls give back after input. A slot with a matching _data slot runs once for
// each of that slot's rows. The dialogs are built inside the tests, so no state passes from one
// test to another. The widgets are driven directly by setters, clicks or key events, and tests
// that depend on keyboard focus first wait for the window to become active. The save question is
// different: it blocks in its own event loop, so a timer queued beforehand has to answer it.
class TestEditorDialogs : public QObject
{
    Q_OBJECT

private slots:
    // The number of words in the exercise against the number the words box should show. The box
    // holds it between 5 and 999, so 3 is raised to 5, 12 stays, and 1200 is lowered to 999.
    void settingsDialog_data()
    {
        QTest::addColumn<int>("wordCount");
        QTest::addColumn<int>("shown");
        QTest::addRow("fewer words than the lowest setting") << 3 << 5;
        QTest::addRow("within range") << 12 << 12;
        QTest::addRow("more than the highest") << 1200 << 999;
    }

    // A round trip: load() fills the widgets from the settings, some widgets are changed, and
    // store() writes the result into another settings object. Both the untouched and the changed
    // fields are then compared.
    void settingsDialog()
    {
        QFETCH(int, wordCount);
        QFETCH(int, shown);
        ExerciseSettingsDialog dialog;
        ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        settings.timePressure = 2;
        settings.sortedDraw = true;
        settings.goalPercent = 10; // out of range in a file: the dialog brings it in
        // With false and true as the last two values of the view, the clue box is expected to be
        // disabled and the tips box enabled.
        dialog.load(settings, SettingsView{QStringLiteral("djur.mvx"), wordCount, false, true});
        QCOMPARE(dialog.exerciseLabel->text(), QStringLiteral("Övning: djur.mvx"));
        QCOMPARE(dialog.wordsBox->value(), shown);
        QVERIFY(!dialog.showCluesBox->isEnabled());
        QVERIFY(dialog.allowTipsBox->isEnabled());
        QVERIFY(dialog.sortedButton->isChecked());
        QCOMPARE(dialog.pressureGroup->checkedId(), 2);

        dialog.lockedBox->setChecked(true);
        // The ids in the button group are the timePressure values themselves, so choosing button 3
        // must be stored as 3, just as a loaded 2 checked button 2.
        dialog.pressureGroup->button(3)->setChecked(true);
        dialog.randomButton->setChecked(true);
        // The copy still holds a goal of 10 and the old draw order and pressure, so the checks
        // below pass only if store() really writes these fields.
        ExerciseSettings stored = settings;
        dialog.store(stored);
        QCOMPARE(stored.wordsPerExercise, shown);
        // Nobody touched the goal box here. Loading alone raised 10 to the lowest goal, 25, and
        // that is what gets stored.
        QCOMPARE(stored.goalPercent, 25);
        QVERIFY(stored.locked);
        QCOMPARE(stored.timePressure, 3);
        QVERIFY(!stored.sortedDraw);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Inställningar"));
    }

    // The voices by their Swedish names; a language this computer has no voice for is shown
    // and kept rather than turned into another.
    void speechLanguageList()
    {
        ExerciseSettingsDialog dialog;
        dialog.load(ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                    SettingsView{QStringLiteral("tyska.mvx"), 12, true, true});
        dialog.loadSpeechLanguage(QStringLiteral("de"));
        QCOMPARE(dialog.speechLanguageBox->currentText(), QStringLiteral("tyska"));
        // Loading German selects an entry but does not move it to the top: Swedish stays first in
        // the list.
        QCOMPARE(dialog.speechLanguageBox->itemText(0), QStringLiteral("svenska"));
        // The list shows names while speechLanguage() returns codes, so choosing "finska" must
        // give "fi".
        dialog.speechLanguageBox->setCurrentIndex(
            dialog.speechLanguageBox->findText(QStringLiteral("finska")));
        QCOMPARE(dialog.speechLanguage(), QStringLiteral("fi"));
        // Counted before the unknown code is loaded, so that the entry it adds can be told from
        // those that were there already.
        const int installed = dialog.speechLanguageBox->count();
        dialog.loadSpeechLanguage(QStringLiteral("tlh"));
        QCOMPARE(dialog.speechLanguageBox->currentText(), QStringLiteral("tlh"));
        QCOMPARE(dialog.speechLanguage(), QStringLiteral("tlh"));
        dialog.loadSpeechLanguage(QStringLiteral("sv"));
        // The entry added for "tlh" stays in the list when another language is loaded, and "sv",
        // which was already there, adds none. That makes exactly one more than before.
        QCOMPARE(dialog.speechLanguageBox->count(), installed + 1);
        QCOMPARE(dialog.speechLanguage(), QStringLiteral("sv"));
    }

    // The box starts at 80 in each row. Typing 10 gives the lower limit 25, an empty box also
    // gives 25, and 60 is kept.
    void typedNumbersOutsideTheRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("goal");
        QTest::addRow("below the lowest") << "10" << 25;
        QTest::addRow("emptied") << "" << 25;
        QTest::addRow("within range") << "60" << 60;
    }

    // What the teacher typed counts when the box is left: a number out of range becomes the
    // nearest limit, not the value the box had before.
    void typedNumbersOutsideTheRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, goal);
        ExerciseSettingsDialog dialog;
        ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        // A start value that no row expects: if the box fell back to its old number, the result
        // would be 80 and the row would fail.
        settings.goalPercent = 80;
        dialog.load(settings, SettingsView{QStringLiteral("djur.mvx"), 12, false, true});
        dialog.show();
        // Focus moves only in an active window, and the test depends on the box gaining focus and
        // then losing it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.goalBox->setFocus();
        dialog.goalBox->selectAll();
        // Removes the selected number with a key of its own. In the "emptied" row keyClicks() gets
        // an empty string and sends nothing, so this key press is what leaves the box empty.
        QTest::keyClick(dialog.goalBox, Qt::Key_Delete);
        QTest::keyClicks(dialog.goalBox, typed);
        // Tab takes the focus out of the box, which is the moment when a spin box settles what was
        // typed. The check after it makes sure the focus really left.
        QTest::keyClick(dialog.goalBox, Qt::Key_Tab);
        QVERIFY(!dialog.goalBox->hasFocus());
        ExerciseSettings stored = settings;
        dialog.store(stored);
        // The stored goal and the number left in the box must agree, so the teacher sees the value
        // that is saved.
        QCOMPARE(stored.goalPercent, goal);
        QCOMPARE(dialog.goalBox->value(), goal);
    }

    // Four of the eight names are left out. "Courier" goes but "Courier New" stays, so a name is
    // matched whole and not by its beginning. The rest are sorted without regard to case: "andika"
    // comes first, although a plain character comparison would put it after "Zapf".
    void fontList()
    {
        const QStringList listed = ExerciseFontDialog::listedFaces(
            {"Terminal", "Zapf", "System", "andika", "Courier", "Courier New", "Fixedsys", "Mirv"});
        QCOMPARE(listed, (QStringList{"andika", "Courier New", "Mirv", "Zapf"}));
    }

    // The ticked numbers are positions in the order O, L, M, T, I, so boxes 1 and 4 give "LI". The
    // second row starts from "ITO" and ticks the same three places, yet expects "OTI": the result
    // follows the order of the boxes, not that of the loaded string.
    void fontPlaces_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<int>>("ticked"); // after opening: O, L, M, T, I
        QTest::addColumn<QString>("after");
        QTest::addRow("clue and introduction") << "O" << QList<int>{1, 4} << "LI";
        QTest::addRow("order of the letters kept") << "ITO" << QList<int>{0, 3, 4} << "OTI";
        QTest::addRow("none") << "OLMTI" << QList<int>{} << "";
    }

    void fontPlaces()
    {
        QFETCH(QString, before);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, after);
        ExerciseFontDialog dialog;
        dialog.load(QStringLiteral("Mirv"), before);
        // Loading looks only at which letters occur, so "ITO" ticks boxes 0, 3 and 4 whatever
        // order the letters stand in.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(dialog.placeBoxes[i]->isChecked(), before.contains(allFontPlaces[i]));
        // Sets all five boxes, which also clears those that load() ticked. In the last row this
        // takes "OLMTI" down to an empty string.
        for (int i = 0; i < 5; ++i)
            dialog.placeBoxes[i]->setChecked(ticked.contains(i));
        QCOMPARE(dialog.places(), after);
        QCOMPARE(dialog.chosenFont(), QStringLiteral("Mirv"));
        QVERIFY(dialog.fontList->findItems(QStringLiteral("System"), Qt::MatchExactly).isEmpty());
    }

    // The text may hold 248 characters on a single line. Input that would break either rule is
    // refused and the text stays as it was.
    void introduction()
    {
        IntroductionTextDialog dialog;
        // One character below the limit, so the first key press is accepted and the second is the
        // first one refused.
        dialog.load(QString(247, u'a'), QStringLiteral("Mirv"));
        QTest::keyClick(dialog.textBox, Qt::Key_B);
        QCOMPARE(dialog.text().size(), 248);
        QTest::keyClick(dialog.textBox, Qt::Key_C); // the 249th character
        QCOMPARE(dialog.text().size(), 248);
        // The refused key leaves an explanation in the hint label instead of being dropped without
        // a word.
        QVERIFY(!dialog.hint->text().isEmpty());

        dialog.load(QStringLiteral("Hej"), QStringLiteral("Mirv"));
        QTest::keyClick(dialog.textBox, Qt::Key_Return);
        QCOMPARE(dialog.text(), QStringLiteral("Hej"));
        // Text inserted with a line break in it is refused as a whole: not even " två", which
        // stands before the break, is added.
        dialog.textBox->insertPlainText(QStringLiteral(" två\nrader"));
        QCOMPARE(dialog.text(), QStringLiteral("Hej"));
        // The same kind of insertion without a line break goes in, and "=" and "|" are accepted as
        // ordinary characters.
        dialog.textBox->insertPlainText(QStringLiteral(" på = svenska | å ä ö"));
        QCOMPARE(dialog.text(), QStringLiteral("Hej på = svenska | å ä ö"));
    }

    void mediaPlacement()
    {
        MediaPlacementDialog dialog;
        // The first flag says that there are sounds to place, the second that there are pictures.
        // A panel without media is disabled.
        dialog.activate(true, false);
        QVERIFY(dialog.soundsBeside->isEnabled());
        QVERIFY(!dialog.picturesBeside->isEnabled());
        dialog.soundsBeside->setChecked(true);
        dialog.deleteSounds->setChecked(true);
        // setChecked() works on a disabled button too, so the picture panel now holds a choice the
        // teacher could not have made. The false passed to apply() must keep it out of the
        // options.
        dialog.picturesBeside->setChecked(true);
        SaveOptions options;
        dialog.apply(options, true, false);
        QVERIFY(!options.soundsToArchive);
        QVERIFY(options.deleteOriginalSounds);
        QVERIFY(options.picturesToArchive); // its panel had no media: left as it was

        // "Avbryt" puts every control back as it was when the dialog opened.
        dialog.activate(true, true);
        // At this point "beside" is still chosen for the sounds from the first round, and that is
        // the state the second activate() has to remember. Cancelling must return to it and not to
        // the dialog's first defaults.
        dialog.soundsToArchive->setChecked(true);
        dialog.warnPictures->setChecked(false);
        dialog.cancelButton->click();
        QVERIFY(dialog.soundsBeside->isChecked());
        QVERIFY(dialog.warnPictures->isChecked());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The search box shows capitals as they are typed; "Sök nu" and Enter close the dialog only
    // with a string; the chosen field stays for the next search.
    void searchDialog()
    {
        SearchDialog dialog(nullptr);
        // The proposed text arrives in lower case and is shown in capitals, so text set by the
        // program is converted just as typed text is.
        dialog.activate(QStringLiteral("katt"));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sök"));
        QCOMPARE(dialog.textBox->text(), QStringLiteral("KATT"));
        QCOMPARE(dialog.field(), SearchField::Word);

        // An empty box must keep the dialog open whether the search is started by the button or by
        // Enter.
        dialog.textBox->clear();
        QTest::mouseClick(dialog.searchButton, Qt::LeftButton);
        QVERIFY(dialog.isVisible()); // nothing to search for
        QTest::keyClick(dialog.textBox, Qt::Key_Return);
        QVERIFY(dialog.isVisible());

        // Typed as a keyboard does, Swedish letters included.
        const auto type = [&dialog](const QString &text) {
            // The character is sent as the text of the key event, with no key code. Letters such
            // as "ö" and "ß", which have no ASCII key, can therefore be typed like the others.
            for (QChar c : text)
                QTest::sendKeyEvent(QTest::Click, dialog.textBox, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        };
        type(QStringLiteral("björn"));
        QCOMPARE(dialog.textBox->text(), QStringLiteral("BJÖRN"));
        // Puts the cursor between R and N, at position 4, so that the next letter is inserted
        // inside the word and not at its end.
        QTest::keyClick(dialog.textBox, Qt::Key_Left);
        type(QStringLiteral("ß"));
        // The usual conversion to capitals turns "ß" into "SS". That would make the text longer
        // than what was typed and put the cursor out of step; here one letter goes in at position
        // 4 and the cursor ends at 5.
        QCOMPARE(dialog.textBox->text(), QStringLiteral("BJÖRßN")); // one letter stays one letter
        QCOMPARE(dialog.textBox->cursorPosition(), 5);
        // The ids in the button group are the SearchField values, so a field's button can be
        // fetched by its enum value.
        dialog.fieldButtons->button(int(SearchField::PictureFile))->click();
        QTest::keyClick(dialog.textBox, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.searchText(), QStringLiteral("BJÖRßN"));
        QCOMPARE(dialog.field(), SearchField::PictureFile);

        // Opening the same dialog again replaces the text but leaves the field at PictureFile, not
        // at Word, where it began.
        dialog.activate(QStringLiteral("BJÖRN"));
        QCOMPARE(dialog.field(), SearchField::PictureFile);
    }

    // Refused for want of a search string, the dialog beeps once, by key or by button, and keeps
    // the focus in the box.
    void searchDialogBeepsOnceWhenEmpty_data()
    {
        // Both ways of starting the search are tried, since a key press and a mouse click reach
        // the dialog by different routes.
        QTest::addColumn<bool>("byEnter");
        QTest::addRow("Enter in the box") << true;
        QTest::addRow("\"Sök nu\" clicked") << false;
    }

    void searchDialogBeepsOnceWhenEmpty()
    {
        QFETCH(bool, byEnter);
        SearchDialog dialog(nullptr);
        int beeps = 0;
        // The dialog calls its beep member to make the sound, so a counter can take its place. It
        // is set before the dialog is shown, so that no call is missed.
        dialog.beep = [&beeps] { ++beeps; };
        dialog.activate(QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        if (byEnter)
            QTest::keyClick(dialog.textBox, Qt::Key_Return);
        else
            QTest::mouseClick(dialog.searchButton, Qt::LeftButton);
        // In a dialog, Enter in a line edit can set off both the line edit's own signal and the
        // default button. Two beeps would mean that one key press was handled twice.
        QCOMPARE(beeps, 1);
        QVERIFY(dialog.isVisible());
        // A click may move the focus to the button, so the refusal has to leave it in the text
        // box, where the teacher can type at once.
        QVERIFY(dialog.textBox->hasFocus());
    }

    // The button for changing the word must end the dialog as Accepted, because the result code is
    // how the choice is told from closing the box.
    void duplicateBox()
    {
        DuplicateWordDialog dialog;
        dialog.setWord(QStringLiteral("älg"));
        QCOMPARE(dialog.wordLabel->text(), QStringLiteral("Ordet: älg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dublett"));
        dialog.changeButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The save question as the teacher meets it: the suffix added to a bare name, the chosen
    // type reported, and Qt's own question about replacing a file only where it is wanted.
    void saveFileQuestion_data()
    {
        // chosenFilter is a position in the list of file types built by the test. The first row
        // has no suffix and must get one. The last has the default suffix already, so "ljud.wav"
        // must not become "ljud.wav.wav".
        QTest::addColumn<QString>("defaultSuffix");
        QTest::addColumn<bool>("confirmOverwrite");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("chosenFilter");
        QTest::addColumn<QString>("expectedName");
        QTest::addRow("bare name gets the suffix")
            << "mvx" << false << "Övning åäö" << 0 << "Övning åäö.mvx";
        QTest::addRow("second type chosen") << "" << false << "bild.gif" << 1 << "bild.gif";
        QTest::addRow("name kept as typed") << "wav" << true << "ljud.wav" << 0 << "ljud.wav";
    }

    void saveFileQuestion()
    {
        QFETCH(QString, defaultSuffix);
        QFETCH(bool, confirmOverwrite);
        QFETCH(QString, typed);
        QFETCH(int, chosenFilter);
        QFETCH(QString, expectedName);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QStringList filters = {
            fileDialogNameFilter(QStringLiteral("Första"), QStringLiteral("*.mvx;*.wav")),
            fileDialogNameFilter(QStringLiteral("Andra"), QStringLiteral("*.gif"))};
        bool answered = false;
        // askSaveFileName() does not return until its dialog is closed, so the answer must be
        // queued before the call. The timer fires inside the dialog's event loop, when the dialog
        // is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Spara"));
            // Qt's option is the negative of the parameter: it is set when no question about
            // replacing a file is wanted.
            QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite), !confirmOverwrite);
            QCOMPARE(dialog->nameFilters(), filters);
            // The proposed name stands in the name box, and the buttons speak Swedish.
            QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                     QStringLiteral("förslag"));
            QCOMPARE(
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text(),
                QStringLiteral("Avbryt"));
            // The type is chosen before the name, because Qt's file dialog can change the suffix
            // in the name box when the type changes. In this order the typed name is left as it
            // is.
            dialog->selectNameFilter(filters.at(chosenFilter));
            dialog->selectFile(typed);
            answered = true;
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs, with its checks and the added suffix.
            static_cast<QDialog *>(dialog)->accept(); // as "Spara" does
        });
        const SaveFileAnswer answer = askSaveFileName(nullptr,
                                                      {.title = QStringLiteral("Spara"),
                                                       .folder = folder.path(),
                                                       .proposedName = QStringLiteral("förslag"),
                                                       .nameFilters = filters,
                                                       .defaultSuffix = defaultSuffix,
                                                       .confirmOverwrite = confirmOverwrite});
        // Set only after the checks in the callback have passed, so a question that returned
        // without showing its dialog is caught here.
        QVERIFY(answered);
        QCOMPARE(answer.path, folder.filePath(expectedName));
        // The type comes back as its position in nameFilters, so the caller need not compare
        // filter texts.
        QCOMPARE(answer.filterIndex, chosenFilter);
    }

    void saveFileQuestionCancelled()
    {
        // Closing the window counts as cancelling. As above, it has to be queued before the
        // blocking call.
        QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
        const SaveFileAnswer answer = askSaveFileName(nullptr,
                                                      {.title = QStringLiteral("Spara"),
                                                       .folder = QDir::tempPath(),
                                                       .proposedName = {},
                                                       .nameFilters = {QStringLiteral("Alla (*)")},
                                                       .defaultSuffix = {}});
        // An empty path is how a cancelled question is told from an answered one.
        QVERIFY(answer.path.isEmpty());
    }

    // Each dialog's "Hjälp" asks for a page that the editor's help holds.
    // The import dialog names the columns, shows the first rows below the heading, and is set
    // by the keyboard through its mnemonics.
    void wordListImportDialog()
    {
        WordListTable table;
        table.read = true;
        table.columnCount = 3;
        // A row holds its number in the file and then its cells. The numbers skip 3 and 5, so the
        // preview can be checked for showing the file's row numbers and not a count of its own.
        // The row with "björn" has two cells in a table of three columns.
        table.rows = {{1, {"Svenska", "Engelska", "Anteckning"}},
                      {2, {"älg", "moose", "stor"}},
                      {4, {"björn", "bear"}}};
        // Ten more rows, numbered 6 to 15, make 13 in all, more than the preview shows. Their
        // second cell has 80 characters, so that shortening can be seen.
        for (int i = 0; i < 10; ++i)
            table.rows.append({6 + i, {QStringLiteral("ord%1").arg(i), QString(80, u'x')}});
        WordListImportDialog dialog;
        dialog.load(table, QStringLiteral("glosor.csv"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        QCOMPARE(dialog.windowTitle(), QStringLiteral("Importera ordlista"));
        QCOMPARE(dialog.fileLabel->text(), QStringLiteral("Fil: glosor.csv"));
        QCOMPARE(dialog.wordColumnBox->count(), 3);
        QCOMPARE(dialog.clueColumnBox->itemText(0), QStringLiteral("(ingen)"));
        QCOMPARE(dialog.clueColumnBox->currentText(), QStringLiteral("Kolumn 2"));
        // With no heading to go by, the first column is taken as the word and the second as the
        // clue, and the other fields have no column.
        QCOMPARE(dialog.choice(), (ImportChoice{.wordColumn = 0, .clueColumn = 1}));
        QCOMPARE(dialog.preview->rowCount(), WordListImportDialog::previewRows);
        QCOMPARE(dialog.preview->verticalHeaderItem(1)->text(), QStringLiteral("2"));
        QCOMPARE(dialog.preview->item(1, 0)->text(), QStringLiteral("älg"));
        // Preview row 5 is the sixth row of the table, "ord2". Its 80 characters are cut to 40 and
        // an ellipsis.
        QCOMPARE(dialog.preview->item(5, 1)->text(), QString(40, u'x') + u'…');
        QCOMPARE(dialog.preview->horizontalHeaderItem(1)->text(),
                 QStringLiteral("Kolumn 2\n→ Ledtråd"));
        // Every heading has its full width, also after a choice has made it longer.
        const auto headingsFit = [&dialog] {
            // Compares the width of each column with the width its heading asks for. It reads the
            // header anew at each call, so it can be repeated after the heading texts have
            // changed.
            const QHeaderView *header = dialog.preview->horizontalHeader();
            for (int column = 0; column < header->count(); ++column) {
                if (header->sectionSize(column) < header->sectionSizeHint(column))
                    return false;
            }
            return true;
        };
        QVERIFY(headingsFit());
        QCOMPARE(QApplication::focusWidget(), dialog.wordColumnBox);
        QTest::keyClick(dialog.wordColumnBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.clueColumnBox);
        QTest::keyClick(dialog.clueColumnBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.extraInfoColumnBox);

        // Alt+R: the first row is a heading, which names the columns and leaves the preview.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(dialog.headingBox->isChecked()); // a mnemonic clicks as the mouse does
        QCOMPARE(dialog.clueColumnBox->currentText(), QStringLiteral("Kolumn 2: Engelska"));
        // Row 1 of the file has become the heading, so the preview now starts with row 2.
        QCOMPARE(dialog.preview->verticalHeaderItem(0)->text(), QStringLiteral("2"));
        QCOMPARE(dialog.preview->horizontalHeaderItem(0)->text(),
                 QStringLiteral("Kolumn 1: Svenska\n→ Ord"));
        // Alt+T to the tip box, Down to the third column; Alt+E: replace the exercise's words.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.tipColumnBox);
        // End picks the last entry in the list, the third column, which choice() reports as 2
        // because columns are counted from 0.
        QTest::keyClick(dialog.tipColumnBox, Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(dialog.replaceButton->isChecked());
        QCOMPARE(dialog.choice(), (ImportChoice{.wordColumn = 0,
                                                .clueColumn = 1,
                                                .tipColumn = 2,
                                                .firstRowIsHeading = true,
                                                .replaceWords = true}));
        QCOMPARE(dialog.preview->horizontalHeaderItem(2)->text(),
                 QStringLiteral("Kolumn 3: Anteckning\n→ Tips"));
        QVERIFY(headingsFit());
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // Opened again for a KVTML file: languages for columns, no heading row, adding again.
        table.kind = WordListKind::Kvtml;
        table.languages = {"Svenska", "Engelska", "Tyska"};
        // The same dialog is loaded again while it still holds the teacher's earlier choices. The
        // heading, the replacing of words and the tip column must all go back, so that nothing
        // from the last file carries over.
        dialog.load(table, QStringLiteral("djur.kvtml"));
        QVERIFY(!dialog.headingBox->isEnabled());
        QVERIFY(!dialog.headingBox->isChecked());
        QVERIFY(dialog.addButton->isChecked());
        QCOMPARE(dialog.wordColumnBox->itemText(2), QStringLiteral("Tyska"));
        QCOMPARE(dialog.preview->rowCount(), WordListImportDialog::previewRows);
        QCOMPARE(dialog.choice(), (ImportChoice{.wordColumn = 0, .clueColumn = 1}));

        // A spreadsheet whose heading names the fields comes with them chosen.
        table.kind = WordListKind::Separated;
        table.languages.clear();
        // The field names stand in another order than the default columns: "Ord" in column 1,
        // "Ledtråd" in column 2 and "Tips" in column 0. Choosing by position would give a
        // different result, so the match must come from the names.
        table.rows.first().cells = QStringList{"Tips", "Ord", "Ledtråd"};
        dialog.load(table, QStringLiteral("glosor.csv"));
        QVERIFY(dialog.headingBox->isChecked());
        QCOMPARE(dialog.extraInfoColumnBox->currentText(), QStringLiteral("(ingen)"));
        QCOMPARE(dialog.choice(), (ImportChoice{.wordColumn = 1,
                                                .clueColumn = 2,
                                                .tipColumn = 0,
                                                .firstRowIsHeading = true}));
        QCOMPARE(dialog.preview->verticalHeaderItem(0)->text(), QStringLiteral("2"));

        // Short words under long headings: the headings set the widths.
        table.rows = {{1, {"ko", "cow", "x"}}, {2, {"gris", "pig", "y"}}};
        // "ko", "cow" and "x" are no field names, so the first row counts as words and the columns
        // are called by number again.
        dialog.load(table, QStringLiteral("kort.csv"));
        QVERIFY(headingsFit());
        dialog.clueColumnBox->setCurrentIndex(3); // "→ Ledtråd" moves under "Kolumn 3"
        QCOMPARE(dialog.preview->horizontalHeaderItem(2)->text(),
                 QStringLiteral("Kolumn 3\n→ Ledtråd"));
        QVERIFY(headingsFit());
    }

    // The import dialog and the summary fit a small screen of 1024 × 600, frame included.
    void importDialogsFitASmallScreen()
    {
        // The largest content is used on purpose: as many columns as a list may have, cells of 300
        // characters, a file name of over 200, and a summary of 300 long lines. A dialog that grew
        // with its content would not fit.
        WordListTable table;
        table.read = true;
        table.columnCount = wordListColumnLimit;
        for (int i = 0; i < 20; ++i)
            table.rows.append({i + 1, QStringList(wordListColumnLimit, QString(300, u'å'))});
        WordListImportDialog importDialog;
        importDialog.load(table, QString(200, u'ö') + QStringLiteral(".csv"));
        ImportSummaryDialog summary;
        summary.load({QStringLiteral("0 ord hämtades in. 300 togs inte med:"),
                      QStringList(300, QString(120, u'ä'))});
        // The summary has not been shown yet, so isVisible() would be false in any case.
        // isVisibleTo() tells whether the list would appear once the dialog is shown.
        QVERIFY(summary.details->isVisibleTo(&summary));
        for (QDialog *dialog : {static_cast<QDialog *>(&importDialog),
                                static_cast<QDialog *>(&summary)}) {
            dialog->show();
            // The size is read after the window is on the screen, since the frame around it is not
            // known before that.
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            const QSize size = dialog->frameGeometry().size();
            // The height may be at most 560, which is 40 less than the screen has. The message
            // gives the measured size when the check fails.
            QVERIFY2(size.width() <= 1024 && size.height() <= 600 - 40,
                     qPrintable(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height())));
        }
        // With no lines to list, the details are hidden again, although the same dialog showed 300
        // of them before.
        summary.load({QStringLiteral("3 ord hämtades in."), {}});
        QVERIFY(!summary.details->isVisibleTo(&summary));
    }

    void helpButtonsAskForExistingPages_data()
    {
        QTest::addColumn<QString>("dialogName");
        for (const char *name : {"settings", "font", "introduction", "media placement", "search",
                                 "print choice", "word list import"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    // Creates the dialog named by the row, clicks its help button and checks that the topic number
    // it sends has a page on disk.
    void helpButtonsAskForExistingPages()
    {
        QFETCH(QString, dialogName);
        std::unique_ptr<QDialog> dialog;
        QList<int> topics;
        // QDialog has no helpRequested signal; the dialog classes have their own. The lambda is
        // therefore generic and connects through the actual class, while the unique_ptr takes
        // ownership of the dialog as a plain QDialog.
        const auto listen = [&](auto *shown) {
            dialog.reset(shown);
            connect(shown, &std::remove_pointer_t<decltype(shown)>::helpRequested, this,
                    [&topics](int topic) { topics << topic; });
        };
        // A name that matches no branch ends up at PrintChoiceDialog, so a new row in the data
        // needs a branch of its own here.
        if (dialogName == "settings")
            listen(new ExerciseSettingsDialog);
        else if (dialogName == "font")
            listen(new ExerciseFontDialog);
        else if (dialogName == "introduction")
            listen(new IntroductionTextDialog);
        else if (dialogName == "media placement")
            listen(new MediaPlacementDialog);
        else if (dialogName == "search")
            listen(new SearchDialog(nullptr));
        else if (dialogName == "word list import")
            listen(new WordListImportDialog);
        else
            listen(new PrintChoiceDialog);
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        const auto help = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *b) {
            // The button text can contain "&" to mark its mnemonic, so that is removed before
            // comparing. text() returns a copy, and the button keeps its own text.
            return b->text().remove(u'&') == QStringLiteral("Hjälp");
        });
        QVERIFY(help != buttons.end());
        (*help)->click();
        // One click must ask for help exactly once. It also makes first() below valid, since the
        // list cannot be empty.
        QCOMPARE(topics.size(), 1);
        // The topic number is the name of the page: topic 12 would be looked for as 12.html.
        // MIRV_DATA_DIR is a string literal set by the build, joined to the rest at compile time.
        const QString page =
            QStringLiteral(MIRV_DATA_DIR "/help/veltrako/%1.html").arg(topics.first());
        QVERIFY2(QFileInfo::exists(page), qPrintable(page));
    }
};

// Creates a QApplication before the tests run, which widgets cannot do without.
QTEST_MAIN(TestEditorDialogs)
#include "tst_editordialogs.moc"
