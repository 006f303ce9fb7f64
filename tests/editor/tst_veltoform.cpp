// The editor's main window driven as a teacher drives it: keys and clicks on the real form,
// questions and dialogs answered from a script, sound through a recording port.
#include "codepage.h"
#include "duplicateworddialog.h"
#include "exercisefile.h"
#include "exercisefontdialog.h"
#include "exercisesettingsdialog.h"
#include "fulldisk.h"
#include "introductiontextdialog.h"
#include "mediaplacementdialog.h"
#include "pace.h"
#include "programfiles.h"
#include "scriptededitorprompts.h"
#include "testfiles.h"
#include "tveltoform.h"
#include "unconvertedcharactersdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Stands in for real sound output and opens no sound device. All channels share the one playing
// flag, so the last play or stop call decides what isPlaying says for each channel. A test may
// clear the flag itself to act out a sound that has run to its end.
class RecordingSoundPort : public SoundPort
{
public:
    // Paths in the order they were started; stop leaves them in place, so a test can still see
    // what was played after the sound is over.
    QStringList played;
    bool playing = false;
    void play(Channel, const QString &path) override
    {
        played << path;
        playing = true;
    }
    void stop(Channel) override { playing = false; }
    bool isPlaying(Channel) const override { return playing; }
};

// Types text key by key; letters outside ASCII come as key events that carry their text, as
// from a keyboard with those letters.
void typeKeys(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // keyClick with a char works out the key from an ASCII code, so other letters must carry
        // their own text. In "älg" the ä is U+00E4, or 228, and takes the second branch, while l
        // (108) and g (103) take the first.
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Reads the rows as the teacher sees them. A row without a word comes back as an empty string, so
// positions can be compared one to one with storeWords().
QStringList listWords(const TVeltoform &form)
{
    QStringList words;
    for (int i = 0; i < form.ListBox1->count(); ++i)
        words << form.ListBox1->item(i)->text();
    return words;
}

// The store's side of the comparison: the word of each record in record order, with wordless
// records kept as empty strings.
QStringList storeWords(const TVeltoform &form)
{
    QStringList words;
    for (const WordRecord &r : form.store().records())
        words << r.word;
    return words;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each data row,
// so a test starts with an emptied home folder, a fresh script and a new editor. Tests set the
// answers in prompts first, act on the form's own widgets, and then compare the widgets, the store
// and the log of questions shown.
class TestVeltoform : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // Ends with a slash, as file names are appended to it directly. init() names it in TEMP, and
    // the editor keeps its working file there.
    QString workdir;
    QString arkivdir;
    // The form is given the addresses of prompts and sound, which are declared after it and so are
    // destroyed before it. cleanup() resets the form after each test, so it does not outlive them.
    std::unique_ptr<TVeltoform> form;
    // Holds both directions of the script: the answers and file names a test lays out beforehand,
    // and in shown the questions and messages that came, in order.
    ScriptedEditorPrompts prompts;
    RecordingSoundPort sound;

    // Setting the focus first makes the box that had it lose it, which is when the form deals with
    // an edit that was left. Text already in the box is not cleared, so tests that replace it
    // clear or select it themselves.
    void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        typeKeys(box, text);
    }

    // Word, clue, extra information and tip, each ended with Enter as a teacher types them;
    // the Enter in the tip box moves on to the next word.
    void typeRecord(const QString &word, const QString &clue = QStringLiteral("ledtråd"),
                    const QString &extra = QStringLiteral("extra"),
                    const QString &tip = QStringLiteral("tips"))
    {
        // The word must not be empty: Enter in an empty word box stays there, and the focus check
        // that follows would fail. The other texts may be empty, since their Enter is sent all the
        // same.
        typeInto(form->Edit1, word);
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        // Checked after each Enter, because a focus that had not moved on would mean the next text
        // is not going where a teacher's typing would go. A failing QCOMPARE leaves this helper,
        // not the test that called it.
        QCOMPARE(QApplication::focusWidget(), form->Edit2);
        typeKeys(form->Edit2, clue);
        QTest::keyClick(form->Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Edit3);
        typeKeys(form->Edit3, extra);
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Edit6);
        typeKeys(form->Edit6, tip);
        QTest::keyClick(form->Edit6, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
    }

    // The row must exist. The check at the end proves that the form accepted the move, so this
    // helper does not suit a test where the selection is meant to be refused.
    void select(int row)
    {
        QListWidgetItem *item = form->ListBox1->item(row);
        // Item rectangles are given in the coordinates of the viewport, and that is also the
        // widget which receives the mouse events of a scrolling list.
        QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {},
                          form->ListBox1->visualItemRect(item).center());
        QCOMPARE(form->currentIndex(), row);
    }

    // Rows and records must agree in number, order and word. With the list at "ett" and the store
    // at "ett" plus a blank record, the blank one is dropped and they match. If the list shows the
    // empty row too, the counts are equal and nothing is dropped. A last record that has a clue
    // but no word is not blank, so it stays and makes the comparison fail.
    void checkListMatchesStore()
    {
        QStringList store = storeWords(*form);
        // The store may hold one empty record more: the new-word position written back empty.
        if (store.size() == form->ListBox1->count() + 1
            && form->store().records().last() == WordRecord{})
            store.removeLast();
        QCOMPARE(listWords(*form), store);
    }

    // Valid once startEditor() has asked the form for its archive folder and created this one in
    // it. The closing slash lets file names be appended as they are.
    QString exercises() const { return arkivdir + QStringLiteral("Övningar/"); }

private slots:
    // Runs once, before the first init(), so the editors of all tests start with the shortened
    // time scale already in force.
    void initTestCase() { pace::setTimeScale(0.001); }

    // The order matters: the working folder must exist and TEMP must name it before startEditor()
    // constructs the form, which opens its store there.
    void init()
    {
        QVERIFY(home.isValid());
        // Removes the home folder itself along with its contents. The mkpath for the working
        // folder below creates both again under the same path, so nothing a former test saved is
        // left to be found.
        QDir(home.path()).removeRecursively();
        workdir = home.path() + QStringLiteral("/arbete/");
        QDir().mkpath(workdir);
        qputenv("HOME", home.path().toUtf8());
        qputenv("TEMP", workdir.toUtf8());
        // Assigning whole new objects clears leftover answers, hooks and logs in one go, while the
        // addresses handed to the form stay the same.
        prompts = ScriptedEditorPrompts();
        sound = RecordingSoundPort();
        startEditor();
    }

    // Starts the editor on the working folder that TEMP names, as the program starts.
    void startEditor()
    {
        // The new form is built before the assignment destroys an old one. Tests that restart the
        // editor therefore call cleanup() first, so that two editors are not working in the same
        // folder.
        form = std::make_unique<TVeltoform>();
        // Must come before show(): an editor that finds words left by a killed one asks about them
        // while starting, and that question has to be answered from the script.
        form->setPrompts(&prompts);
        form->setSoundPort(&sound);
        arkivdir = form->folders().arkivdir;
        for (const char *folder : {"Övningar", "Ljud", "Bilder"})
            QVERIFY(QDir().mkpath(arkivdir + QString::fromUtf8(folder)));
        form->show();
        // Without an active window QApplication::focusWidget() gives null, and the focus checks
        // throughout the tests would fail.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Polled, because the panel with the boxes need not be visible as soon as the window is
        // active.
        QTRY_VERIFY(form->Panel1->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
    }

    // Also called in the middle of tests to end one editor before starting another. It overwrites
    // prompts.answers, so a test that calls it sets its own answers afterwards. A test that has
    // closed and reset the form itself leaves nothing to do here.
    void cleanup()
    {
        if (form) {
            // Answers the question about unsaved work, which would otherwise have no scripted
            // answer when a test ends with edits in the form.
            prompts.answers = {EditorPrompts::Answer::No};
            // Closing comes before destroying because a normal close removes the working file; an
            // editor started later then finds no left-over words to ask about.
            form->close();
            form.reset();
        }
    }

    void startsWithTheExerciseCommandsOff()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX"));
        QCOMPARE(form->Label5->text(), QStringLiteral("Antal ord: 0"));
        QVERIFY(!form->ListBox1->isEnabled());
        for (QAction *a : {form->Sparavning1, form->Sparasom1, form->Skrivut1})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        // The spelled-out list type turns each pointer into a QWidget pointer. A plain braced list
        // in a range-for must deduce its type and compiles only when all pointers have the same
        // one.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 form->saveButton, form->printButton, form->BitBtn1, form->BitBtn2, form->BitBtn3,
                 form->BitBtn6, form->BitBtn9, form->BitBtn7})
            QVERIFY(!w->isEnabled());
        for (QAction *a : {form->Nyvning1, form->Hmtavning1, form->Instllningar2,
                           form->Introduktionstext1, form->Font1, form->Vljbokstav1, form->Sknsta1,
                           form->Hjlp1, form->Om1, form->Avsluta1})
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        // The working file is there from the start, before any word is typed. The tests of closing
        // rely on this when they check that it has gone.
        QVERIFY(QFileInfo::exists(workdir + editorStoreFileName));

        // Typing a word enables saving and the word-list buttons; printing needs a listed word.
        typeKeys(form->Edit1, QStringLiteral("å"));
        // One letter is enough, and the word box has not been left yet: an exercise can be saved
        // while its first word is still being typed.
        QVERIFY(form->Sparavning1->isEnabled());
        QVERIFY(form->BitBtn2->isEnabled());
        QVERIFY(!form->Skrivut1->isEnabled());
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        typeKeys(form->Edit2, QStringLiteral("x"));
        QVERIFY(form->Skrivut1->isEnabled());
        QVERIFY(form->printButton->isEnabled());
    }

    // A full round trip: words are typed, saved by shortcut and read back with the player's own
    // reader, so editor and player must agree on the file format.
    void typedExerciseIsSavedAndPractisedByThePlayer()
    {
        typeRecord(QStringLiteral("älg"), QStringLiteral("Skogens kung"), QStringLiteral("Stor"),
                   QStringLiteral("Börjar på Ä"));
        QCOMPARE(listWords(*form), QStringList{QStringLiteral("älg")});
        QCOMPARE(form->Label5->text(), QStringLiteral("Antal ord: 1"));
        QVERIFY(form->ListBox1->isEnabled());
        // The new-word position is the index just past the last row: with one word in row 0 it is
        // 1, and the boxes there are empty.
        QCOMPARE(form->currentIndex(), 1);
        QVERIFY(form->Edit2->text().isEmpty());
        typeRecord(QStringLiteral("ödla"), QStringLiteral("Liten ödla"));
        // This word is left half done on purpose. Its clue box keeps the focus until the save,
        // which must take the clue along although the box was not left.
        typeInto(form->Edit1, QStringLiteral("björn"));
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        typeKeys(form->Edit2, QStringLiteral("Brun"));
        // The third word counts as soon as it has been entered, before its record has been
        // completed with extra information and tip.
        QCOMPARE(form->Label5->text(), QStringLiteral("Antal ord: 3"));
        QVERIFY(form->exerciseChanged());

        // Ctrl+S on an unnamed exercise asks for a name; the box with the focus is saved too.
        const QString path = exercises() + QStringLiteral("Djur på gården.mvx");
        prompts.files = {path};
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        // Comparing the whole log fixes the order as well: first the file name, then the settings,
        // and the message only after both.
        QCOMPARE(prompts.shown,
                 (QStringList{"save dialog: ", "settings", "inform: Övningen är sparad!  "}));
        QCOMPARE(prompts.lastSettingsView.wordCount, 3);
        QVERIFY(!form->exerciseChanged());
        QCOMPARE(form->windowTitle(), QStringLiteral("Veltrako - ") + path);
        QCOMPARE(form->exerciseFileName(), path);

        const PlayerExercise player = readPlayerExerciseFile(path, QStringLiteral("Mirv"));
        QVERIFY(player.filok);
        QCOMPARE(player.fileWordCount, 3);
        // Records in the file are numbered from 1 here, while the store's loadRecord counts from
        // 0. Record 1 is "älg" and record 3 is "björn", whose clue was still in the focused box.
        QCOMPARE(fetchRecordFromFile(path, player, 1),
                 std::optional(WordRecord{"älg", "Skogens kung", "Stor", "Börjar på Ä"}));
        QCOMPARE(fetchRecordFromFile(path, player, 3)->clue, QStringLiteral("Brun"));

        // Saved again under its name: no question about the existing file.
        prompts.shown.clear();
        form->Sparavning1->trigger();
        QCOMPARE(prompts.shown, (QStringList{"settings", "inform: Övningen är sparad!  "}));

        // Everything is saved, the edit in the focused box too: closing asks nothing.
        prompts.shown.clear();
        QVERIFY(form->close());
        QVERIFY(prompts.shown.isEmpty());
        // Leaves cleanup() without a form, so it does not close this one a second time.
        form.reset();
    }

    void keysInTheFieldBoxes()
    {
        // A key in the clue box while the word box is empty goes back to the word box, dropped.
        form->Edit2->setFocus();
        typeKeys(form->Edit2, QStringLiteral("x"));
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QVERIFY(form->Edit2->text().isEmpty());
        // Enter in an empty word box stays there.
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QVERIFY(form->ListBox1->count() == 0);
        // Tab is let through.
        form->Edit2->setFocus();
        // The guard that sends typed characters back to the word box must not catch Tab; otherwise
        // the boxes could not be walked through while the word is empty.
        QTest::keyClick(form->Edit2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Edit3);
    }

    void refusedCharacters_data()
    {
        QTest::addColumn<int>("box"); // 1 word, 2 clue
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The vertical bar separates the fields of a record line in the exercise file, so one
        // typed into a clue would split it. Only the character itself is dropped: "a|b" becomes
        // "ab".
        QTest::addRow("separator in the clue") << 2 << "a|b"
                                               << "ab";
        QTest::addRow("equals sign in the clue") << 2 << "1=1"
                                                 << "11";
        QTest::addRow("at sign in the word") << 1 << "a@b"
                                             << "ab";
        // Neither ł nor ś exists in Windows-1252, the code page the file is written in. Both are
        // dropped and the o between them stays.
        QTest::addRow("letter outside the code page") << 2 << "łoś"
                                                      << "o";
        // The counter-example: typed and kept are equal, so the test also demands that no message
        // appears in the status bar.
        QTest::addRow("Swedish letters pass") << 1 << "åäöÅÄÖ"
                                              << "åäöÅÄÖ";
    }

    void refusedCharacters()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // A clue can only be typed when there is a word, because keys in the clue box go back to
        // an empty word box. For the rows that test the word box itself, the text is cleared again
        // below.
        typeInto(form->Edit1, QStringLiteral("ord"));
        QLineEdit *edit = box == 1 ? form->Edit1 : form->Edit2;
        edit->clear();
        typeInto(edit, typed);
        QCOMPARE(edit->text(), kept);
        // The status bar must speak exactly when something was refused: "a@b" kept as "ab" needs a
        // message, the Swedish letters need none.
        QCOMPARE(form->statusBar()->currentMessage().isEmpty(), typed == kept);
    }

    void pastedLineBreakIsRefused()
    {
        typeInto(form->Edit1, QStringLiteral("ord"));
        form->Edit2->setFocus();
        // Puts the text in as one piece, as a paste does, without key events. The whole piece is
        // refused, not just the break: the box stays empty and does not keep "två".
        form->Edit2->insert(QStringLiteral("två\nrader"));
        QVERIFY(form->Edit2->text().isEmpty());
        QCOMPARE(form->statusBar()->currentMessage(),
                 QStringLiteral("Radbrytningar kan inte sparas i en övning."));
    }

    void duplicateWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clue"); // typed before leaving the word box
        // In the order the dialog appears: true changes the word, false keeps it.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("listed");

        // Choosing to change the word leaves it out of the list, keeps the focus in the word box
        // and selects the text there for retyping.
        QTest::addRow("Ändra ordet") << "katt"
                                     << "" << QList<bool>{true} << 1 << false;
        // Keeping takes two answers, as the question comes a second time before the word is
        // listed.
        QTest::addRow("Behåll ordet twice") << "katt"
                                            << "" << QList<bool>{false, false} << 2 << true;
        // The comparison heeds capitals: "Katt" beside "katt" is a different word and brings no
        // question.
        QTest::addRow("other capitals") << "Katt"
                                        << "" << QList<bool>{} << 0 << true;
        // A repeated word is accepted without a question when its record already has a clue.
        QTest::addRow("record with a clue") << "katt"
                                            << "x" << QList<bool>{} << 0 << true;
    }

    void duplicateWord()
    {
        QFETCH(QString, typed);
        QFETCH(QString, clue);
        QFETCH(QList<bool>, answers);
        QFETCH(int, dialogs);
        QFETCH(bool, listed);

        typeRecord(QStringLiteral("katt"));
        typeRecord(QStringLiteral("hund"));
        // Leaves three rows: katt, hund, katt. The word typed below is the fourth, so four rows
        // mean it was listed and three mean it was held back.
        typeRecord(QStringLiteral("katt"), QString(), QString(), QString()); // kept at the first
        prompts.shown.clear();
        prompts.duplicateAnswers = answers;
        // The clue has to be there before the repeated word is. As a clue cannot be typed beside
        // an empty word, a passing "x" is entered first, the clue is added, and the word box is
        // then emptied for the real word.
        if (!clue.isEmpty()) {
            typeInto(form->Edit1, QStringLiteral("x"));
            QTest::keyClick(form->Edit1, Qt::Key_Return);
            typeKeys(form->Edit2, clue);
            form->Edit1->setFocus();
            form->Edit1->clear();
        }
        // Cleared once more so that the count below covers only the word under test, not anything
        // the preparation brought up.
        prompts.shown.clear();
        typeInto(form->Edit1, typed);
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        QCOMPARE(prompts.shownStarting("duplicate: ").size(), dialogs);
        if (dialogs > 0)
            QCOMPARE(prompts.shown.first(), QStringLiteral("duplicate: ") + typed);
        QCOMPARE(listWords(*form).size() == 4, listed);
        if (!listed) {
            QCOMPARE(QApplication::focusWidget(), form->Edit1);
            // Polled, since the text need not be selected by the time the Tab key has been
            // handled.
            QTRY_COMPARE(form->Edit1->selectedText(), typed);
        }
    }

    void realDuplicateDialogWhileTheWordBoxLosesTheFocus()
    {
        // The real dialog runs inside the word box's loss of focus.
        form->close();
        // This form is not given the script, so the question is put by the real dialog.
        form = std::make_unique<TVeltoform>();
        // Closing at the end, also after a failure, is answered from the script.
        const auto scripted = qScopeGuard([this] { form->setPrompts(&prompts); });
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_VERIFY(form->Panel1->isVisible());
        typeRecord(QStringLiteral("katt"));
        typeInto(form->Edit1, QStringLiteral("katt"));
        QString shownLabel;
        // Set up before the key press, because Tab does not return until the dialog has closed.
        // The timer fires inside the dialog's own event loop, reads the label and clicks. If no
        // dialog comes, shownLabel stays empty and the comparison after the key press fails.
        QTimer::singleShot(0, form.get(), [this, &shownLabel] {
            auto *box = form->findChild<DuplicateWordDialog *>();
            if (box && box->isVisible()) {
                shownLabel = box->wordLabel->text();
                box->changeButton->click();
            }
        });
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        QCOMPARE(shownLabel, QStringLiteral("Ordet: katt"));
        form->activateWindow(); // as the window manager does when the dialog has gone
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), form->Edit1);
        QTRY_COMPARE(form->Edit1->selectedText(), QStringLiteral("katt"));
        QCOMPARE(listWords(*form), QStringList{"katt"});
        // Replacing the repeated word ends the matter: the next Tab lists "hund" without a new
        // question.
        form->Edit1->setText(QStringLiteral("hund"));
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        QCOMPARE(listWords(*form), (QStringList{"katt", "hund"}));
    }

    void insertAndDeleteKeepListAndStoreTogether()
    {
        for (const char *w : {"ett", "två", "tre"})
            typeRecord(QString::fromUtf8(w));
        select(1);
        QCOMPARE(form->Edit1->text(), QStringLiteral("två"));
        form->BitBtn2->click(); // "Skjut in ord"
        // The new row takes index 1 and pushes "två" to 2 and "tre" to 3. There are now four rows,
        // but the label still says 3, as it counts only records that have a word.
        QCOMPARE(listWords(*form), (QStringList{"ett", "", "två", "tre"}));
        checkListMatchesStore();
        QCOMPARE(form->Label5->text(), QStringLiteral("Antal ord: 3"));
        QVERIFY(form->Edit1->text().isEmpty());

        // The empty inserted word is skipped past by the delete of the next.
        select(2);
        form->BitBtn1->click(); // "Radera ord"
        QCOMPARE(listWords(*form), (QStringList{"ett", "", "tre"}));
        checkListMatchesStore();
        // Row 2 was deleted, so "tre" moves up from 3 to 2 and is shown at once; the selection
        // keeps its index.
        QCOMPARE(form->Edit1->text(), QStringLiteral("tre"));
        QCOMPARE(form->Label5->text(), QStringLiteral("Antal ord: 2"));

        // Deleting the last word leaves the new-word position with empty boxes.
        form->BitBtn1->click();
        QCOMPARE(listWords(*form), (QStringList{"ett", ""}));
        QVERIFY(form->Edit1->text().isEmpty());
        // Two rows are left, 0 and 1, so index 2 is the new-word position again and not a row.
        QCOMPARE(form->currentIndex(), 2);
        form->BitBtn1->click(); // at the new-word position: nothing to delete
        QCOMPARE(listWords(*form), (QStringList{"ett", ""}));
        checkListMatchesStore();

        // Saving leaves the empty record out; list and store follow.
        prompts.files = {exercises() + QStringLiteral("tal.mvx")};
        form->Sparavning1->trigger();
        // The inserted empty record is left out of the file, and the form drops it from list and
        // store as well, so rows keep matching what was saved.
        QCOMPARE(listWords(*form), QStringList{"ett"});
        checkListMatchesStore();
    }

    void editsSurviveSelectingOtherWords()
    {
        typeRecord(QStringLiteral("sol"), QStringLiteral("Lyser"));
        typeRecord(QStringLiteral("måne"), QStringLiteral("Natt"));
        select(0);
        QCOMPARE(form->Edit2->text(), QStringLiteral("Lyser"));
        form->Edit2->setFocus();
        // Typing then replaces the old clue; without the selection the keys would be added to
        // "Lyser".
        form->Edit2->selectAll();
        typeKeys(form->Edit2, QStringLiteral("Varm"));
        select(1);
        QCOMPARE(form->Edit2->text(), QStringLiteral("Natt"));
        // Read from the store rather than the boxes, which already show the other word. This
        // proves that selecting another row wrote the edited record back first.
        QCOMPARE(form->store().loadRecord(0).clue, QStringLiteral("Varm"));
        QVERIFY(form->exerciseChanged());
    }

    void closingAsksAboutUnsavedWork_data()
    {
        using A = EditorPrompts::Answer;
        QTest::addColumn<bool>("leaveBox"); // the edit was left, or its box still has the focus
        // Together the columns describe one way through closing: the answer to the question, the
        // name given in the save dialog (none means it was cancelled), the settings dialog's
        // result, and whether the window goes away.
        QTest::addColumn<QList<A>>("answers");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("settingsOk");
        QTest::addColumn<bool>("closes");

        QTest::addRow("Nej") << true << QList<A>{A::No} << QStringList{} << true << true;
        QTest::addRow("Avbryt") << true << QList<A>{A::Cancel} << QStringList{} << true << false;
        QTest::addRow("Ja, saved")
            << true << QList<A>{A::Yes} << QStringList{"ja.mvx"} << true << true;
        // Cancelling either dialog of a save also cancels the closing, since the words would
        // otherwise be lost after the teacher said yes.
        QTest::addRow("Ja, save dialog cancelled")
            << true << QList<A>{A::Yes} << QStringList{} << true << false;
        QTest::addRow("Ja, settings cancelled")
            << true << QList<A>{A::Yes} << QStringList{"ja.mvx"} << false << false;
        // The word has only been typed, and its box still has the focus. It counts as unsaved work
        // all the same, and the question must come.
        QTest::addRow("edit in the focused box, Avbryt")
            << false << QList<A>{A::Cancel} << QStringList{} << true << false;
        QTest::addRow("edit in the focused box, Ja")
            << false << QList<A>{A::Yes} << QStringList{"fokus.mvx"} << true << true;
    }

    void closingAsksAboutUnsavedWork()
    {
        using A = EditorPrompts::Answer;
        QFETCH(bool, leaveBox);
        QFETCH(QList<A>, answers);
        QFETCH(QStringList, files);
        QFETCH(bool, settingsOk);
        QFETCH(bool, closes);

        typeInto(form->Edit1, QStringLiteral("hus"));
        if (leaveBox)
            QTest::keyClick(form->Edit1, Qt::Key_Tab);
        prompts.answers = answers;
        for (const QString &f : files)
            prompts.files << exercises() + f;
        prompts.settingsAnswer = settingsOk;
        // close() returns whether the window really closed, which is how a refused close shows
        // itself here.
        QCOMPARE(form->close(), closes);
        // Exactly one question, also when the save that follows fails or is cancelled.
        QCOMPARE(prompts.shownStarting("ask: ").size(), 1);
        QCOMPARE(prompts.shownStarting("ask: ").first(),
                 QStringLiteral("ask:       Spara gjorda ändringar?"));
        if (closes) {
            // A normal close takes the working file away, whether the words were saved or given
            // up; a file left there would make the next start offer them back.
            QVERIFY(!QFileInfo::exists(workdir + editorStoreFileName));
            if (answers.first() == A::Yes) {
                const PlayerExercise saved =
                    readPlayerExerciseFile(exercises() + files.first(), QStringLiteral("Mirv"));
                QCOMPARE(fetchRecordFromFile(exercises() + files.first(), saved, 1)->word,
                         QStringLiteral("hus"));
            }
            form.reset();
        } else {
            // A stopped close must leave the editor as it was, with the typed word still in its
            // box.
            QVERIFY(form->isVisible());
            QCOMPARE(form->Edit1->text(), QStringLiteral("hus"));
        }
    }

    void saveOntoAFullDiskKeepsTheWorkUnsaved()
    {
        // A tiny file system of 64 KiB that the test can fill to the last byte. Mounting one needs
        // rights that not every machine gives, and the test is then skipped rather than failed.
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        const QString path = disk.path() + QStringLiteral("gammal.mvx");
        QVERIFY(writeExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                  {WordRecord{QStringLiteral("gammal"), QStringLiteral("förr")}}));
        // Taken before the disk is filled, to compare with the file after the failed save.
        const QByteArray before = readAll(path);
        prompts.files = {path};
        form->Hmtavning1->trigger();
        QCOMPARE(form->Edit1->text(), QStringLiteral("gammal"));
        form->Edit1->selectAll();
        typeKeys(form->Edit1, QStringLiteral("ändrad"));
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        // Filled only after the exercise has been written, opened and changed, so that the save
        // alone meets the full disk.
        QVERIFY(disk.fillLeaving(0));

        form->Sparavning1->trigger();
        QCOMPARE(prompts.shownStarting("inform: Kan inte spara övningen").size(), 1);
        QVERIFY(prompts.shownStarting("inform: Övningen är sparad").isEmpty());
        // The old exercise must survive byte for byte, and the list of files below shows that no
        // half-written file is left beside it.
        QCOMPARE(readAll(path), before);
        QCOMPARE(disk.files(), QStringList{QStringLiteral("gammal.mvx")});
        // The edit still counts as unsaved, which is why closing asks below. Were it marked as
        // saved here, the changed word would be lost silently.
        QVERIFY(form->exerciseChanged());
        QCOMPARE(form->Edit1->text(), QStringLiteral("ändrad"));

        prompts.answers = {EditorPrompts::Answer::Cancel};
        QVERIFY(!form->close());
        QCOMPARE(prompts.shownStarting("ask: ").size(), 1);
        disk.release();
        prompts.answers = {EditorPrompts::Answer::No};
        // Closed and destroyed here, while disk still exists; it is a local and goes before Qt
        // Test calls cleanup().
        form->close();
        form.reset();
    }

    void failedStoreWritesAreToldAndStopTheCommand()
    {
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        // Ends the editor init() started. The next one is built with TEMP on the small disk, so
        // its store lies where writing can be made to fail. init() sets TEMP back for the test
        // after this.
        cleanup();
        qputenv("TEMP", disk.path().toUtf8());
        startEditor();
        typeRecord(QStringLiteral("häst"));
        // The first word is stored while there is still room; the second is typed on a full disk
        // and cannot be written.
        QVERIFY(disk.fillLeaving(0));

        typeInto(form->Edit1, QStringLiteral("älg"));
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        typeKeys(form->Edit2, QStringLiteral("skogens konung"));
        form->Button1->click();
        form->Button1->click(); // every failure is told, not only the first
        form->BitBtn2->click();
        // A bare click instead of select(), because this move is meant to be refused and select()
        // would report that as a failure.
        QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {},
                          form->ListBox1->visualItemRect(form->ListBox1->item(0)).center());
        // Four messages for four commands: Button1 twice, BitBtn2 and the click on row 0. Typing
        // the word and its clue adds none.
        QCOMPARE(prompts.shownStarting("error: Arbetsfilen VELTO1.TMP kan inte skrivas").size(), 4);
        // Each command stopped: the word is still being edited, as typed.
        QCOMPARE(form->currentIndex(), 1);
        // The click may already have moved the list's own current row to 0, so the form has to set
        // it back; otherwise the list would mark one word while the boxes edit another.
        QCOMPARE(form->ListBox1->currentRow(), 1);
        QCOMPARE(form->Edit1->text(), QStringLiteral("älg"));
        QCOMPARE(form->Edit2->text(), QStringLiteral("skogens konung"));
        QCOMPARE(storeWords(*form), QStringList{QStringLiteral("häst")});

        disk.release();
        // The same command that failed goes through once there is room again, with the text that
        // stayed in the boxes: the record is written and the position moves from 1 to 2.
        form->Button1->click();
        QCOMPARE(form->currentIndex(), 2);
        QCOMPARE(storeWords(*form), (QStringList{QStringLiteral("häst"), QStringLiteral("älg")}));
        QCOMPARE(form->store().loadRecord(1).clue, QStringLiteral("skogens konung"));
        // Called by hand because disk is a local: it is destroyed when the test returns, before Qt
        // Test's own cleanup(), and the form still has its working file on it.
        cleanup();
    }

    void wordsOfAKilledEditorAreOfferedBack_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addRow("Ja: go on with them") << true;
        QTest::addRow("Nej: start empty") << false;
    }

    void wordsOfAKilledEditorAreOfferedBack()
    {
        QFETCH(bool, goOn);
        cleanup(); // the killed session and the next one are editors of their own
        QList<WordRecord> records;
        // Gives ord0 to ord998, 999 records, so that an incomplete working file would show in the
        // count or in the last word.
        for (int i = 0; i < 999; ++i)
            records.append(WordRecord{QStringLiteral("ord%1").arg(i), QStringLiteral("ledtråd")});
        const QString path = exercises() + QStringLiteral("stor.mvx");
        QVERIFY(writeExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                  records));

        QProcess session;
        // A real process is needed, as a kill cannot be tried out inside the test's own. The
        // helper lies beside the test program and inherits HOME and TEMP, so its store ends up in
        // workdir.
        session.start(QCoreApplication::applicationDirPath() + QStringLiteral("/editorsession"),
                      {path, QStringLiteral("ändrat")});
        QVERIFY2(session.waitForStarted(), qPrintable(session.errorString()));
        QByteArray said;
        // Output can arrive in pieces, so it is gathered until "ready" is complete. The loop gives
        // up when a minute passes without more output or the process ends.
        while (!said.contains("ready") && session.waitForReadyRead(60000))
            said += session.readAllStandardOutput();
        QVERIFY2(said.contains("ready"), said.constData());
        // The session must still be running, or it would have ended in its own way and the kill
        // would prove nothing.
        QCOMPARE(session.state(), QProcess::Running);
        session.kill();
        QVERIFY(session.waitForFinished());

        // The store the killed editor left holds every edit, whole.
        const QList<WordRecord> left = WordStore(workdir).records();
        QCOMPARE(left.size(), 999);
        QCOMPARE(left.first().word, QStringLiteral("ord0"));
        QCOMPARE(left.last().word, QStringLiteral("ändrat"));

        // Laid out before startEditor(), since the question comes while the editor starts.
        prompts.yesNo = {goOn};
        startEditor();
        QCOMPARE(prompts.shownStarting("confirm: Veltrako avslutades inte som vanligt").size(), 1);
        if (goOn) {
            QCOMPARE(form->ListBox1->count(), 999);
            QCOMPARE(form->ListBox1->item(998)->text(), QStringLiteral("ändrat"));
            QCOMPARE(form->Label5->text(), QStringLiteral("Antal ord: 999"));
            // The editor goes on at the first record, not at the new-word position.
            QCOMPARE(form->Edit1->text(), QStringLiteral("ord0"));
            QVERIFY(form->exerciseChanged());
            QVERIFY(form->Sparavning1->isEnabled());
            prompts.answers = {EditorPrompts::Answer::Cancel};
            QVERIFY(!form->close()); // the recovered words are unsaved work
            QCOMPARE(form->store().recordCount(), 999);
        } else {
            QCOMPARE(form->ListBox1->count(), 0);
            QCOMPARE(form->store().recordCount(), 0);
            QVERIFY(!form->exerciseChanged());
            QVERIFY(form->close());
        }
    }

    void newExercise()
    {
        typeRecord(QStringLiteral("ett"));
        // Lets the typed word go, so the form must come back to the state of a fresh start: no
        // name, no rows, commands off.
        prompts.answers = {EditorPrompts::Answer::No};
        form->Nyvning1->trigger();
        QCOMPARE(form->windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX"));
        QCOMPARE(form->ListBox1->count(), 0);
        QVERIFY(!form->ListBox1->isEnabled());
        QCOMPARE(form->Label5->text(), QStringLiteral("Antal ord: 0"));
        QVERIFY(!form->Sparavning1->isEnabled());
        QCOMPARE(form->store().recordCount(), 0);
    }

    void openExerciseWithEmptyRecordsAndMedia()
    {
        QDir().mkpath(arkivdir + QStringLiteral("Ljud"));
        QDir().mkpath(arkivdir + QStringLiteral("Bilder"));
        // Two sound files with the same name but in different folders. The path checked below
        // shows that the one beside the exercise is chosen before the one in the archive.
        writeAll(arkivdir + QStringLiteral("Ljud/ko.wav"), "arkiv");
        writeAll(exercises() + QStringLiteral("ko.wav"), "bredvid");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(arkivdir + QStringLiteral("Bilder/ko.png")));
        const QString path = exercises() + QStringLiteral("gård.mvx");
        // ANTALORD is a setting, the number of words per exercise, and not a count of the records
        // that follow: here it says 12 while the file has four record lines.
        QByteArray bytes = QByteArray("ANTALORD=12\r\nINTRO=Hej\r\n");
        // Each line has six fields, so five separators: the scrambled word first, the clue second,
        // the sound file fifth and the picture sixth. The second record is blank, and the last has
        // a clue but no word.
        for (const QString &line :
             {scrambleWord(u"ko") + QStringLiteral("|Mu|||ko.wav|ko.png"), QStringLiteral("|||||"),
              scrambleWord(u"gås") + QStringLiteral("|Kackel||||"),
              QStringLiteral("|ledtråd utan ord||||")})
            bytes += codepage::toWindows1252(line) + "\r\n";
        writeAll(path, bytes);

        prompts.files = {path};
        form->Hmtavning1->trigger();
        QCOMPARE(form->windowTitle(), QStringLiteral("Veltrako - ") + path);
        // Wordless records keep their rows, so that row numbers and record numbers stay the same;
        // the label below counts only "ko" and "gås".
        QCOMPARE(listWords(*form), (QStringList{"ko", "", "gås", ""}));
        checkListMatchesStore();
        QCOMPARE(form->Label5->text(), QStringLiteral("Antal ord: 2"));
        QCOMPARE(form->settings().wordsPerExercise, 12);
        QCOMPARE(form->currentRecord().soundFile, exercises() + QStringLiteral("ko.wav"));
        // The box shows the bare file name in capitals, while the record holds the full path.
        QCOMPARE(form->Edit4->text(), QStringLiteral("KO.WAV"));
        QVERIFY(form->previewImage->isVisible());
        QVERIFY(!form->exerciseChanged());
        // The folder is kept without the closing slash that exercises() has, hence the one
        // character taken off.
        QCOMPARE(form->folders().opendir, exercises().chopped(1));

        // The empty records are where the list shows them.
        select(2);
        QCOMPARE(form->Edit2->text(), QStringLiteral("Kackel"));
        select(3);
        QCOMPARE(form->Edit2->text(), QStringLiteral("ledtråd utan ord"));
        QVERIFY(!form->previewImage->isVisible());
    }

    void longTextsFromAFileStayWhole()
    {
        // Longer than what can be typed: 30 letters against the word box's limit of 23, and 300
        // against 250 for the clue. A box that kept its limit would cut the text when it was
        // shown, and the next write-back would store the shortened version.
        const QString longWord(30, u'å');
        const QString longClue(300, u'ö');
        const QString path = exercises() + QStringLiteral("lång.mvx");
        QVERIFY(writeExerciseFile(
            path, ExerciseSettings(),
            {WordRecord{longWord, longClue}, WordRecord{QStringLiteral("kort")}}));
        prompts.files = {path};
        form->Hmtavning1->trigger();
        QCOMPARE(form->Edit1->text(), longWord);
        // Going away and back makes the form write record 0 from its boxes and read it again,
        // which is where a cut text would show.
        select(1);
        select(0);
        QCOMPARE(form->store().loadRecord(0), (WordRecord{longWord, longClue}));
        QCOMPARE(form->Edit2->text(), longClue);
        form->Button1->click();
        form->Button1->click(); // on to the new-word position: the usual limits again
        QCOMPARE(form->Edit1->maxLength(), 23);
        QCOMPARE(form->Edit2->maxLength(), 250);
    }

    void importDosExercise()
    {
        prompts.files = {QStringLiteral(MIRV_TEST_DATA "/TECKEN.MVD")};
        form->Hmtavning1->trigger();
        QCOMPARE(prompts.shownStarting("bad characters").size(), 1);
        QCOMPARE(listWords(*form), (QStringList{"tabell", "pil"}));
        // Checks that the DOS character codes were turned into the right letters and not taken
        // over as they are.
        QCOMPARE(form->Edit2->text().left(8), QStringLiteral("ßÇüéâäàå"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Veltrako - " MIRV_TEST_DATA "/TECKEN.MVD"));

        // Saved beside it with the exercise extension; the clue with "›" fits the file.
        const QString dir = home.path() + QStringLiteral("/dos/");
        // The exercise is copied because saving writes beside the opened file, and the test data
        // folder should stay as it is.
        QDir().mkpath(dir);
        QFile::copy(QStringLiteral(MIRV_TEST_DATA "/djur.mvd"), dir + QStringLiteral("djur.mvd"));
        prompts.files = {dir + QStringLiteral("djur.mvd")};
        form->Hmtavning1->trigger();
        QCOMPARE(listWords(*form), (QStringList{"älg", "gås", "ödla", "björn"}));
        QCOMPARE(form->settings().intro, QStringLiteral("Skriv djurens namn på svenska!"));
        form->Sparavning1->trigger();
        // The name keeps its own spelling and only the ending changes, to MVX in capitals. On a
        // file system that heeds case, "djur.mvx" would be another file.
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("djur.MVX")));
        QCOMPARE(form->exerciseFileName(), dir + QStringLiteral("djur.MVX"));
    }

    void failedOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("lineStart"); // of a long record line; none: no file
        QTest::addColumn<int>("megabytes"); // of that line
        QTest::addColumn<QString>("told");
        const QString cannotOpen = QStringLiteral("inform: Kan inte öppna filen");
        QTest::addRow("missing") << "finns-inte.mvx" << QByteArray() << 0 << cannotOpen;
        // The message is followed by a carriage return and the reason, which sets a line that is
        // too long apart from a file that cannot be opened for other reasons.
        const QString refused = cannotOpen + u'\r' + overLongLineReason();
        QTest::addRow("exercise with a 50 MB line")
            << "jätterad.mvx" << QByteArray("INTRO=\r\nxx|") << 50 << refused;
        QTest::addRow("DOS exercise with a 12 MB line")
            << "jätterad.mvd" << QByteArray("@\r\nalg:") << 12 << refused;
        // Starts like the row above but is 50 MB instead of 12, and is refused for its size as a
        // whole; the message therefore gives no reason about a long line.
        QTest::addRow("DOS file larger than any DOS exercise")
            << "jätterad.mvd" << QByteArray("@\r\nalg:") << 50 << cannotOpen;
    }

    // A file that cannot be opened leaves an empty, unnamed exercise and says why; a hand-made
    // line too long to edit is refused at once, not after minutes of laying it out.
    void failedOpen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, lineStart);
        QFETCH(int, megabytes);
        QFETCH(QString, told);
        const QString path = home.path() + u'/' + name;
        // An empty start means that no file is written at all, which is the row for the missing
        // file.
        if (!lineStart.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(lineStart) == lineStart.size());
            // One piece is 1 << 20, or 1048576 bytes, without a line break. Twelve of them make a
            // single line of 12582912 bytes plus its start, written without holding it all in
            // memory.
            const QByteArray chunk(1 << 20, 'a');
            for (int i = 0; i < megabytes; ++i)
                QVERIFY(file.write(chunk) == chunk.size());
            QVERIFY(file.write("\r\n") == 2);
        }
        // Gives the editor a word to lose: after the failed open it must be gone from list and
        // store, not left under the old or the new name.
        typeRecord(QStringLiteral("kvar"));
        prompts.answers = {EditorPrompts::Answer::No};
        prompts.files = {path};
        form->Hmtavning1->trigger();
        // Compares the complete list of messages, so a second message about the same failure would
        // fail the test too.
        QCOMPARE(prompts.shownStarting("inform: "), QStringList{told});
        QCOMPARE(form->windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX"));
        QCOMPARE(form->ListBox1->count(), 0);
        checkListMatchesStore();
    }

    void soundAndPictureOfAWord()
    {
        writeAll(home.path() + QStringLiteral("/Ljud på ö.wav"), "RIFF");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(home.path() + QStringLiteral("/bild.png")));

        form->BitBtn4->click(); // no word yet: nothing is chosen
        QVERIFY(prompts.shownStarting("media dialog").isEmpty());
        typeInto(form->Edit1, QStringLiteral("ö"));
        // Taken in this order: the sound button gets the first name and the picture button the
        // second.
        prompts.files = {home.path() + QStringLiteral("/Ljud på ö.wav"),
                         home.path() + QStringLiteral("/bild.png")};
        form->BitBtn4->click();
        QCOMPARE(prompts.shownStarting("media dialog: "),
                 QStringList{"media dialog: " + arkivdir + "Ljud"});
        // The capitals must cover å and ö as well, not just the ASCII letters.
        QCOMPARE(form->Edit4->text(), QStringLiteral("LJUD PÅ Ö.WAV"));
        QVERIFY(form->BitBtn9->isEnabled());
        form->BitBtn5->click();
        QVERIFY(form->previewImage->isVisible());
        QVERIFY(form->BitBtn7->isEnabled());

        form->BitBtn9->click();
        QCOMPARE(sound.played, QStringList{home.path() + QStringLiteral("/Ljud på ö.wav")});
        QCOMPARE(form->BitBtn9->text(), QStringLiteral("Stop"));
        // One button both starts and stops: its text tells what the next click will do.
        form->BitBtn9->click();
        QCOMPARE(form->BitBtn9->text(), QStringLiteral("Spela"));
        QVERIFY(!sound.playing);
        form->BitBtn9->click();
        // Clearing the flag without calling stop is what a finished sound looks like. The port has
        // no signal for it, so the form has to find out through isPlaying, and the button's text
        // is therefore polled.
        sound.playing = false; // the sound ends by itself
        QTRY_COMPARE(form->BitBtn9->text(), QStringLiteral("Spela"));

        form->BitBtn7->click();
        QVERIFY(!form->previewImage->isVisible());
        QVERIFY(form->Edit5->text().isEmpty());
        form->BitBtn6->click();
        QVERIFY(!form->BitBtn9->isEnabled());
        QVERIFY(form->exerciseChanged());
        form->Button1->click(); // the removal reaches the store with the next write-back
        QCOMPARE(form->store().loadRecord(0).soundFile, QString());
        QCOMPARE(form->store().loadRecord(0).pictureFile, QString());
    }

    void pictureMovedToTheArchiveIsStillPreviewed()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::green);
        const QString chosen = home.path() + QStringLiteral("/gräs.png");
        QVERIFY(picture.save(chosen));
        typeRecord(QStringLiteral("gräs"));
        typeRecord(QStringLiteral("sten"));
        select(0);
        prompts.files = {chosen};
        form->BitBtn5->click();
        QVERIFY(form->previewImage->isVisible());

        // Moved while its word is selected. Selecting another row and coming back makes the form
        // look for the picture anew.
        QVERIFY(QFile::rename(chosen, arkivdir + QStringLiteral("Bilder/gräs.png")));
        select(1);
        QVERIFY(!form->previewImage->isVisible());
        select(0);
        // The record keeps the path that was chosen although no file is there now. The preview
        // must come from the file of the same name in the archive's picture folder.
        QCOMPARE(form->currentRecord().pictureFile, chosen);
        QVERIFY(form->previewImage->isVisible());
    }

    void settingsFromTheMenuFollowTheWords()
    {
        form->Instllningar2->trigger(); // "Ok" without a change
        QVERIFY(!form->exerciseChanged());
        // Acts as the teacher inside the settings dialog: it changes the settings before the
        // dialog's answer is returned.
        prompts.setSettings = [](ExerciseSettings &s) { s.locked = true; };
        form->Instllningar2->trigger();
        QVERIFY(form->exerciseChanged()); // closing will ask before the change is lost

        for (const char *w : {"a", "b", "c"})
            typeRecord(QString::fromUtf8(w), QString(), QString(), QString());
        prompts.setSettings = [](ExerciseSettings &s) { s.attemptsPerWord = 2; };
        form->Instllningar2->trigger();
        QCOMPARE(prompts.lastSettingsView.wordCount, 3);
        QVERIFY(!prompts.lastSettingsView.hasClue);
        // None of the three words has a clue or a tip, so showing clues and allowing tips are
        // switched off, while the chosen number of attempts is kept.
        QVERIFY(!form->settings().showClues);
        QCOMPARE(form->settings().attemptsPerWord, 2);
        QVERIFY(!form->settings().allowTips);

        select(1);
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        typeKeys(form->Edit2, QStringLiteral("ledtråd"));
        // The clue is still in the focused box when the dialog is opened. It must already count,
        // and showing clues comes back on with this single clue.
        form->Instllningar2->trigger();
        QVERIFY(prompts.lastSettingsView.hasClue);
        QVERIFY(form->settings().showClues);
    }

    void fontAndIntroductionDialogs()
    {
        // "Ok" without a change leaves the exercise unchanged.
        QTimer::singleShot(0, form.get(), [this] { form->fontDialog()->okButton->click(); });
        form->Font1->trigger();
        QVERIFY(!form->exerciseChanged());
        QCOMPARE(form->settings().fontPlaces, QStringLiteral("O"));

        // Help from the dialog can be used while the dialog waits.
        bool helpUsable = false;
        QTimer::singleShot(0, form.get(), [this, &helpUsable] {
            form->fontDialog()->findChildren<QPushButton *>().last()->click(); // "Hjälp"
            // The help window has to be the active modal window itself; behind the waiting dialog
            // it would be visible but could not be used.
            helpUsable = QApplication::activeModalWidget() == form->help()
                && form->help()->browser()->source().toString().endsWith(
                    QStringLiteral("/25.html"));
            form->help()->close();
            form->fontDialog()->cancelButton->click();
        });
        form->Font1->trigger();
        QVERIFY(helpUsable);

        QTimer::singleShot(0, form.get(), [this] {
            ExerciseFontDialog *dialog = form->fontDialog();
            // Sets all five boxes, so the default place "O" is cleared as well. Boxes 1 and 4
            // contribute one letter each, giving "LI".
            for (int i = 0; i < 5; ++i)
                dialog->placeBoxes[i]->setChecked(i == 1 || i == 4);
            dialog->okButton->click();
        });
        form->Font1->trigger();
        QCOMPARE(form->settings().fontPlaces, QStringLiteral("LI"));
        QVERIFY(form->exerciseChanged());

        QTimer::singleShot(0, form.get(), [this] {
            IntroductionTextDialog *dialog = form->introDialog();
            typeKeys(dialog->textBox, QStringLiteral("Öva på orden!"));
            dialog->okButton->click();
        });
        form->Introduktionstext1->trigger();
        QCOMPARE(form->settings().intro, QStringLiteral("Öva på orden!"));
    }

    void closedWhileADialogWaits()
    {
        typeRecord(QStringLiteral("ett"));
        prompts.answers = {EditorPrompts::Answer::No};
        QTimer::singleShot(0, form.get(), [this] {
            // The window closes under the waiting dialog, and Ok is clicked afterwards. The
            // command then goes on in a form that is already closed and must not bring the working
            // file back.
            QVERIFY(form->close()); // for example when the session ends
            form->fontDialog()->okButton->click();
        });
        form->Font1->trigger();
        QVERIFY(!QFileInfo::exists(workdir + editorStoreFileName));
        form->Button1->click(); // a late click writes nothing either
        form->BitBtn2->click();
        QVERIFY(!QFileInfo::exists(workdir + editorStoreFileName));
        form.reset();
    }

    void laterFeaturesSaySo()
    {
        for (QAction *a : {form->Skrivut1, form->Vljbokstav1, form->Sknsta1, form->Om1}) {
            prompts.shown.clear();
            // The print command is off while no word is listed, and triggering a disabled action
            // does nothing.
            a->setEnabled(true);
            a->trigger();
            QCOMPARE(prompts.shownStarting("inform: ").size(), 1);
            QVERIFY(prompts.shown.last().endsWith(
                QStringLiteral(" kommer i en senare version av Veltrako.")));
        }
    }

    void helpTopics()
    {
        // Calling click() does not move the focus, so the topic follows the box being edited: 3
        // from the word box, 31 after Tab has left it. The menu command further down opens topic
        // 29 instead.
        form->helpButton->click();
        QVERIFY(form->help()->isVisible());
        QVERIFY(form->help()->browser()->source().toString().endsWith(QStringLiteral("/3.html")));
        typeInto(form->Edit1, QStringLiteral("x"));
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        form->helpButton->click();
        QVERIFY(form->help()->browser()->source().toString().endsWith(QStringLiteral("/31.html")));
        form->Hjlp1->trigger();
        QVERIFY(form->help()->browser()->source().toString().endsWith(QStringLiteral("/29.html")));
    }
};

// Supplies main() with a QApplication and runs the private slots. The class is declared in a
// source file, so the moc output has to be included after it.
QTEST_MAIN(TestVeltoform)
#include "tst_veltoform.moc"
