// The editor's main window driven as a teacher drives it: keys and clicks on the real window,
// questions and dialogs answered from a script, sound through a recording port.
#include "charactergridview.h"
#include "characterpickerdialog.h"
#include "codepage.h"
#include "decodedsound.h"
#include "duplicateworddialog.h"
#include "editorwindow.h"
#include "exercisefile.h"
#include "exercisefontdialog.h"
#include "exercisesettingsdialog.h"
#include "fulldisk.h"
#include "introductiontextdialog.h"
#include "mediaplacementdialog.h"
#include "pace.h"
#include "pdfwords.h"
#include "programfiles.h"
#include "scriptededitorprompts.h"
#include "soundport.h"
#include "speechforallwords.h"
#include "testfiles.h"
#include "threadcputimer.h"
#include "unconvertedcharactersdialog.h"
#include "wordform.h"
#include "wordmediarows.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

class RecordingSoundPort : public SoundPort
{
public:
    // Full paths in the order play() was called. stop() takes nothing out, so a comparison with
    // this list covers everything asked for since init() put a new port in place.
    QStringList played;
    // True from play() until stop(). A test also sets it to false by hand to imitate a sound that
    // has reached its end, which the editor can find out only by asking isPlaying().
    bool playing = false;
    // Read again at every hasOutput() call, so a test can unplug or plug in the loudspeakers under
    // a running editor.
    bool output = true; // false: a computer without a sound output
    bool undecodable = false; // every sound plays nothing, as a file this computer cannot decode
    void play(Channel, const QString &path) override
    {
        // The path is noted before undecodable is looked at, so the list holds attempts to play,
        // not sounds that were heard.
        played << path;
        playing = !undecodable;
    }
    void stop(Channel) override { playing = false; }
    bool isPlaying(Channel) const override { return playing; }
    // Answers from the flag alone, whether or not anything has been played. A test must therefore
    // set undecodable just before the click it is meant for, and a value left set would count for
    // every later sound in the same test.
    bool failedToPlay(Channel) const override { return undecodable; }
    bool hasOutput() const override { return output; }
};

// Types text key by key; letters outside ASCII come as key events that carry their text, as
// from a keyboard with those letters.
void typeKeys(QWidget *widget, const QString &text)
{
    // The events go straight to the given widget, even when an earlier key has moved the focus
    // elsewhere. QTest::keyClick takes a char, hence the split at 128: "älg" becomes one event
    // with Qt::Key_unknown and the text "ä", then two ordinary clicks. The loop goes by UTF-16
    // units, so a character outside the basic plane, such as an emoji, would arrive as two halves;
    // the tests insert such text instead.
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The row texts from the top down. A record without a word shows as an empty string and keeps its
// place, so the result can be compared position by position with storeWords().
QStringList listWords(const EditorWindow &window)
{
    QStringList words;
    for (int i = 0; i < window.wordForm()->wordList->count(); ++i)
        words << window.wordForm()->wordList->item(i)->text();
    return words;
}

// What the store holds, which can lag behind the list: a word being edited may be listed already
// while its record is not yet written. Tests with a full disk use the difference to see that a
// refused write left the store alone.
QStringList storeWords(const EditorWindow &window)
{
    QStringList words;
    for (const WordRecord &r : window.store().records())
        words << r.word;
    return words;
}

} // namespace

// Each test, and each row of a test with data, gets an editor of its own: init() empties the home
// folder, points HOME and TEMP into it and starts the editor, and cleanup() closes it. What the
// teacher would answer is put into prompts before the command that asks, and the questions are
// read from prompts.shown afterwards. A test that has closed the window itself also resets it,
// which leaves cleanup() nothing to close.
class TestEditorWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // Ends with a slash, so file names are appended directly. It stays at "arbete" below the home
    // folder when startEditorWorkingOn() sends the editor to another disk, so after that it no
    // longer names the folder the editor works in.
    QString workDir;
    // Taken from the editor at each start rather than worked out here. Folder names are appended
    // directly, which relies on the path ending with a separator.
    QString archiveDir;
    // Null between cleanup() and the next start, and after a test has reset it; form() and media()
    // must not be called then, as both go through it.
    std::unique_ptr<EditorWindow> window;
    // The editor is given the address of this object and of sound. init() assigns fresh values to
    // both instead of making new objects, and cleanup() destroys the window after each test, so no
    // window outlives what it points to.
    ScriptedEditorPrompts prompts;
    // Handed to the window before it is shown. Its flags can be set between cleanup() and
    // startEditor() when a test needs them to hold from start-up on, as the one about a missing
    // sound output does.
    RecordingSoundPort sound;

    // The window's parts that the teacher types into and clicks.
    WordForm *form() const { return window->wordForm(); }
    // Looked up through the window at each call, because a test may put another window in place
    // halfway through.
    WordMediaRows *media() const { return window->mediaRows(); }

    // The text is added at the caret; nothing is cleared first. A test that wants to replace what
    // the box holds calls selectAll() or clear() before this. Moving the focus matters as well:
    // the box that had it loses it, and that loss is what sets off the editor's check for
    // duplicate words.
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
        // The keys go into whatever word is shown, so the editor should stand at the new-word
        // position with empty boxes. The function ends there too, and calls can follow each other:
        // three calls from an empty editor give rows 0, 1 and 2 and leave the position at 3.
        typeInto(form()->wordBox, word);
        QTest::keyClick(form()->wordBox, Qt::Key_Return);
        // A check that fails in a helper returns from the helper only: the failure is recorded,
        // but the calling test goes on to its next line. When a test reports several failures, the
        // first one is the one to look at.
        QCOMPARE(QApplication::focusWidget(), form()->clueBox);
        typeKeys(form()->clueBox, clue);
        QTest::keyClick(form()->clueBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form()->extraInfoBox);
        typeKeys(form()->extraInfoBox, extra);
        QTest::keyClick(form()->extraInfoBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form()->tipBox);
        typeKeys(form()->tipBox, tip);
        QTest::keyClick(form()->tipBox, Qt::Key_Return);
        // The focus back in the word box shows that Enter in the tip box finished the record and
        // moved on; without it the next call would type over the wrong box.
        QCOMPARE(QApplication::focusWidget(), form()->wordBox);
    }

    // Clicks the row as the mouse would. visualItemRect() answers in the coordinates of the
    // viewport, so the click has to go to the viewport and not to the list itself. Rows count from
    // 0, and the row must exist and be in view.
    void select(int row)
    {
        QListWidgetItem *item = form()->wordList->item(row);
        QTest::mouseClick(form()->wordList->viewport(), Qt::LeftButton, {},
                          form()->wordList->visualItemRect(item).center());
        // Moving to another word first writes back the one being edited, and the editor stays
        // where it is when that fails. Tests that expect the move to be refused therefore click
        // the list directly instead of calling this.
        QCOMPARE(window->currentIndex(), row);
    }

    // The check that list and store went through the same change. It compares words only; clues
    // and file names have to be checked by the test itself.
    void checkListMatchesStore()
    {
        // One extra record is accepted if it comes last and is wholly empty. With the list at
        // "ett", a store of "ett" and an empty record passes, while a store of "ett" and "två"
        // fails, as does one whose extra record has a clue but no word.
        QStringList store = storeWords(*window);
        // The store may hold one empty record more: the new-word position written back empty.
        if (store.size() == form()->wordList->count() + 1
            && window->store().records().last() == WordRecord{})
            store.removeLast();
        QCOMPARE(listWords(*window), store);
    }

    // Ends with a slash. startEditor() has made the folder, so a test can write an exercise there
    // at once.
    QString exercises() const { return archiveDir + QStringLiteral("Övningar/"); }

    // The folder where the speech commands put their files, each named after its word: "björn"
    // becomes "björn.wav" here.
    QString soundArchive() const { return archiveDir + QStringLiteral("Ljud/"); }

    // How long the file's speech lasts, read with the program's own decoder; 0 when it holds
    // no sound.
    static qint64 spokenMilliseconds(const QString &path)
    {
        return decodeSoundFile(path).durationMs();
    }

    // Types the words; words[i] with a file in sounds gets that file through "Lägg till".
    void typeWords(const QStringList &words, const QHash<int, QString> &sounds = {})
    {
        // Must start at the new-word position. For a word with a sound, typeRecord() has already
        // moved past it, so the row is selected again, the file chosen, and "Nästa ord" leads on:
        // for i = 1 the position goes 2, 1, 2. Since row i is the last one at that time, the step
        // ends at the new-word position again.
        for (int i = 0; i < words.size(); ++i) {
            typeRecord(words[i]);
            if (sounds.contains(i)) {
                select(i);
                // Assigned, not appended, so that a file left over from an earlier choice cannot
                // be handed to this one.
                prompts.files = {sounds[i]};
                media()->addSoundButton->click();
                form()->nextWordButton->click();
            }
        }
    }

    // One name for each word in the store, in order, without folders. A word without a sound gives
    // an empty string, so the result shows which words lack one and not only how many.
    QStringList storedSoundNames() const
    {
        QStringList names;
        for (const WordRecord &r : window->store().records()) {
            // Records without a word are skipped, because the store may end with an empty record
            // for the new-word position, and that would add an entry to the lists the tests
            // compare with.
            if (!r.word.isEmpty())
                names << QFileInfo(r.soundFile).fileName();
        }
        return names;
    }

    // The controls a teacher reads and uses while editing, captions included.
    QList<QWidget *> workingControls() const
    {
        // Used by the test of the layout, which wants every one of these visible and apart from
        // the others. A new control of the editing area has to be added here to be checked;
        // captions and tool buttons are found by the searches below.
        QList<QWidget *> controls = {form()->wordBox,
                                     form()->clueBox,
                                     form()->extraInfoBox,
                                     form()->tipBox,
                                     media()->soundNameBox,
                                     media()->pictureNameBox,
                                     media()->addSoundButton,
                                     media()->makeSpeechButton,
                                     media()->removeSoundButton,
                                     media()->playSoundButton,
                                     media()->addPictureButton,
                                     media()->removePictureButton,
                                     form()->nextWordButton,
                                     window->searchButton,
                                     form()->insertWordButton,
                                     form()->deleteWordButton,
                                     form()->wordList,
                                     form()->wordCountLabel,
                                     media()->previewPanel};
        // A label with a buddy is the caption of a field. Other labels, such as notices that may
        // be empty, are left out, since they need not be visible.
        for (QLabel *label : window->editingArea->findChildren<QLabel *>()) {
            if (label->buddy())
                controls << label;
        }
        // Searched for rather than listed, so a button added to the tool bar is covered without a
        // change here.
        for (QToolButton *b : window->toolBar->findChildren<QToolButton *>())
            controls << b;
        return controls;
    }

    // Where a control lies in the window.
    QRect placeOf(const QWidget *w) const { return {w->mapTo(window.get(), QPoint()), w->size()}; }

    // The window system decides whether and when a window gets the size asked for, so the caller
    // must look at the answer; measuring after a refused size would say nothing about the size
    // under test.
    [[nodiscard]] bool resizeWindow(const QSize &size)
    {
        window->resize(size);
        // qWaitFor keeps the event loop running while it waits, which the resize needs to take
        // effect, and gives up with false after its default of five seconds.
        const bool resized = QTest::qWaitFor([&] { return window->size() == size; });
        QCoreApplication::processEvents(); // the layouts follow the new size
        return resized;
    }

    // A fresh editor whose working folder is the small disk.
    void startEditorWorkingOn(const FullDisk &disk)
    {
        // The order matters. The running editor is closed while its own working folder is still in
        // place; then TEMP is changed, and only then is the next editor built. The tests that use
        // this call cleanup() themselves at the end, because the disk is a local object that is
        // gone before the framework runs cleanup().
        cleanup();
        qputenv("TEMP", disk.path().toUtf8());
        startEditor();
    }

private slots:
    // Runs once, before the first init(), so the scale already applies when the first editor is
    // built.
    void initTestCase() { pace::setTimeScale(0.001); }

    // Runs before every test and every data row. The folders and the environment come first,
    // because the editor takes its places from them when it is built; the prompts and the sound
    // port are renewed before the editor gets their addresses.
    void init()
    {
        QVERIFY(home.isValid());
        // Removes the home folder itself along with its contents; the mkpath() below makes it
        // again on the way to "arbete". Files from the test before would otherwise show up in the
        // next, for instance in the printing test, which expects exactly one PDF.
        QDir(home.path()).removeRecursively();
        workDir = home.path() + QStringLiteral("/arbete/");
        QDir().mkpath(workDir);
        // On Unix, Qt's idea of the home folder follows this variable, so the documents folder
        // that the printing tests read lies inside the temporary folder and not with the person
        // who runs the tests.
        qputenv("HOME", home.path().toUtf8());
        qputenv("TEMP", workDir.toUtf8());
        // Whatever the previous test scripted and did not use up is dropped here, so an unexpected
        // question cannot be answered by a leftover.
        prompts = ScriptedEditorPrompts();
        sound = RecordingSoundPort();
        startEditor();
    }

    // Starts the editor on the working folder that TEMP names, as the program starts.
    void startEditor()
    {
        // make_unique builds the new window before the assignment deletes the old one. A running
        // editor has to be closed first, as startEditorWorkingOn() does through cleanup(), or two
        // editors would share one working folder for a moment.
        window = std::make_unique<EditorWindow>();
        // Given before the window is shown, because the editor may ask something while it starts:
        // after a killed session it offers the words back, and that question must reach the
        // script.
        window->setPrompts(&prompts);
        window->setSoundPort(&sound);
        archiveDir = window->folders().archiveDir;
        // Tests write exercises, sounds and pictures here straight away. The names are plain char
        // literals with Swedish letters, so they are read as UTF-8.
        for (const char *folder : {"Övningar", "Ljud", "Bilder"})
            QVERIFY(QDir().mkpath(archiveDir + QString::fromUtf8(folder)));
        window->show();
        // QApplication::focusWidget() is null as long as no window of the program is active, so
        // the focus check below and those in typeRecord() depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The editing area comes up some time after show(), hence the repeated look; keys sent
        // earlier would have no visible box to go to.
        QTRY_VERIFY(window->editingArea->isVisible());
        QCOMPARE(QApplication::focusWidget(), form()->wordBox);
    }

    // Runs after each test, a failed one included, and is also called by tests that need an editor
    // to end early. It can be called twice in a row, since the second time there is no window
    // left.
    void cleanup()
    {
        if (window) {
            // "Nej" to the question about unsaved work. It replaces whatever answers are left, so
            // the window closes without writing a file even if the test stopped halfway.
            prompts.answers = {EditorPrompts::Answer::No};
            window->close();
            window.reset();
        }
    }

    // Goes through the commands in three states: nothing typed, one letter typed, and a word that
    // has reached the list. Saving needs the second state, printing the third.
    void startsWithTheExerciseCommandsOff()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX"));
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 0"));
        QVERIFY(!form()->wordList->isEnabled());
        for (QAction *a : {window->saveExerciseAction, window->saveAsAction, window->printAction})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        // The type of the list is written out because the pointers are of different classes; the
        // compiler finds no common type for them by itself.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 window->saveButton, window->printButton, form()->deleteWordButton,
                 form()->insertWordButton, window->searchButton, media()->removeSoundButton,
                 media()->playSoundButton, media()->removePictureButton})
            QVERIFY(!w->isEnabled());
        for (QAction *a :
             {window->newExerciseAction, window->openExerciseAction, window->settingsAction,
              window->introductionAction, window->fontAction, window->characterPickerAction,
              window->searchAction, window->helpAction, window->aboutAction, window->quitAction})
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        // The store's file is there from the start, before any word is typed. Other tests rely on
        // this when they take its absence as the sign of an editor that was closed.
        QVERIFY(QFileInfo::exists(workDir + editorStoreFileName));

        // Typing a word enables saving and the word-list buttons; printing needs a listed word.
        typeKeys(form()->wordBox, QStringLiteral("å"));
        QVERIFY(window->saveExerciseAction->isEnabled());
        QVERIFY(form()->insertWordButton->isEnabled());
        QVERIFY(!window->printAction->isEnabled());
        QTest::keyClick(form()->wordBox, Qt::Key_Return);
        typeKeys(form()->clueBox, QStringLiteral("x"));
        QVERIFY(window->printAction->isEnabled());
        QVERIFY(window->printButton->isEnabled());
    }

    // Follows one exercise from the keys to the file: two whole records and a third that is still
    // being typed, saved with Ctrl+S, read back with the player's own reader, saved again under
    // its name, and closed without a question.
    void typedExerciseIsSavedAndPractisedByThePlayer()
    {
        typeRecord(QStringLiteral("älg"), QStringLiteral("Skogens kung"), QStringLiteral("Stor"),
                   QStringLiteral("Börjar på Ä"));
        QCOMPARE(listWords(*window), QStringList{QStringLiteral("älg")});
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 1"));
        QVERIFY(form()->wordList->isEnabled());
        // Rows count from 0, so with one word in the list index 1 is the new-word position, one
        // past the last row.
        QCOMPARE(window->currentIndex(), 1);
        QVERIFY(form()->clueBox->text().isEmpty());
        typeRecord(QStringLiteral("ödla"), QStringLiteral("Liten ödla"));
        typeInto(form()->wordBox, QStringLiteral("björn"));
        QTest::keyClick(form()->wordBox, Qt::Key_Return);
        typeKeys(form()->clueBox, QStringLiteral("Brun"));
        // The third word counts although its record was never finished with Enter in the tip box.
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 3"));
        QVERIFY(window->exerciseChanged());
        QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX*"));

        // Ctrl+S on an unnamed exercise asks for a name, proposing its first word; the box with
        // the focus is saved too.
        const QString path = exercises() + QStringLiteral("Djur på gården.mvx");
        // The answer to the save dialog. Each dialog that asks for a file takes the next one from
        // this list, and an empty list means that the teacher cancels.
        prompts.files = {path};
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        // The order is part of the check: the name is settled first, then the settings are shown,
        // and the message comes last. The texts are compared whole, so the two spaces at the end
        // of the message count.
        QCOMPARE(prompts.shown,
                 (QStringList{"save dialog: älg", "settings", "inform: Övningen är sparad!  "}));
        QCOMPARE(prompts.lastSettingsView.wordCount, 3);
        QVERIFY(!window->exerciseChanged());
        QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - ") + path);
        QCOMPARE(window->exerciseFileName(), path);

        // The player's reader is used on purpose: it shows that the file works for the program
        // that will practise it, not merely that the editor can read back what it wrote.
        const PlayerExercise player = readPlayerExerciseFile(path, QStringLiteral("Mirv"));
        QVERIFY(player.readOk);
        QCOMPARE(player.fileWordCount, 3);
        // Records in a file count from 1 here, whereas the list and loadRecord() count from 0, so
        // record 3 is the word in row 2.
        QCOMPARE(fetchRecordFromFile(path, player, 1),
                 std::optional(WordRecord{"älg", "Skogens kung", "Stor", "Börjar på Ä"}));
        // This clue was still in its box, with the focus, when Ctrl+S was pressed. It is in the
        // file only because the save writes the boxes back first.
        QCOMPARE(fetchRecordFromFile(path, player, 3)->clue, QStringLiteral("Brun"));

        // Saved again under its name: no question about the existing file.
        prompts.shown.clear();
        window->saveExerciseAction->trigger();
        QCOMPARE(prompts.shown, (QStringList{"settings", "inform: Övningen är sparad!  "}));

        // Everything is saved, the edit in the focused box too: closing asks nothing.
        prompts.shown.clear();
        QVERIFY(window->close());
        QVERIFY(prompts.shown.isEmpty());
        // Already closed; resetting it keeps cleanup() from closing it a second time.
        window.reset();
    }

    // The boxes other than the word box belong to a word, so the editor sends a key typed without
    // a word back to the word box. Many tests below type "ord" first for this very reason.
    void keysInTheFieldBoxes()
    {
        // A key in the clue box while the word box is empty goes back to the word box, dropped.
        form()->clueBox->setFocus();
        typeKeys(form()->clueBox, QStringLiteral("x"));
        QCOMPARE(QApplication::focusWidget(), form()->wordBox);
        QVERIFY(form()->clueBox->text().isEmpty());
        // Enter in an empty word box stays there.
        QTest::keyClick(form()->wordBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form()->wordBox);
        QVERIFY(form()->wordList->count() == 0);
        // Tab is let through.
        form()->clueBox->setFocus();
        // Tab is not a character to be dropped: it moves on from the clue box even while the word
        // box is empty.
        QTest::keyClick(form()->clueBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form()->extraInfoBox);
    }

    // Typed text and what is left of it. A refused letter is dropped alone and typing goes on: of
    // "łoś" the first and last letters lie outside the code page and only "o" stays.
    void refusedCharacters_data()
    {
        QTest::addColumn<int>("box"); // 1 word, 2 clue
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addRow("separator in the clue") << 2 << "a|b"
                                               << "ab";
        QTest::addRow("equals sign in the clue") << 2 << "1=1"
                                                 << "11";
        QTest::addRow("at sign in the word") << 1 << "a@b"
                                             << "ab";
        QTest::addRow("letter outside the code page") << 2 << "łoś"
                                                      << "o";
        QTest::addRow("Swedish letters pass") << 1 << "åäöÅÄÖ"
                                              << "åäöÅÄÖ";
    }

    void refusedCharacters()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // Gives the clue box a word to belong to; with an empty word box its keys would be sent
        // back and the rows for the clue would fail for another reason. For the rows about the
        // word box, clear() takes "ord" away again.
        typeInto(form()->wordBox, QStringLiteral("ord"));
        QLineEdit *edit = box == 1 ? form()->wordBox : form()->clueBox;
        edit->clear();
        typeInto(edit, typed);
        QCOMPARE(edit->text(), kept);
        // A message is expected exactly when something was dropped. It has to outlast the accepted
        // letters that follow: in "a|b" the "b" comes after the refused sign, and the text must
        // still be there.
        QCOMPARE(window->statusBar()->currentMessage().isEmpty(), typed == kept);
    }

    void altCombinationsTypeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text"); // what the key types without Alt
        QTest::addRow("the letter of a menu") << int(Qt::Key_S) << "s";
        QTest::addRow("a letter of no menu") << int(Qt::Key_K) << "k";
        QTest::addRow("a Swedish letter") << int(Qt::Key_unknown) << "ö";
        QTest::addRow("a digit") << int(Qt::Key_1) << "1";
    }

    // Alt with a letter is a command to the menus and must leave no letter behind in the box,
    // whether or not a menu has that letter. The caret is put first so that a letter slipping
    // through would change the word at once.
    void altCombinationsTypeNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        typeInto(form()->wordBox, QStringLiteral("äpple"));
        form()->wordBox->setCursorPosition(0);
        // The event carries both the text and the Alt modifier, so the box has a letter in hand
        // that it must decline.
        QTest::sendKeyEvent(QTest::Click, form()->wordBox, Qt::Key(key), text, Qt::AltModifier);
        // Some rows open a menu. Left open, it would hold on to the keyboard and the mouse while
        // the test goes on.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close(); // a menu opened by its letter
        QCOMPARE(form()->wordBox->text(), QStringLiteral("äpple"));
        // Every menu of the bar opens by a letter of its own.
        QSet<QChar> letters;
        for (const QAction *menu : window->menuBar()->actions()) {
            const qsizetype mark = menu->text().indexOf(u'&');
            QVERIFY2(mark >= 0, qPrintable(menu->text()));
            letters.insert(menu->text().at(mark + 1).toLower());
        }
        QCOMPARE(letters.size(), window->menuBar()->actions().size());
    }

    void pastedLineBreakIsRefused()
    {
        typeInto(form()->wordBox, QStringLiteral("ord"));
        form()->clueBox->setFocus();
        // insert() stands for a paste: the text arrives as one piece and goes past the keys.
        // Unlike typing, where one letter is dropped, a piece with a line break is refused whole,
        // so "två" does not stay either.
        form()->clueBox->insert(QStringLiteral("två\nrader"));
        QVERIFY(form()->clueBox->text().isEmpty());
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Radbrytningar kan inte sparas i en övning."));
    }

    // Three kinds of pasted text. The first is put together before it is looked at: "a" and U+030A
    // become the single letter "å". The "q" has no such joined form, so its mark is left over and
    // refused. The emoji is two UTF-16 units but is named by its one code point, U+1F600.
    void pastedTextIsComposedOrNamed_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("hint");
        QTest::addRow("letters with their dots apart")
            << QStringLiteral("bla\u030A ba\u0308r") << QStringLiteral("blå bär") << "";
        QTest::addRow("a mark that composes with nothing")
            << QStringLiteral("q\u0308") << ""
            << QStringLiteral("Tecknet ”◌̈” (U+0308) kan inte sparas i en övning.");
        QTest::addRow("an emoji") << QStringLiteral("glad \U0001F600") << ""
                                  << QStringLiteral("Tecknet ”😀” (U+1F600) kan inte sparas i en "
                                                    "övning.");
    }

    // Text copied from a web page may hold the letter and its dots as two characters; the box
    // takes it as the one letter the teacher would type.
    void pastedTextIsComposedOrNamed()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(QString, hint);
        typeInto(form()->wordBox, QStringLiteral("ord"));
        form()->clueBox->setFocus();
        // Empties the bar, so that an empty hint in the first row means that the paste itself said
        // nothing.
        window->statusBar()->clearMessage();
        form()->clueBox->insert(pasted);
        QCOMPARE(form()->clueBox->text(), after);
        QCOMPARE(window->statusBar()->currentMessage(), hint);
    }

    // In the answers, true is "Ändra ordet" and false is "Behåll ordet". The dialogs column says
    // how many times the teacher is asked, and listed whether the typed word becomes the fourth in
    // the list.
    void duplicateWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clue"); // typed before leaving the word box
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("listed");

        QTest::addRow("Ändra ordet") << "katt"
                                     << "" << QList<bool>{true} << 1 << false;
        QTest::addRow("Behåll ordet twice") << "katt"
                                            << "" << QList<bool>{false, false} << 2 << true;
        // The comparison of words tells capitals from small letters, so "Katt" beside "katt"
        // raises no question.
        QTest::addRow("other capitals") << "Katt"
                                        << "" << QList<bool>{} << 0 << true;
        // A word that already has a clue is taken as meant: the same word can be practised with
        // different clues.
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

        // The list gets "katt", "hund" and "katt", three rows with the typed word there twice
        // already. The row where the teacher keeps the word a third time takes two answers.
        typeRecord(QStringLiteral("katt"));
        typeRecord(QStringLiteral("hund"));
        typeRecord(QStringLiteral("katt"), QString(), QString(), QString()); // kept at the first
        prompts.shown.clear();
        // Set only now, so that the third record above, itself a duplicate, does not use up
        // answers meant for the word under test.
        prompts.duplicateAnswers = answers;
        // Makes a record with a clue and an empty word box. The detour through "x" is needed
        // because the clue box takes no keys while there is no word; the "x" is cleared again once
        // the clue is in place.
        if (!clue.isEmpty()) {
            typeInto(form()->wordBox, QStringLiteral("x"));
            QTest::keyClick(form()->wordBox, Qt::Key_Return);
            typeKeys(form()->clueBox, clue);
            form()->wordBox->setFocus();
            form()->wordBox->clear();
        }
        prompts.shown.clear();
        typeInto(form()->wordBox, typed);
        // Tab makes the word box lose the focus, which is when the word is compared with the
        // others.
        QTest::keyClick(form()->wordBox, Qt::Key_Tab);
        QCOMPARE(prompts.shownStarting("duplicate: ").size(), dialogs);
        if (dialogs > 0)
            QCOMPARE(prompts.shown.first(), QStringLiteral("duplicate: ") + typed);
        // Three words were there before, so four rows mean that the typed one was accepted.
        QCOMPARE(listWords(*window).size() == 4, listed);
        if (!listed) {
            QCOMPARE(QApplication::focusWidget(), form()->wordBox);
            // The word is selected so that the next key replaces it. That happens after the key
            // event has been dealt with, hence the repeated look.
            QTRY_COMPARE(form()->wordBox->selectedText(), typed);
        }
    }

    void realDuplicateDialogWhileTheWordBoxLosesTheFocus()
    {
        // The real dialog runs inside the word box's loss of focus.
        window->close();
        // This editor gets no script, so it shows its real dialogs. The window before it was empty
        // and closed without a question.
        window = std::make_unique<EditorWindow>();
        // Closing at the end, also after a failure, is answered from the script.
        const auto scripted = qScopeGuard([this] { window->setPrompts(&prompts); });
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(window->editingArea->isVisible());
        typeRecord(QStringLiteral("katt"));
        typeInto(form()->wordBox, QStringLiteral("katt"));
        QString shownLabel;
        // Must be set up before the Tab key: the dialog runs an event loop of its own inside that
        // key event, and keyClick() does not return until the dialog has gone. The zero timer
        // fires in that inner loop, finds the dialog and answers it. The same pattern serves the
        // other real dialogs below.
        QTimer::singleShot(0, window.get(), [this, &shownLabel] {
            auto *box = window->findChild<DuplicateWordDialog *>();
            if (box && box->isVisible()) {
                shownLabel = box->wordLabel->text();
                box->changeButton->click();
            }
        });
        QTest::keyClick(form()->wordBox, Qt::Key_Tab);
        // The label was copied while the dialog was up. An empty text here means that no dialog
        // was visible when the timer fired.
        QCOMPARE(shownLabel, QStringLiteral("Ordet: katt"));
        window->activateWindow(); // as the window manager does when the dialog has gone
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), form()->wordBox);
        QTRY_COMPARE(form()->wordBox->selectedText(), QStringLiteral("katt"));
        QCOMPARE(listWords(*window), QStringList{"katt"});
        // setText() replaces the selected word; leaving the box with a word that is not in the
        // list must then be accepted without a dialog.
        form()->wordBox->setText(QStringLiteral("hund"));
        QTest::keyClick(form()->wordBox, Qt::Key_Tab);
        QCOMPARE(listWords(*window), (QStringList{"katt", "hund"}));
    }

    // One list taken through insertion, three deletions and a save, with list and store compared
    // on the way. The empty word in row 1 stays in both until the save drops it, while the count,
    // which includes only real words, goes from 3 to 2.
    void insertAndDeleteKeepListAndStoreTogether()
    {
        for (const char *w : {"ett", "två", "tre"})
            typeRecord(QString::fromUtf8(w));
        select(1);
        QCOMPARE(form()->wordBox->text(), QStringLiteral("två"));
        // Inserts before the word shown: "två" moves from row 1 to row 2, and the new empty word
        // takes row 1 and the boxes. The count stays at 3, as an empty word is not counted.
        form()->insertWordButton->click(); // "Skjut in ord"
        QCOMPARE(listWords(*window), (QStringList{"ett", "", "två", "tre"}));
        checkListMatchesStore();
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 3"));
        QVERIFY(form()->wordBox->text().isEmpty());

        // The empty inserted word is skipped past by the delete of the next.
        select(2);
        // Deletes row 2, "två". The word below moves up into its place and is shown, so the next
        // click deletes "tre" without another selection.
        form()->deleteWordButton->click(); // "Radera ord"
        QCOMPARE(listWords(*window), (QStringList{"ett", "", "tre"}));
        checkListMatchesStore();
        QCOMPARE(form()->wordBox->text(), QStringLiteral("tre"));
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 2"));

        // Deleting the last word leaves the new-word position with empty boxes.
        form()->deleteWordButton->click();
        QCOMPARE(listWords(*window), (QStringList{"ett", ""}));
        QVERIFY(form()->wordBox->text().isEmpty());
        // Two rows are left, "ett" and the empty one, so index 2 is again one past the last.
        QCOMPARE(window->currentIndex(), 2);
        form()->deleteWordButton->click(); // at the new-word position: nothing to delete
        QCOMPARE(listWords(*window), (QStringList{"ett", ""}));
        checkListMatchesStore();

        // Saving leaves the empty record out; list and store follow.
        prompts.files = {exercises() + QStringLiteral("tal.mvx")};
        window->saveExerciseAction->trigger();
        QCOMPARE(listWords(*window), QStringList{"ett"});
        checkListMatchesStore();
    }

    void ctrlZUndoesTheLastChangeOfTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("a word deleted") << "delete";
        QTest::addRow("a word inserted") << "insert";
        QTest::addRow("a word changed") << "change";
    }

    // A slip costs nothing, and needs no question beforehand.
    void ctrlZUndoesTheLastChangeOfTheList()
    {
        // Row 1 is the target in all three cases, and in all three Ctrl+Z has to lead back there.
        // The first two go through a button; the third types over the word.
        QFETCH(QString, change);
        for (const char *w : {"ett", "två", "tre"})
            typeRecord(QString::fromUtf8(w));
        const QStringList before{"ett", "två", "tre"};
        select(1);
        if (change == "delete") {
            form()->deleteWordButton->click();
        } else if (change == "insert") {
            form()->insertWordButton->click();
        } else {
            form()->wordBox->selectAll();
            typeInto(form()->wordBox, QStringLiteral("TVÅ"));
            // The change to the word becomes a change of the list when the editor moves on to
            // another word, so the typed text has to be left before there is a step to undo.
            select(2);
        }
        QVERIFY(listWords(*window) != before);
        // No question came before the change; being able to undo is what takes its place.
        QVERIFY(prompts.shown.filter(QStringLiteral("confirm")).isEmpty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(listWords(*window), before);
        checkListMatchesStore();
        // For the changed word the editor stood at row 2 when undo was pressed, so this also shows
        // that undo goes to the word it restores and does not just stay put.
        QCOMPARE(window->currentIndex(), 1); // the word the change concerned
        QCOMPARE(form()->wordBox->text(), QStringLiteral("två"));
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 3"));
        QVERIFY(window->exerciseChanged());
        QVERIFY(window->undoAction->isEnabled()); // the words typed before can still go

        // In a box with typing, Ctrl+Z undoes the typing and leaves the list alone.
        typeKeys(form()->wordBox, QStringLiteral("x"));
        // Ctrl+Z has two layers: typing in the box is undone first, by the box, and the list is
        // reached only when the box has nothing of its own to undo. The list already reads as
        // before, so a step too far would show.
        QTest::keyClick(form()->wordBox, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form()->wordBox->text(), QStringLiteral("två"));
        QCOMPARE(listWords(*window), before);
    }

    void undoAndRedoFollowTheSavedState_data()
    {
        // An empty key sequence stands for choosing the command in the menu. The settings row
        // changes a word as well, so that there is something for undo to take back beside the
        // change it cannot undo.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QKeySequence>("redoKeys"); // none: the menu's "Gör om"
        const QKeySequence ctrlY(QStringLiteral("Ctrl+Y"));
        QTest::addRow("a word deleted, Ctrl+Y") << "delete" << ctrlY;
        QTest::addRow("a word changed, Ctrl+Shift+Z")
            << "change" << QKeySequence(QStringLiteral("Ctrl+Shift+Z"));
        QTest::addRow("a word deleted, Gör om") << "delete" << QKeySequence();
        QTest::addRow("settings changed after the word, Ctrl+Y") << "settings" << ctrlY;
    }

    // Undoing back to the exercise as saved leaves nothing to save, and the title's "*" says so;
    // redo brings the change, and the "*", back. A change that undo cannot take back (the
    // settings) keeps the exercise unsaved.
    void undoAndRedoFollowTheSavedState()
    {
        QFETCH(QString, change);
        QFETCH(QKeySequence, redoKeys);
        const QString path = home.filePath(QStringLiteral("sparad.mvx"));
        // Written directly and then opened, so the exercise starts out equal to its file. That is
        // the state which undo has to recognise again.
        QVERIFY(
            writeExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                              {WordRecord{QStringLiteral("ett")}, WordRecord{QStringLiteral("två")},
                               WordRecord{QStringLiteral("tre")}}));
        prompts.files = {path};
        window->openExerciseAction->trigger();
        const QString savedTitle = QStringLiteral("Veltrako - ") + path;
        QCOMPARE(window->windowTitle(), savedTitle);
        const QStringList before{"ett", "två", "tre"};
        select(1);
        if (change == "delete") {
            form()->deleteWordButton->click();
        } else {
            form()->wordBox->setFocus();
            form()->wordBox->selectAll();
            typeKeys(form()->wordBox, QStringLiteral("TVÅ"));
            QCOMPARE(window->windowTitle(), savedTitle + u'*'); // from the first key typed
            select(2);
        }
        // The word was changed in the branch above; this adds a change that has no place in the
        // undo steps.
        if (change == "settings") {
            prompts.setSettings = [](ExerciseSettings &settings) { settings.goalPercent = 55; };
            window->settingsAction->trigger();
        }
        const QStringList changed = listWords(*window);
        QVERIFY(changed != before);
        QCOMPARE(window->windowTitle(), savedTitle + u'*');

        // After this the words equal the file again. For the first rows that means nothing is left
        // to save and the "*" goes; in the settings row the goal of 55 is still in place, so the
        // exercise stays unsaved.
        window->undoAction->trigger();
        QCOMPARE(listWords(*window), before);
        const bool lasting = change == "settings";
        QCOMPARE(window->exerciseChanged(), lasting);
        QCOMPARE(window->windowTitle(), lasting ? savedTitle + u'*' : savedTitle);
        // The redo keys are sent to the widget with the focus, so one has to be chosen that is
        // certain to be there.
        form()->wordBox->setFocus();
        QVERIFY(window->redoAction->isEnabled());
        if (redoKeys.isEmpty())
            window->redoAction->trigger();
        else
            QTest::keySequence(QApplication::focusWidget(), redoKeys);
        QCOMPARE(listWords(*window), changed);
        checkListMatchesStore();
        QVERIFY(window->exerciseChanged());
        QCOMPARE(window->windowTitle(), savedTitle + u'*');

        window->undoAction->trigger();
        // Used only in the settings row, where closing asks. "Avbryt" keeps that window open for
        // cleanup(); in the other rows close() must succeed without taking this answer.
        prompts.answers = {EditorPrompts::Answer::Cancel};
        QCOMPARE(window->close(), !lasting);
        QCOMPARE(prompts.shownStarting("ask: ").size(), lasting ? 1 : 0);
        if (!lasting)
            window.reset();
    }

    // Choosing another word writes the edited one back by itself: the clue is in the store after
    // select(1), with no button pressed and no Enter in the box.
    void editsSurviveSelectingOtherWords()
    {
        typeRecord(QStringLiteral("sol"), QStringLiteral("Lyser"));
        typeRecord(QStringLiteral("måne"), QStringLiteral("Natt"));
        select(0);
        QCOMPARE(form()->clueBox->text(), QStringLiteral("Lyser"));
        form()->clueBox->setFocus();
        form()->clueBox->selectAll();
        typeKeys(form()->clueBox, QStringLiteral("Varm"));
        select(1);
        QCOMPARE(form()->clueBox->text(), QStringLiteral("Natt"));
        QCOMPARE(window->store().loadRecord(0).clue, QStringLiteral("Varm"));
        QVERIFY(window->exerciseChanged());
    }

    void closingAsksAboutUnsavedWork_data()
    {
        using A = EditorPrompts::Answer;
        // The columns are the answers given along the way: to the question, in the save dialog,
        // where an empty list cancels, and in the settings. Cancelling at any of the three must
        // keep the window open, since going on would lose the word.
        QTest::addColumn<bool>("leaveBox"); // the edit was left, or its box still has the focus
        QTest::addColumn<QList<A>>("answers");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("settingsOk");
        QTest::addColumn<bool>("closes");

        QTest::addRow("Nej") << true << QList<A>{A::No} << QStringList{} << true << true;
        QTest::addRow("Avbryt") << true << QList<A>{A::Cancel} << QStringList{} << true << false;
        QTest::addRow("Ja, saved")
            << true << QList<A>{A::Yes} << QStringList{"ja.mvx"} << true << true;
        QTest::addRow("Ja, save dialog cancelled")
            << true << QList<A>{A::Yes} << QStringList{} << true << false;
        QTest::addRow("Ja, settings cancelled")
            << true << QList<A>{A::Yes} << QStringList{"ja.mvx"} << false << false;
        QTest::addRow("edit in the focused box, Avbryt")
            << false << QList<A>{A::Cancel} << QStringList{} << true << false;
        QTest::addRow("edit in the focused box, Ja")
            << false << QList<A>{A::Yes} << QStringList{"fokus.mvx"} << true << true;
    }

    // Each row types one word and closes. Whatever the answer, the question must come exactly
    // once, also when the word was never left and still has the focus.
    void closingAsksAboutUnsavedWork()
    {
        using A = EditorPrompts::Answer;
        QFETCH(bool, leaveBox);
        QFETCH(QList<A>, answers);
        QFETCH(QStringList, files);
        QFETCH(bool, settingsOk);
        QFETCH(bool, closes);

        typeInto(form()->wordBox, QStringLiteral("hus"));
        if (leaveBox)
            QTest::keyClick(form()->wordBox, Qt::Key_Tab);
        prompts.answers = answers;
        for (const QString &f : files)
            prompts.files << exercises() + f;
        prompts.settingsAnswer = settingsOk;
        QCOMPARE(window->close(), closes);
        QCOMPARE(prompts.shownStarting("ask: ").size(), 1);
        // The spaces after "ask:" belong to the question as the editor words it; the comparison is
        // exact.
        QCOMPARE(prompts.shownStarting("ask: ").first(),
                 QStringLiteral("ask:       Spara gjorda ändringar?"));
        if (closes) {
            // A closed editor takes its store with it. A store left behind would make the next
            // start offer the words back, as after a killed session.
            QVERIFY(!QFileInfo::exists(workDir + editorStoreFileName));
            // Both rows that close with "Ja" name a file, so files.first() exists here. The word
            // is read from that file to show that it was saved before the window went.
            if (answers.first() == A::Yes) {
                const PlayerExercise saved =
                    readPlayerExerciseFile(exercises() + files.first(), QStringLiteral("Mirv"));
                QCOMPARE(fetchRecordFromFile(exercises() + files.first(), saved, 1)->word,
                         QStringLiteral("hus"));
            }
            window.reset();
        } else {
            // After a cancelled close the editor must be as it was, the word still in its box. The
            // window is left for cleanup(), which closes it with "Nej".
            QVERIFY(window->isVisible());
            QCOMPARE(form()->wordBox->text(), QStringLiteral("hus"));
        }
    }

    // A completed save leaves nothing unsaved, also when the focus comes back to the window only
    // after the save (a dialog of the save still closing, as on a real desktop).
    void completedSaveLeavesNothingUnsaved()
    {
        const QString path = home.filePath(QStringLiteral("sparad.mvx"));
        QVERIFY(writeExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                  {WordRecord{QStringLiteral("gammal"), QStringLiteral("förr")}}));
        prompts.files = {path};
        window->openExerciseAction->trigger();
        form()->wordBox->setFocus();
        form()->wordBox->selectAll();
        typeKeys(form()->wordBox, QStringLiteral("ändrad"));

        // While this small window is active, no box of the editor has the program's focus, though
        // the word box is still the one that will get it back. The save has to find the changed
        // word there all the same.
        QLineEdit elsewhere; // holds the program's focus while the save runs
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        window->saveExerciseAction->trigger();
        QCOMPARE(prompts.shownStarting("inform: Övningen är sparad").size(), 1);
        elsewhere.close();
        // Gives the word box its focus back after the save. The editor must not take that as the
        // start of a new edit; the command for a new exercise below would then ask.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), form()->wordBox);

        // Serves as the probe: it asks about unsaved work if there is any, so silence shows that
        // the save counted everything.
        window->newExerciseAction->trigger();
        QVERIFY(prompts.shownStarting("ask: ").isEmpty());
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 0"));
    }

    // The exercise lies on the small disk while the working folder does not, so only the writing
    // of the exercise can fail here. The old file must come through unharmed and the new text must
    // stay in the editor.
    void saveOntoAFullDiskKeepsTheWorkUnsaved()
    {
        // Without the right to mount, the test is skipped rather than failed. The other tests that
        // need a full disk begin in the same way.
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        const QString path = disk.path() + QStringLiteral("gammal.mvx");
        QVERIFY(writeExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                  {WordRecord{QStringLiteral("gammal"), QStringLiteral("förr")}}));
        // Kept byte for byte. A save that emptied the old file before finding the disk full would
        // show in the comparison below.
        const QByteArray before = readAll(path);
        prompts.files = {path};
        window->openExerciseAction->trigger();
        QCOMPARE(form()->wordBox->text(), QStringLiteral("gammal"));
        form()->wordBox->selectAll();
        typeKeys(form()->wordBox, QStringLiteral("ändrad"));
        QTest::keyClick(form()->wordBox, Qt::Key_Tab);
        QVERIFY(disk.fillLeaving(0));

        window->saveExerciseAction->trigger();
        // A warning that says why, in Swedish.
        QCOMPARE(prompts
                     .shownStarting("warn: Kan inte spara övningen!\r" + path
                                    + "\rDisken är full (No space left on device)")
                     .size(),
                 1);
        QVERIFY(prompts.shownStarting("inform: ").isEmpty());
        QCOMPARE(readAll(path), before);
        // The list of files shows that the attempt left no half-written file beside the old one.
        QCOMPARE(disk.files(), QStringList{QStringLiteral("gammal.mvx")});
        QVERIFY(window->exerciseChanged());
        QCOMPARE(form()->wordBox->text(), QStringLiteral("ändrad"));

        prompts.answers = {EditorPrompts::Answer::Cancel};
        QVERIFY(!window->close());
        QCOMPARE(prompts.shownStarting("ask: ").size(), 1);
        // Room again, and the editor is closed and destroyed here, before the disk object goes at
        // the end of the test.
        disk.release();
        prompts.answers = {EditorPrompts::Answer::No};
        window->close();
        window.reset();
    }

    // Teacher B saved the exercise while teacher A had it open: A's save asks before it writes
    // over B's work, and "Spara som..." keeps both. A's own saves never ask.
    void exerciseSavedBySomeoneElseIsNotOverwrittenUnasked()
    {
        const QString path = exercises() + QStringLiteral("Y.mvx");
        const ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        QVERIFY(writeExerciseFile(path, settings, {WordRecord{QStringLiteral("älg")}}));
        prompts.files = {path};
        window->openExerciseAction->trigger();
        QCOMPARE(listWords(*window), QStringList{QStringLiteral("älg")});
        // Opening shows the first word, so without this step the typing below would go into "älg".
        form()->nextWordButton->click(); // to the new-word position
        typeRecord(QStringLiteral("ödla"));

        // Teacher B's save, written past the editor, with other contents than A opened.
        QVERIFY(writeExerciseFile(
            path, settings,
            {WordRecord{QStringLiteral("älg")}, WordRecord{QStringLiteral("björn")}}));
        const QByteArray teacherB = readAll(path);
        const QString question =
            "changed: Övningen har ändrats av någon annan sedan du öppnade den.\r" + path;

        // "Avbryt" at the question ends the whole command: no message that it was saved, nothing
        // written, and A's word still counts as unsaved.
        prompts.changedFileAnswers = {EditorPrompts::ChangedFileAnswer::Cancel};
        window->saveExerciseAction->trigger();
        QCOMPARE(prompts.shownStarting(question).size(), 1);
        QVERIFY(prompts.shownStarting("inform: Övningen är sparad").isEmpty());
        QCOMPARE(readAll(path), teacherB);
        QVERIFY(window->exerciseChanged());

        const QString copy = exercises() + QStringLiteral("Y, min version.mvx");
        prompts.shown.clear();
        // The answer leads on to the save dialog, which takes the new name from files. Afterwards
        // the editor works on the copy, and B's file is left alone.
        prompts.changedFileAnswers = {EditorPrompts::ChangedFileAnswer::SaveAs};
        prompts.files = {copy};
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(prompts.shownStarting(question).size(), 1);
        QCOMPARE(prompts.shownStarting("inform: Övningen är sparad").size(), 1);
        QCOMPARE(readAll(path), teacherB);
        QCOMPARE(window->exerciseFileName(), copy);
        const PlayerExercise mine = readPlayerExerciseFile(copy, QStringLiteral("Mirv"));
        // Two words, "älg" and A's "ödla". Teacher B's "björn" is not mixed in: the copy is A's
        // version and not a merger of the two.
        QCOMPARE(mine.fileWordCount, 2);
        QCOMPARE(fetchRecordFromFile(copy, mine, 2).value_or(WordRecord{}).word,
                 QStringLiteral("ödla"));

        // Saving again over its own save asks nothing.
        prompts.shown.clear();
        typeRecord(QStringLiteral("uggla"));
        window->saveExerciseAction->trigger();
        // The editor has to count its own last save as the known state of the file; otherwise this
        // second save would raise the question against itself.
        QCOMPARE(prompts.shown, (QStringList{"settings", "inform: Övningen är sparad!  "}));
    }

    // "häst" is stored while there is room, then the disk is filled and four commands are tried
    // that each must write "älg" back first. All four have to stop, with the typing untouched;
    // once there is room, the same button works.
    void failedStoreWritesAreToldAndStopTheCommand()
    {
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        startEditorWorkingOn(disk);
        typeRecord(QStringLiteral("häst"));
        QVERIFY(disk.fillLeaving(0));

        typeInto(form()->wordBox, QStringLiteral("älg"));
        QTest::keyClick(form()->wordBox, Qt::Key_Return);
        typeKeys(form()->clueBox, QStringLiteral("skogens konung"));
        form()->nextWordButton->click();
        form()->nextWordButton->click(); // every failure is told, not only the first
        form()->insertWordButton->click();
        // Clicked directly and not through select(), because the move to row 0 is expected to be
        // refused.
        QTest::mouseClick(form()->wordList->viewport(), Qt::LeftButton, {},
                          form()->wordList->visualItemRect(form()->wordList->item(0)).center());
        // Four commands, four messages: two clicks on "Nästa ord", one on "Skjut in ord" and one
        // in the list. Typing the word and its clue raised none, as only the commands write.
        QCOMPARE(prompts.shownStarting("error: Arbetsfilen VELTO1.TMP kan inte skrivas").size(), 4);
        // Each command stopped: the word is still being edited, as typed.
        QCOMPARE(window->currentIndex(), 1);
        // The click in the list must not leave the marking on "häst" while the boxes still show
        // "älg"; the next edit would seem to belong to the wrong word.
        QCOMPARE(form()->wordList->currentRow(), 1);
        QCOMPARE(form()->wordBox->text(), QStringLiteral("älg"));
        QCOMPARE(form()->clueBox->text(), QStringLiteral("skogens konung"));
        // The list shows "älg" already, but the store has only the word that was written while
        // there was room.
        QCOMPARE(storeWords(*window), QStringList{QStringLiteral("häst")});

        disk.release();
        form()->nextWordButton->click();
        QCOMPARE(window->currentIndex(), 2);
        QCOMPARE(storeWords(*window), (QStringList{QStringLiteral("häst"), QStringLiteral("älg")}));
        QCOMPARE(window->store().loadRecord(1).clue, QStringLiteral("skogens konung"));
        // Closes the editor while its working folder is still mounted.
        cleanup();
    }

    // The store's error box closed with Return or Escape: the box takes the key's press, its
    // release reaches the word list, and that must not try the store, and fail, once more.
    void storeErrorClosedByAKeyIsNotReopened()
    {
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        startEditorWorkingOn(disk);
        typeRecord(QStringLiteral("häst"));
        QVERIFY(disk.fillLeaving(0));
        typeInto(form()->wordBox, QStringLiteral("älg"));

        const QString told = QStringLiteral("error: Arbetsfilen VELTO1.TMP kan inte skrivas");
        // The refused move that raises the message for the first time. The script answers at once,
        // so the key release of a real message box has to be imitated below.
        QTest::mouseClick(form()->wordList->viewport(), Qt::LeftButton, {},
                          form()->wordList->visualItemRect(form()->wordList->item(0)).center());
        QCOMPARE(prompts.shownStarting(told).size(), 1);
        for (Qt::Key closingKey : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
            // A release without a press before it, as the list sees it when the press went to the
            // box that has just closed. The number of messages must stay at one.
            QTest::keyRelease(form()->wordList, closingKey);
            QCOMPARE(prompts.shownStarting(told).size(), 1);
        }

        // A key pressed in the list itself still moves to the word it selects.
        disk.release();
        form()->wordList->setFocus();
        // A whole click, press and release, in the list. It moves from "älg" in row 1 to "häst" in
        // row 0 and, with room on the disk, stores "älg" on the way.
        QTest::keyClick(form()->wordList, Qt::Key_Up);
        QCOMPARE(prompts.shownStarting(told).size(), 1);
        QCOMPARE(window->currentIndex(), 0);
        QCOMPARE(form()->wordBox->text(), QStringLiteral("häst"));
        QCOMPARE(storeWords(*window), (QStringList{QStringLiteral("häst"), QStringLiteral("älg")}));
        cleanup();
    }

    // An import the working folder has no room for is told and changes nothing.
    void importOntoAFullWorkingFolderChangesNothing()
    {
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        startEditorWorkingOn(disk);
        typeRecord(QStringLiteral("häst"));
        QByteArray list;
        // The lines come to between 31 and 33 bytes, 9790 in all, more than twice the 4096 bytes
        // left free below. The literal is split after \xA5 because the "d" that follows is a
        // hexadecimal digit and would be read as part of the escape.
        for (int i = 0; i < 300; ++i)
            list += "ord" + QByteArray::number(i) + ";en ledtr\xC3\xA5" "d som tar plats\n";
        const QString path = home.path() + QStringLiteral("/många.csv");
        writeAll(path, list);
        // Room for the word being written back, none for the words of the list.
        QVERIFY(disk.fillLeaving(4096));
        // The list is emptied right before the command, so the count of one error belongs to the
        // import alone.
        prompts.shown.clear();
        prompts.files = {path};
        window->importWordListAction->trigger();
        QCOMPARE(prompts.shownStarting("error: Arbetsfilen VELTO1.TMP kan inte skrivas").size(), 1);
        QVERIFY(prompts.shownStarting("import summary").isEmpty());
        // The import is all or nothing: neither the store nor the list may hold a part of the 300
        // words.
        QCOMPARE(storeWords(*window).first(), QStringLiteral("häst"));
        QCOMPARE(listWords(*window), QStringList{QStringLiteral("häst")});
        disk.release();
        cleanup();
    }

    // A save while the working folder is full keeps the words shown, stored and saved the same:
    // the save does not empty the editor, and the next save loses no word.
    void fullWorkingFolderLosesNoWordOnSaving()
    {
        FullDisk disk(64 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        startEditorWorkingOn(disk);
        QVERIFY(disk.fillLeaving(0));
        typeInto(form()->wordBox, QStringLiteral("ett"));
        QTest::keyClick(form()->wordBox, Qt::Key_Return);
        typeKeys(form()->clueBox, QStringLiteral("en siffra"));
        form()->nextWordButton->click();
        QCOMPARE(prompts.shownStarting("error: Arbetsfilen VELTO1.TMP kan inte skrivas").size(), 1);

        const QString saved = home.filePath(QStringLiteral("full.mvx"));
        prompts.files = {saved};
        window->saveExerciseAction->trigger();
        QCOMPARE(prompts.shownStarting("inform: Övningen är sparad").size(), 1);
        // A record is written with "|" between its fields, so the clue can be looked for between
        // two of them in the raw bytes.
        QVERIFY(readAll(saved).contains("|en siffra|")); // the word itself is scrambled
        QCOMPARE(listWords(*window), QStringList{QStringLiteral("ett")});
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 1"));
        QCOMPARE(form()->wordBox->text(), QStringLiteral("ett"));
        QCOMPARE(form()->clueBox->text(), QStringLiteral("en siffra"));
        // The working folder is still full at this point, and yet the store must answer with the
        // word, in step with the list. The second save right after this one shows that the word is
        // not lost by a repetition.
        QCOMPARE(storeWords(*window), QStringList{QStringLiteral("ett")});
        window->saveExerciseAction->trigger();
        QVERIFY(readAll(saved).contains("|en siffra|")); // the word itself is scrambled

        // With room again the editor goes on, and the next word joins the first.
        disk.release();
        // The move that was refused above now succeeds and leads to index 1, the new-word position
        // after "ett".
        form()->nextWordButton->click();
        QCOMPARE(window->currentIndex(), 1);
        typeInto(form()->wordBox, QStringLiteral("fyra"));
        typeInto(form()->clueBox, QStringLiteral("efter tre"));
        window->saveExerciseAction->trigger();
        const QByteArray both = readAll(saved);
        // The file needs both clues: the first word must not be replaced by the second when
        // writing works again.
        QVERIFY(both.contains("|en siffra|") && both.contains("|efter tre|"));
        QCOMPARE(storeWords(*window), (QStringList{QStringLiteral("ett"), QStringLiteral("fyra")}));
        cleanup();
    }

    void wordsOfAKilledEditorAreOfferedBack_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("memoLost");
        QTest::addRow("Ja: go on with them") << true << false;
        QTest::addRow("Nej: start empty") << false << false;
        QTest::addRow("Ja, the memo of the exercise lost") << true << true;
    }

    // The exercise's own settings come back with its words, and saving writes them, not the
    // editor's defaults, over the original.
    void wordsOfAKilledEditorAreOfferedBack()
    {
        QFETCH(bool, goOn);
        QFETCH(bool, memoLost);
        // Ends the editor that init() started, which also takes away its store. The session
        // started below then has the working folder to itself.
        cleanup(); // the killed session and the next one are editors of their own
        QList<WordRecord> records;
        for (int i = 0; i < 999; ++i)
            records.append(WordRecord{QStringLiteral("ord%1").arg(i), QStringLiteral("ledtråd")});
        const QString path = exercises() + QStringLiteral("stor.mvx");
        // Every value here is meant to come through the crash. The final comparison with own fails
        // if the save writes the editor's defaults in place of any setting that differs from them.
        ExerciseSettings own = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        own.goalPercent = 70;
        own.attemptsPerWord = 3;
        own.timePressure = 2;
        own.locked = true;
        own.intro = QStringLiteral("Välkommen till provet");
        own.fontPlaces = QStringLiteral("OL");
        QVERIFY(writeExerciseFile(path, own, records));

        // A separate program is needed because an editor inside the test could not be killed
        // without ending the test. It lies beside the test's own program and inherits HOME and
        // TEMP, so it works in the folder the next editor will start on.
        QProcess session;
        session.start(QCoreApplication::applicationDirPath() + QStringLiteral("/editorsession"),
                      {path, QStringLiteral("ändrat")});
        QVERIFY2(session.waitForStarted(), qPrintable(session.errorString()));
        QByteArray said;
        // Collects output until the word "ready" appears. The wait gives up after a minute without
        // output or when the program ends, and the check after the loop then shows what was said
        // so far.
        while (!said.contains("ready") && session.waitForReadyRead(60000))
            said += session.readAllStandardOutput();
        QVERIFY2(said.contains("ready"), said.constData());
        // The session must still be running. If it had ended in good order, it would have cleared
        // up after itself and there would be nothing to recover.
        QCOMPARE(session.state(), QProcess::Running);
        // On Unix this ends the program at once, with no chance to close its files or remove its
        // store.
        session.kill();
        QVERIFY(session.waitForFinished());

        // The store the killed editor left holds every edit, whole.
        const QList<WordRecord> left = WordStore(workDir).records();
        QCOMPARE(left.size(), 999);
        QCOMPARE(left.first().word, QStringLiteral("ord0"));
        QCOMPARE(left.last().word, QStringLiteral("ändrat"));
        if (memoLost)
            QVERIFY(QFile::remove(workDir + editorMemoFileName));

        prompts.yesNo = {goOn};
        // startEditor() gives the window its script before showing it, so the question about the
        // words is answered from yesNo.
        startEditor();
        const QStringList asked = prompts.shownStarting("confirm: Veltrako avslutades inte");
        QCOMPARE(asked.size(), 1);
        // The addition about the name and the settings must come when the memo is gone and must be
        // absent when it is there.
        QCOMPARE(asked.first().contains(QStringLiteral("men inte övningens namn, inställningar")),
                 memoLost);
        if (goOn) {
            QCOMPARE(form()->wordList->count(), 999);
            QCOMPARE(form()->wordList->item(998)->text(), QStringLiteral("ändrat"));
            QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 999"));
            QCOMPARE(form()->wordBox->text(), QStringLiteral("ord0"));
            QVERIFY(window->exerciseChanged());
            QVERIFY(window->saveExerciseAction->isEnabled());
            // Recovered words are not in any file, so closing must ask; "Avbryt" also shows that a
            // refused close leaves all 999 in the store.
            prompts.answers = {EditorPrompts::Answer::Cancel};
            QVERIFY(!window->close()); // the recovered words are unsaved work
            QCOMPARE(window->store().recordCount(), 999);
            // Marked unsaved in the title too.
            if (memoLost) {
                // With the memo gone the editor does not know where the words came from, so the
                // exercise has no name and there is no original to save over. The rest of the test
                // is for the other case.
                QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX*"));
                return;
            }
            QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - ") + path + u'*');
            window->saveExerciseAction->trigger(); // straight over the original, no dialog
            QVERIFY(prompts.shownStarting("inform: Övningen är sparad!").size() == 1);
            // The last argument is a function that finds a record's sound or picture file. It
            // answers with an empty path, as these records have none.
            const EditorExercise saved = readExerciseFile(
                path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                [](const QString &, MediaKind) { return QString(); });
            QVERIFY(saved.read);
            QCOMPARE(saved.records.size(), 999);
            QCOMPARE(saved.records.last().word, QStringLiteral("ändrat"));
            QCOMPARE(saved.settings, own);
        } else {
            // After "Nej" the words are gone from the list and the store alike, and the empty
            // exercise closes without a question.
            QCOMPARE(form()->wordList->count(), 0);
            QCOMPARE(window->store().recordCount(), 0);
            QVERIFY(!window->exerciseChanged());
            QVERIFY(window->close());
        }
    }

    void newExercise()
    {
        typeRecord(QStringLiteral("ett"));
        // The typed word is unsaved, so the command asks first; "Nej" lets it go on and throw the
        // word away.
        prompts.answers = {EditorPrompts::Answer::No};
        window->newExerciseAction->trigger();
        QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX"));
        QCOMPARE(form()->wordList->count(), 0);
        QVERIFY(!form()->wordList->isEnabled());
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 0"));
        QVERIFY(!window->saveExerciseAction->isEnabled());
        QCOMPARE(window->store().recordCount(), 0);
    }

    // An exercise written by hand, line by line, to get what the editor itself would not save: a
    // wholly empty record and one with a clue but no word. Both must keep their rows, so that row
    // numbers in list and store go on meaning the same record.
    void openExerciseWithEmptyRecordsAndMedia()
    {
        QDir().mkpath(archiveDir + QStringLiteral("Ljud"));
        QDir().mkpath(archiveDir + QStringLiteral("Bilder"));
        // The same file name in two places, with different contents. The one beside the exercise
        // is to be chosen, as the check of soundFile shows. The picture lies only in the archive
        // and must be found there.
        writeAll(archiveDir + QStringLiteral("Ljud/ko.wav"), "arkiv");
        writeAll(exercises() + QStringLiteral("ko.wav"), "bredvid");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(archiveDir + QStringLiteral("Bilder/ko.png")));
        const QString path = exercises() + QStringLiteral("gård.mvx");
        // The setting says 12 although the file has four records; it ends up in wordsPerExercise
        // and has nothing to do with the count below the list.
        QByteArray bytes = QByteArray("ANTALORD=12\r\nINTRO=Hej\r\n");
        // Each line has the scrambled word, the clue, the extra information, the tip, the sound
        // and the picture, with "|" between them. Five separators with nothing around them are the
        // empty record.
        for (const QString &line :
             {scrambleWord(u"ko") + QStringLiteral("|Mu|||ko.wav|ko.png"), QStringLiteral("|||||"),
              scrambleWord(u"gås") + QStringLiteral("|Kackel||||"),
              QStringLiteral("|ledtråd utan ord||||")})
            bytes += codepage::toWindows1252(line) + "\r\n";
        writeAll(path, bytes);

        prompts.files = {path};
        window->openExerciseAction->trigger();
        QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - ") + path);
        QCOMPARE(listWords(*window), (QStringList{"ko", "", "gås", ""}));
        checkListMatchesStore();
        // Four rows but two words: records without a word are not counted.
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 2"));
        QCOMPARE(window->settings().wordsPerExercise, 12);
        QCOMPARE(window->currentRecord().soundFile, exercises() + QStringLiteral("ko.wav"));
        QCOMPARE(media()->soundNameBox->text(), QStringLiteral("KO.WAV"));
        QVERIFY(media()->previewImage->isVisible());
        QVERIFY(!window->exerciseChanged());
        // The folder is remembered without its final slash, so one character is cut from
        // exercises().
        QCOMPARE(window->folders().openDir, exercises().chopped(1));

        // The empty records are where the list shows them.
        select(2);
        QCOMPARE(form()->clueBox->text(), QStringLiteral("Kackel"));
        select(3);
        QCOMPARE(form()->clueBox->text(), QStringLiteral("ledtråd utan ord"));
        QVERIFY(!media()->previewImage->isVisible());
    }

    // A double-clicked exercise file is opened once the editor is up; one that cannot be read
    // is told as the menu's "Hämta övning" tells it.
    void exerciseNamedAtStartUpIsOpened_data()
    {
        // In the titles, %1 stands for the path. An empty told means that no message may come.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("told"); // the start of what the teacher is shown, if anything
        QTest::addRow("exercise")
            << "skog.mvx"
            << "INTRO=\r\n" + codepage::toWindows1252(scrambleWord(u"älg") + "|Horn||||\r\n")
            << QStringList{"älg"} << "Veltrako - %1" << QString();
        QTest::addRow("unreadable exercise")
            << "skog.mvx" << QByteArray("ANTALORD=fem\r\n") << QStringList{}
            << "Veltrako - NAMNLÖS.MVX" << "inform: Kan inte öppna filen";
        QTest::addRow("a shopping list")
            << "inköp.mvx" << QByteArray("mjolk\r\nbrod\r\n") << QStringList{}
            << "Veltrako - NAMNLÖS.MVX"
            << "inform: Kan inte öppna filen\rinköp.mvx är ingen övningsfil.";
        // The length is given because the bytes contain zeros, at which a plain literal would be
        // cut off: 8 bytes of signature, 4 of length and 4 of chunk name make 16.
        QTest::addRow("a picture")
            << "bild.mvx" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringList{}
            << "Veltrako - NAMNLÖS.MVX"
            << "inform: Kan inte öppna filen\rbild.mvx är ingen övningsfil.";
        // The ending is in capitals and must be recognised all the same. A word list does not
        // become the exercise's file, so the title stays unnamed and carries the "*".
        QTest::addRow("a word list is imported")
            << "glosor.CSV" << QByteArray("hund;dog\r\nkatt;cat\r\n") << QStringList{"hund", "katt"}
            << "Veltrako - NAMNLÖS.MVX*"
            << "import dialog: ";
    }

    void exerciseNamedAtStartUpIsOpened()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, words);
        QFETCH(QString, title);
        QFETCH(QString, told);
        const QString path = exercises() + fileName;
        writeAll(path, content);
        // The start is written out here instead of using startEditor(), because openAtStartUp()
        // has to be called before the window is shown.
        cleanup();
        window = std::make_unique<EditorWindow>();
        window->setPrompts(&prompts);
        window->setSoundPort(&sound);
        window->openAtStartUp(path);
        window->show();
        QTRY_VERIFY(window->editingArea->isVisible()); // the file is read right after
        // replace() is used rather than arg(), as most of the titles have no %1 and arg() would
        // complain about them.
        QCOMPARE(window->windowTitle(), QString(title).replace(QStringLiteral("%1"), path));
        QCOMPARE(listWords(*window), words);
        // Only the imported list is unsaved work; an opened exercise equals its file, and a
        // refused one leaves an empty exercise.
        QCOMPARE(window->exerciseChanged(), fileName.endsWith(QStringLiteral(".CSV")));
        const QString shown = prompts.shown.join(u'\n');
        if (told.isEmpty())
            QVERIFY2(prompts.shownStarting(QStringLiteral("inform: ")).isEmpty(), qPrintable(shown));
        else
            QVERIFY2(!prompts.shownStarting(told).isEmpty(), qPrintable(shown));
        // None of the cases may write to the file that was handed over, least of all those where
        // it turned out to be something else.
        QCOMPARE(readAll(path), content);
    }

    void fileHandedOverWhileRunning_data()
    {
        QTest::addColumn<QList<EditorPrompts::Answer>>("answers"); // to "Spara gjorda ändringar?"
        QTest::addColumn<QStringList>("words"); // in the list afterwards
        QTest::addColumn<QString>("title");
        QTest::addRow("unsaved work kept: Avbryt")
            << QList{EditorPrompts::Answer::Cancel} << QStringList{"älg"}
            << "Veltrako - NAMNLÖS.MVX*";
        QTest::addRow("unsaved work given up: Nej")
            << QList{EditorPrompts::Answer::No} << QStringList{"björn", "varg"} << "Veltrako - %1";
    }

    // A file opened on the desktop while the editor runs is opened as "Öppna" would, and never
    // over unsaved work without asking.
    void fileHandedOverWhileRunning()
    {
        QFETCH(QList<EditorPrompts::Answer>, answers);
        QFETCH(QStringList, words);
        QFETCH(QString, title);
        const QString path = exercises() + QStringLiteral("skogens djur.mvx");
        QVERIFY(writeExerciseFile(
            path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
            {WordRecord(QStringLiteral("björn")), WordRecord(QStringLiteral("varg"))}));
        // Unsaved work that has to be asked about before the handed file may replace it.
        typeRecord(QStringLiteral("älg"));
        prompts.shown.clear();
        prompts.answers = answers;
        window->openHandedFile(path);
        // Exactly one question and nothing else. In the first row the file is then dropped, in the
        // second it is opened and gives the title its path.
        QCOMPARE(prompts.shown, QStringList{QStringLiteral("ask:       Spara gjorda ändringar?")});
        QCOMPARE(listWords(*window), words);
        QCOMPARE(window->windowTitle(), QString(title).replace(QStringLiteral("%1"), path));
    }

    // While a dialog is open the file waits; it is opened once the dialog has closed.
    void fileHandedOverWhileADialogIsOpen()
    {
        const QString path = exercises() + QStringLiteral("skog.mvx");
        QVERIFY(writeExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                  {WordRecord(QStringLiteral("björn"))}));
        QDialog dialog(window.get());
        QString titleWhileOpen;
        // Runs inside the event loop of the dialog. The short wait gives the editor the chance to
        // open the file too early, and the title copied afterwards shows whether it did.
        QTimer::singleShot(0, &dialog, [&] {
            window->openHandedFile(path);
            QTest::qWait(20);
            titleWhileOpen = window->windowTitle();
            dialog.reject();
        });
        dialog.exec();
        QCOMPARE(titleWhileOpen, QStringLiteral("Veltrako - NAMNLÖS.MVX"));
        // The file is opened from the event loop after exec() has returned, so the title changes a
        // little later.
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Veltrako - ") + path);
        QCOMPARE(listWords(*window), QStringList{QStringLiteral("björn")});
    }

    // A file that is no exercise is refused and left as it was: the words typed afterwards are a
    // new exercise, which a save never writes over that file.
    void fileThatIsNoExerciseIsNeverSavedOver()
    {
        const QString path = exercises() + QStringLiteral("inköp.mvx");
        const QByteArray shoppingList =
            codepage::toWindows1252(QStringLiteral("mjölk\r\nbröd\r\nägg\r\n"));
        writeAll(path, shoppingList);
        // Used up by the opening that fails. When the save later asks for a name, the list is
        // empty, and that counts as a cancelled dialog.
        prompts.files = {path};
        window->openExerciseAction->trigger();
        QCOMPARE(prompts.shownStarting(QStringLiteral("inform: Kan inte öppna filen")).size(), 1);
        typeRecord(QStringLiteral("älg"));
        window->saveExerciseAction->trigger(); // asks for a name; the teacher cancels
        // The question for a name is the point: it shows that the refused file did not become the
        // exercise's own file.
        QCOMPARE(prompts.shownStarting(QStringLiteral("save dialog: ")).size(), 1);
        QCOMPARE(readAll(path), shoppingList);
        QVERIFY(window->exerciseChanged());
    }

    // Told beside the preview, for as long as the word is shown, never in a box.
    void wordMediaThatCannotBePlayedOrShownAreTold()
    {
        QDir().mkpath(archiveDir + QStringLiteral("Bilder"));
        writeAll(exercises() + QStringLiteral("ko.wav"), "RIFF");
        writeAll(exercises() + QStringLiteral("ko.pcx"), QByteArray("\x0a\x05\x01\x08", 4));
        // One bit for each point keeps the picture small: 20,001 points take about 2.5 kB,
        // although the width is beyond what the preview will decode.
        QImage wide(20'001, 1, QImage::Format_Mono); // wider than any picture is decoded
        wide.fill(0);
        QVERIFY(wide.save(exercises() + QStringLiteral("bred.png")));
        const QString path = exercises() + QStringLiteral("trasig.mvx");
        // Three words for three states: a sound and a picture that both fail, a picture that is
        // too large, and nothing at all. Choosing the next word must replace the notice of the one
        // before.
        QVERIFY(writeExerciseFile(path, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
                                  {WordRecord{QStringLiteral("ko"), {}, {}, {},
                                              exercises() + QStringLiteral("ko.wav"),
                                              exercises() + QStringLiteral("ko.pcx")},
                                   WordRecord{QStringLiteral("bro"), {}, {}, {}, {},
                                              exercises() + QStringLiteral("bred.png")},
                                   WordRecord{QStringLiteral("gås")}}));
        prompts.files = {path};
        window->openExerciseAction->trigger();
        const QString unreadable = QStringLiteral("Bilden kan inte visas: filen är skadad eller "
                                                  "har ett format som programmet inte kan läsa.");
        QCOMPARE(media()->mediaNotice->text(), unreadable);
        QCOMPARE(media()->previewPanel->text(), QStringLiteral("Bilden kan inte visas"));
        QVERIFY(media()->mediaNotice->isVisible());

        // Set after the exercise has been opened, so that the notice checked above can only be
        // about the picture.
        sound.undecodable = true;
        media()->playSoundButton->click();
        // The sound's text is added on a line of its own below the picture's, because both are
        // still true. It comes some time after the click, when the editor has asked the port.
        QTRY_COMPARE(media()->mediaNotice->text(), unreadable + u'\n' + unplayableSoundText());
        QCOMPARE(media()->playSoundButton->text(), QStringLiteral("Spela"));

        select(1);
        QCOMPARE(media()->mediaNotice->text(),
                 QStringLiteral("Bilden är för stor för att visas (20001 × 1 bildpunkter)."));
        // The word without media must show no trace of the earlier notices, and the panel goes
        // back to saying that no picture is chosen.
        select(2);
        QCOMPARE(media()->mediaNotice->text(), QString());
        QCOMPARE(media()->previewPanel->text(), QStringLiteral("Ingen bild vald"));
        QVERIFY(prompts.shownStarting("error").isEmpty() && prompts.shownStarting("inform").isEmpty());
    }

    void longTextsFromAFileStayWhole()
    {
        // Thirty letters where the box takes 23, and below it a clue of 300 where the box takes
        // 250. A box that kept its usual limit would cut the text on showing it, and the next
        // write-back would store the cut version.
        const QString longWord(30, u'å');
        const QString longClue(300, u'ö');
        const QString path = exercises() + QStringLiteral("lång.mvx");
        QVERIFY(writeExerciseFile(
            path, ExerciseSettings(),
            {WordRecord{longWord, longClue}, WordRecord{QStringLiteral("kort")}}));
        prompts.files = {path};
        window->openExerciseAction->trigger();
        QCOMPARE(form()->wordBox->text(), longWord);
        // Leaving the word and coming back writes its record once, from the boxes. The record must
        // still equal the one in the file.
        select(1);
        select(0);
        QCOMPARE(window->store().loadRecord(0), (WordRecord{longWord, longClue}));
        QCOMPARE(form()->clueBox->text(), longClue);
        // With the caret at the end the box would show the last part of a long text, and the word
        // would look wrong.
        QCOMPARE(form()->clueBox->cursorPosition(), 0); // the box shows the text's beginning
        QCOMPARE(form()->wordBox->cursorPosition(), 0);
        form()->nextWordButton->click();
        // From row 0 through "kort" in row 1 to index 2. The wider limits belong to the long
        // record and must not stay for words typed afterwards.
        form()->nextWordButton->click(); // on to the new-word position: the usual limits again
        QCOMPARE(form()->wordBox->maxLength(), 23);
        QCOMPARE(form()->clueBox->maxLength(), 250);
    }

    void importDosExercise()
    {
        prompts.files = {QStringLiteral(MIRV_TEST_DATA "/TECKEN.MVD")};
        window->openExerciseAction->trigger();
        QCOMPARE(prompts.shownStarting("bad characters").size(), 1);
        QCOMPARE(listWords(*window), (QStringList{"tabell", "pil"}));
        QCOMPARE(form()->clueBox->text().left(8), QStringLiteral("ßÇüéâäàå"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - " MIRV_TEST_DATA "/TECKEN.MVD"));

        // Saved beside it with the exercise extension; the clue with "›" fits the file.
        const QString dir = home.path() + QStringLiteral("/dos/");
        QDir().mkpath(dir);
        // Copied out of the test data first, since the save below writes a new file into the
        // folder of the one that was opened.
        QFile::copy(QStringLiteral(MIRV_TEST_DATA "/djur.mvd"), dir + QStringLiteral("djur.mvd"));
        prompts.files = {dir + QStringLiteral("djur.mvd")};
        window->openExerciseAction->trigger();
        QCOMPARE(listWords(*window), (QStringList{"älg", "gås", "ödla", "björn"}));
        QCOMPARE(window->settings().intro, QStringLiteral("Skriv djurens namn på svenska!"));
        window->saveExerciseAction->trigger();
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("djur.MVX")));
        QCOMPARE(window->exerciseFileName(), dir + QStringLiteral("djur.MVX"));
    }

    // A spreadsheet's word list comes in after the words typed so far, the unfinished one
    // included, as unsaved work that one Ctrl+Z takes back; what was left out is told in one
    // summary.
    void importsAWordListFromTheMenu()
    {
        // One finished word and one that is still only in its box. The import has to store the
        // second before it adds its own, or the typing would be lost.
        typeRecord(QStringLiteral("älg"), QStringLiteral("Skogens kung"));
        typeInto(form()->wordBox, QStringLiteral("ödla")); // not yet stored with "Nästa ord"
        const QString path = home.path() + QStringLiteral("/glosor.csv");
        // Rows as the importer counts them: 1 the heading, 2 "häst", 3 "älg", 4 blank, 5 "ödla", 6
        // with nothing but a separator, 7 "kråka". Rows 3 and 5 are already in the exercise.
        writeAll(path, codepage::toWindows1252(u"Ord;Ledtråd;Tips\r\n"
                                               u"häst;\"Springer; fort\";\"Säger \"\"gnägg\"\"\"\r\n"
                                               u"älg;ett till\r\n"
                                               u"\r\n"
                                               u"ödla;liten\r\n"
                                               u";\r\n"
                                               u"kråka;svart fågel\r\n"));
        prompts.shown.clear();
        prompts.files = {path};
        // Columns count from 0 here, so clueColumn 1 is what the dialog calls "Kolumn 2". The
        // words come from the first column.
        prompts.importChoice =
            ImportChoice{.clueColumn = 1, .tipColumn = 2, .firstRowIsHeading = true};
        window->importWordListAction->trigger();
        // Two words in and two left out make four; the blank rows 4 and 6 are not mentioned. The
        // row numbers are those of the file, heading and blank rows included, so the teacher can
        // find them in the spreadsheet.
        QCOMPARE(prompts.shown,
                 (QStringList{"word list dialog", "import dialog: " + path,
                              "import summary: 2 ord hämtades in. 2 togs inte med:",
                              "left out: Rad 3: ”älg” – finns redan i övningen.",
                              "left out: Rad 5: ”ödla” – finns redan i övningen."}));
        QCOMPARE(prompts.lastImportColumns,
                 (QStringList{"Kolumn 1: Ord", "Kolumn 2: Ledtråd", "Kolumn 3: Tips"}));
        QCOMPARE(listWords(*window), (QStringList{"älg", "ödla", "häst", "kråka"}));
        // A semicolon inside quotation marks belongs to the text, and a doubled quotation mark
        // inside them stands for one.
        QCOMPARE(window->store().loadRecord(2),
                 (WordRecord{"häst", "Springer; fort", "", "Säger \"gnägg\""}));
        checkListMatchesStore();
        QCOMPARE(form()->wordCountLabel->text(), QStringLiteral("Antal ord: 4"));
        // The first word that came in is shown, ready to be looked over.
        QCOMPARE(window->currentIndex(), 2);
        QCOMPARE(form()->wordBox->text(), QStringLiteral("häst"));
        QCOMPARE(form()->tipBox->text(), QStringLiteral("Säger \"gnägg\""));
        QCOMPARE(QApplication::focusWidget(), form()->wordBox);
        QVERIFY(window->exerciseChanged());
        QVERIFY(window->printAction->isEnabled());
        QVERIFY(window->undoAction->isEnabled());

        // One step takes back both imported words, while "ödla", which was stored just before the
        // import, stays.
        window->undoAction->trigger();
        QCOMPARE(listWords(*window), (QStringList{"älg", "ödla"}));
        checkListMatchesStore();

        // Imported again from the new-word position: the words follow the last word, with no
        // empty word between.
        QCOMPARE(window->currentIndex(), 2);
        // The dialog has used up its file, so the path is given again.
        prompts.files = {path};
        window->importWordListAction->trigger();
        QCOMPARE(listWords(*window), (QStringList{"älg", "ödla", "häst", "kråka"}));
        QCOMPARE(window->store().recordCount(), 4);
    }

    void importReplacesOrKeepsTheWords_data()
    {
        // In each row "älg" is stored and "ödla" is in its box when the import begins. A words
        // column of just "älg" marks the cases where nothing may change.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("cancel"); // "Avbryt" in the import dialog
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("told");

        const QByteArray tabs("katt\tjamar\nhund\tsk\xC3\xA4ller\n");
        QTest::addRow("words replaced")
            << tabs << true << false << QStringList{"katt", "hund"}
            << QStringList{"import summary: 2 ord hämtades in."};
        QTest::addRow("cancelled") << tabs << true << true << QStringList{"älg"} << QStringList();
        // The only word has a letter outside the code page, so nothing is left to bring in, and
        // the request to replace must then not empty the exercise. The literal is split because
        // the "a" after \x8B would be read as a hexadecimal digit.
        QTest::addRow("nothing came in, nothing replaced")
            << QByteArray("\xC5\x8B"
                          "att\n")
            << true << false << QStringList{"älg"}
            << QStringList{"import summary: Inga ord hämtades in. 1 togs inte med:",
                           "left out: Rad 1: ”ŋatt” – ordet har tecknet ”ŋ” (U+014B), som inte "
                           "kan sparas i en övning."};
        // 52,428,800 bytes, far above the limit of 8 MB named in the message.
        QTest::addRow("50 MB on one line")
            << QByteArray(50 << 20, 'x') << false << false << QStringList{"älg"}
            << QStringList{"inform: Kan inte importera filen\rFilen är för stor för att vara en "
                           "ordlista (över 8 MB)."};
        // One mebibyte that repeats every 251 bytes and has a zero in each round. The product
        // reaches about 8.3 thousand million, more than 32 bits hold, hence qint64.
        QByteArray binary(1 << 20, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((qint64(i) * 7919) % 251);
        QTest::addRow("binary file")
            << binary << false << false << QStringList{"älg"}
            << QStringList{"inform: Kan inte importera filen\rFilen är ingen textfil och kan "
                           "inte vara en ordlista."};
    }

    // Words replaced by a word list can be had back; a file that is no word list is refused at
    // once, and the exercise being edited, the word in its boxes too, loses nothing.
    void importReplacesOrKeepsTheWords()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, replace);
        QFETCH(bool, cancel);
        QFETCH(QStringList, words);
        QFETCH(QStringList, told);
        const QString path = home.path() + QStringLiteral("/lista.txt");
        writeAll(path, file);
        file.clear();
        typeRecord(QStringLiteral("älg"), QStringLiteral("Skogens kung"));
        const QList<WordRecord> before = window->store().records();
        typeInto(form()->wordBox, QStringLiteral("ödla"));
        prompts.shown.clear();
        prompts.files = {path};
        // No value at all is the cancelled dialog; otherwise the first column gives the words and
        // the second the clues.
        prompts.importChoice = cancel
            ? std::nullopt
            : std::optional(ImportChoice{.clueColumn = 1, .replaceWords = replace});

        // Counts the processor time of this thread, not the time on the wall, so a busy machine
        // does not fail the test. Two seconds are enough to refuse a large file, but not to take
        // it apart.
        ThreadCpuTimer clock;
        clock.start();
        window->importWordListAction->trigger();
        QVERIFY2(clock.elapsedMs() < 2000, qPrintable(QString::number(clock.elapsedMs())));

        // These two entries only say which dialogs came up. A refused file never gets as far as
        // the import dialog, and removeAll() does not mind that the entry is missing.
        prompts.shown.removeAll(QStringLiteral("word list dialog"));
        prompts.shown.removeAll(QStringLiteral("import dialog: ") + path);
        QCOMPARE(prompts.shown, told);
        if (words != QStringList{"älg"}) {
            QCOMPARE(listWords(*window), words);
            checkListMatchesStore();
            QCOMPARE(window->currentIndex(), 0);
            // Takes the replacement back, so that the checks below are the same for every row.
            window->undoAction->trigger();
        }
        // Nothing of what was typed is lost: the unfinished word is in the store and its box.
        QCOMPARE(window->store().records().first(), before.first());
        QCOMPARE(window->store().loadRecord(1).word, QStringLiteral("ödla"));
        // Where nothing came in, the boxes still hold the unfinished word. After an undone
        // replacement the editor shows the first word instead, with "ödla" stored in row 1.
        QCOMPARE(form()->wordBox->text(),
                 words == QStringList{"älg"} ? QStringLiteral("ödla") : QStringLiteral("älg"));
    }

    void failedOpen_data()
    {
        // An empty lineStart means that no file is made. The others get that beginning followed by
        // the given number of mebibytes on one line.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("lineStart"); // of a long record line; none: no file
        QTest::addColumn<int>("megabytes"); // of that line
        QTest::addColumn<QString>("told");
        const QString cannotOpen = QStringLiteral("inform: Kan inte öppna filen");
        QTest::addRow("missing") << "finns-inte.mvx" << QByteArray() << 0
                                 << cannotOpen + QStringLiteral("\rFilen finns inte.");
        const QString refused = cannotOpen + u'\r' + overLongLineReason();
        QTest::addRow("exercise with a 50 MB line")
            << "jätterad.mvx" << QByteArray("INTRO=\r\nxx|") << 50 << refused;
        QTest::addRow("DOS exercise with a 12 MB line")
            << "jätterad.mvd" << QByteArray("@\r\nalg:") << 12 << refused;
        // Too large as a whole, so it is refused before its lines are looked at, and the message
        // gives no reason. The row above is small enough to be read and fails on its line.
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
        if (!lineStart.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(lineStart) == lineStart.size());
            // Written in pieces of one mebibyte, so the test need not hold the whole line in
            // memory.
            const QByteArray chunk(1 << 20, 'a');
            for (int i = 0; i < megabytes; ++i)
                QVERIFY(file.write(chunk) == chunk.size());
            QVERIFY(file.write("\r\n") == 2);
        }
        // Work that the teacher gives up with "Nej". The failed opening comes after that answer,
        // so the editor ends up empty and not back at "kvar".
        typeRecord(QStringLiteral("kvar"));
        prompts.answers = {EditorPrompts::Answer::No};
        prompts.files = {path};
        window->openExerciseAction->trigger();
        // The whole text is compared and exactly one message is allowed, so a reason that is
        // missing or one too many is noticed.
        QCOMPARE(prompts.shownStarting("inform: "), QStringList{told});
        QCOMPARE(window->windowTitle(), QStringLiteral("Veltrako - NAMNLÖS.MVX"));
        QCOMPARE(form()->wordList->count(), 0);
        checkListMatchesStore();
    }

    void soundAndPictureOfAWord()
    {
        writeAll(home.path() + QStringLiteral("/Ljud på ö.wav"), "RIFF");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(home.path() + QStringLiteral("/bild.png")));

        media()->addSoundButton->click(); // no word yet: nothing is chosen
        QVERIFY(prompts.shownStarting("media dialog").isEmpty());
        typeInto(form()->wordBox, QStringLiteral("ö"));
        // Two files for two buttons: the sound button takes the first and the picture button the
        // second.
        prompts.files = {home.path() + QStringLiteral("/Ljud på ö.wav"),
                         home.path() + QStringLiteral("/bild.png")};
        media()->addSoundButton->click();
        // The dialog starts in the archive's folder for sounds, and there is one entry only: the
        // click made without a word opened none.
        QCOMPARE(prompts.shownStarting("media dialog: "),
                 QStringList{"media dialog: " + archiveDir + "Ljud"});
        // The box shows the file's name without its folder and in capitals, the Swedish letters
        // included. The port below is given the real path.
        QCOMPARE(media()->soundNameBox->text(), QStringLiteral("LJUD PÅ Ö.WAV"));
        QVERIFY(media()->playSoundButton->isEnabled());
        media()->addPictureButton->click();
        QVERIFY(media()->previewImage->isVisible());
        QVERIFY(media()->removePictureButton->isEnabled());

        media()->playSoundButton->click();
        QCOMPARE(sound.played, QStringList{home.path() + QStringLiteral("/Ljud på ö.wav")});
        QCOMPARE(media()->playSoundButton->text(), QStringLiteral("Stop"));
        // The same button stops what it started, and its caption follows.
        media()->playSoundButton->click();
        QCOMPARE(media()->playSoundButton->text(), QStringLiteral("Spela"));
        QVERIFY(!sound.playing);
        media()->playSoundButton->click();
        // Nothing tells the editor about this change. It has to ask the port from time to time, so
        // the caption turns back a little later.
        sound.playing = false; // the sound ends by itself
        QTRY_COMPARE(media()->playSoundButton->text(), QStringLiteral("Spela"));

        media()->removePictureButton->click();
        QVERIFY(!media()->previewImage->isVisible());
        QVERIFY(media()->pictureNameBox->text().isEmpty());
        media()->removeSoundButton->click();
        QVERIFY(!media()->playSoundButton->isEnabled());
        QVERIFY(window->exerciseChanged());
        form()->nextWordButton->click(); // the removal reaches the store with the next write-back
        QCOMPARE(window->store().loadRecord(0).soundFile, QString());
        QCOMPARE(window->store().loadRecord(0).pictureFile, QString());
    }

    // Without a sound output the status bar says so from start-up on, and "Spela" says it again
    // with a beep instead of turning into "Stop"; once an output comes, the notice goes and the
    // sound plays.
    void noSoundOutputIsToldUntilOneComes()
    {
        const QString told = QStringLiteral("Datorn har ingen ljudutgång: inga ljud kan spelas "
                                            "upp. Anslut högtalare eller hörlurar.");
        QCOMPARE(window->soundOutputNotice->text(), QString()); // this computer has an output
        // The missing output must be there from the start, so the editor that init() began is
        // closed and another one started with the flag changed in between.
        cleanup();
        sound.output = false;
        startEditor();
        QCOMPARE(window->soundOutputNotice->text(), told);
        QVERIFY(window->soundOutputNotice->isVisible());
        QVERIFY(prompts.shown.isEmpty()); // no box to click away

        const QString soundFile = home.path() + QStringLiteral("/älg.wav");
        writeAll(soundFile, "RIFF");
        typeInto(form()->wordBox, QStringLiteral("älg"));
        prompts.files = {soundFile};
        media()->addSoundButton->click();
        QVERIFY(media()->playSoundButton->isEnabled());
        // Empties the bar, so that the text found there after the click was put there by the
        // click. The lasting notice is a label of its own and stays.
        window->statusBar()->clearMessage();
        const int beeps = prompts.beeps;
        QTest::mouseClick(media()->playSoundButton, Qt::LeftButton);
        QCOMPARE(prompts.beeps, beeps + 1);
        QCOMPARE(window->statusBar()->currentMessage(), told);
        QCOMPARE(media()->playSoundButton->text(), QStringLiteral("Spela"));
        QVERIFY(sound.played.isEmpty());

        // The editor has to notice this without a click. Once the notice is gone, the same button
        // plays, and the number of beeps stays where it was.
        sound.output = true; // loudspeakers plugged in
        QTRY_COMPARE(window->soundOutputNotice->text(), QString());
        QTest::mouseClick(media()->playSoundButton, Qt::LeftButton);
        QCOMPARE(sound.played, QStringList{soundFile});
        QCOMPARE(media()->playSoundButton->text(), QStringLiteral("Stop"));
        QCOMPARE(prompts.beeps, beeps + 1);
    }

    // "Skapa uttal" beside "Lägg till": the word's speech is saved under its name in the sound
    // archive and becomes its sound at once; an existing file is replaced only on Ja.
    void speechForTheWordShown_data()
    {
        QTest::addColumn<QByteArray>("existing"); // empty: no file yet
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("made");
        QTest::addRow("new file") << QByteArray() << QList<bool>() << true;
        QTest::addRow("existing file replaced") << QByteArray("egen") << QList<bool>{true} << true;
        QTest::addRow("existing file kept") << QByteArray("egen") << QList<bool>{false} << false;
    }

    void speechForTheWordShown()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, made);
        // The command names the file after the word, so a file of this name is exactly the one it
        // would write over.
        const QString path = soundArchive() + QStringLiteral("björn.wav");
        if (!existing.isEmpty())
            writeAll(path, existing);
        // Without a word there is nothing to speak: the focus goes to the word box and no file is
        // made, which the count of files in the folder confirms.
        QTest::mouseClick(media()->makeSpeechButton, Qt::LeftButton); // no word yet
        QCOMPARE(QApplication::focusWidget(), form()->wordBox);
        QCOMPARE(QDir(soundArchive()).entryList(QDir::Files).size(), existing.isEmpty() ? 0 : 1);

        typeInto(form()->wordBox, QStringLiteral("björn"));
        prompts.yesNo = answers;
        QTest::mouseClick(media()->makeSpeechButton, Qt::LeftButton);
        QCOMPARE(prompts.shownStarting("warning: "),
                 existing.isEmpty()
                     ? QStringList()
                     : QStringList{"warning: björn.wav finns redan.\nVill du ersätta den?"});
        QCOMPARE(prompts.shownStarting("error: "), QStringList());
        if (!made) {
            // After "Nej" the file keeps its bytes and the word stays without a sound; refusing to
            // replace the file does not attach it either.
            QCOMPARE(readAll(path), existing);
            QVERIFY(media()->soundNameBox->text().isEmpty());
            QVERIFY(!media()->playSoundButton->isEnabled());
            QVERIFY(window->currentRecord().soundFile.isEmpty());
            return;
        }
        // A quarter of a second shows that the file holds decodable sound of some length, and not
        // just a header.
        QVERIFY2(spokenMilliseconds(path) > 250,
                 qPrintable(QString::number(spokenMilliseconds(path))));
        QCOMPARE(media()->soundNameBox->text(), QStringLiteral("BJÖRN.WAV"));
        QCOMPARE(window->currentRecord().soundFile, path);
        // The record is already stored, although the editor has not moved on to another word.
        QCOMPARE(window->store().loadRecord(0).soundFile, path);
        QVERIFY(window->exerciseChanged());
        QVERIFY(media()->removeSoundButton->isEnabled());
        QTest::mouseClick(media()->playSoundButton, Qt::LeftButton);
        QCOMPARE(sound.played, QStringList{path});
        QCOMPARE(media()->playSoundButton->text(), QStringLiteral("Stop"));
    }

    // Every word without a sound gets one, the others keep theirs; a file already there for a
    // word is asked about once for the whole run.
    void speechForAllWordsWithoutSound_data()
    {
        QTest::addColumn<bool>("hokExists");
        QTest::addColumn<QList<EditorPrompts::Answer>>("answers");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<QString>("summary");
        using Answer = EditorPrompts::Answer;
        // What the store should name for the four words. "älg" has a sound of its own and is
        // skipped, so the summary speaks of 3 words and not of 4.
        const QStringList all = {"björn.wav", "egen älg.wav", "sjuksköterska.wav", "hök.wav"};
        QTest::addRow("no file there before")
            << false << QList<Answer>() << all << "Uttal skapades för 3 av 3 ord.";
        QTest::addRow("existing file replaced")
            << true << QList<Answer>{Answer::Yes} << all << "Uttal skapades för 3 av 3 ord.";
        // "Nej" does not leave the word out: "hök" gets the file that was there, and the summary
        // counts it apart from the 2 that were made.
        QTest::addRow("existing file given to its word")
            << true << QList<Answer>{Answer::No} << all
            << "Uttal skapades för 2 av 3 ord.\r1 ord fick ljudfilen som redan fanns.";
        QTest::addRow("Avbryt makes nothing")
            << true << QList<Answer>{Answer::Cancel} << QStringList{"", "egen älg.wav", "", ""}
            << QString();
    }

    void speechForAllWordsWithoutSound()
    {
        QFETCH(bool, hokExists);
        QFETCH(QList<EditorPrompts::Answer>, answers);
        QFETCH(QStringList, sounds);
        QFETCH(QString, summary);
        const QString ownSound = home.path() + QStringLiteral("/egen älg.wav");
        writeAll(ownSound, "RIFF");
        const QString hok = soundArchive() + QStringLiteral("hök.wav");
        if (hokExists)
            writeAll(hok, "egen");
        typeWords({"björn", "älg", "sjuksköterska", "hök"}, {{1, ownSound}});
        select(0);
        QVERIFY(media()->soundNameBox->text().isEmpty());
        prompts.shown.clear();
        prompts.answers = answers;
        QList<int> progress;
        // Listens to each finished word to see that the progress dialog is up while the run goes
        // on and that its range fits the number of words.
        connect(window->speechForAllWords(), &SpeechForAllWords::wordDone, this,
                [&](int done, int total) {
                    QProgressDialog *dialog = window->speechForAllWords()->progressDialog();
                    QVERIFY(dialog && dialog->isVisible());
                    QCOMPARE(dialog->maximum(), total);
                    progress << done;
                });
        // Returns when the whole run is over, so the results can be looked at on the next line.
        window->speechForAllWordsAction->trigger();

        QCOMPARE(storedSoundNames(), sounds);
        QCOMPARE(prompts.shownStarting("ask: ").size(), hokExists ? 1 : 0);
        QCOMPARE(prompts.shownStarting("inform: "),
                 summary.isEmpty() ? QStringList() : QStringList{"inform: " + summary});
        QVERIFY(window->speechForAllWords()->progressDialog() == nullptr);
        if (summary.isEmpty()) {
            // Cancelled at the question, which comes before any work: no word was reported and no
            // file was made, not even for "björn", which had none to ask about.
            QVERIFY(progress.isEmpty());
            QVERIFY(!QFileInfo::exists(soundArchive() + QStringLiteral("björn.wav")));
            return;
        }
        QCOMPARE(progress, (QList<int>{1, 2, 3}));
        // The old contents may remain only in the row where the teacher chose to keep the file. In
        // every other row both sides are false.
        QCOMPARE(readAll(hok) == "egen", answers == QList{EditorPrompts::Answer::No});
        const qint64 bjorn = spokenMilliseconds(soundArchive() + QStringLiteral("björn.wav"));
        const qint64 nurse =
            spokenMilliseconds(soundArchive() + QStringLiteral("sjuksköterska.wav"));
        // The long word must take more than one and a half times as long as the short one: with
        // 600 ms for "björn", more than 900 for "sjuksköterska". That would fail if both files
        // held the same speech.
        QVERIFY2(bjorn > 250 && nurse * 10 > bjorn * 15,
                 qPrintable(QStringLiteral("%1 ms, %2 ms").arg(bjorn).arg(nurse)));
        // The word shown has its sound at once; the run is unsaved work, undone whole.
        QCOMPARE(media()->soundNameBox->text(), QStringLiteral("BJÖRN.WAV"));
        QVERIFY(media()->playSoundButton->isEnabled());
        QVERIFY(window->exerciseChanged());
        // One step for the whole run. The sound that "älg" had before is not part of it and stays.
        window->undoAction->trigger();
        QCOMPARE(storedSoundNames(), (QStringList{"", "egen älg.wav", "", ""}));
        QVERIFY(media()->soundNameBox->text().isEmpty());
    }

    // "Avbryt" in the progress dialog: the words done keep their sounds, the rest stay without.
    void cancelledSpeechKeepsTheWordsDone()
    {
        const QStringList words = {"ett", "två", "tre", "fyra", "fem"};
        typeWords(words);
        prompts.shown.clear();
        connect(window->speechForAllWords(), &SpeechForAllWords::wordDone, this, [&](int done) {
            if (done == 2) {
                QProgressDialog *dialog = window->speechForAllWords()->progressDialog();
                // The click comes from inside the signal for the second word, so the run has to
                // stop before it begins the third. The button found in the dialog is its "Avbryt".
                QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
            }
        });
        window->speechForAllWordsAction->trigger();
        QCOMPARE(storedSoundNames(), (QStringList{"ett.wav", "två.wav", "", "", ""}));
        // Files and records must agree: two files, for the two words that have a sound, and none
        // begun for the third.
        for (int i = 0; i < words.size(); ++i)
            QCOMPARE(QFileInfo::exists(soundArchive() + words[i] + ".wav"), i < 2);
        QCOMPARE(prompts.shown, QStringList{"inform: Avbrutet. Uttal skapades för 2 av 5 ord."});
        QVERIFY(window->exerciseChanged());
    }

    // The run made its files, then the working folder ran full: the teacher is told that the
    // files are there but not yet the words' sounds, and running the command again gives them.
    void speechFilesTheStoreCouldNotTakeAreAttachedByARunAgain()
    {
        FullDisk disk(256 * 1024);
        // The working folder is on the small disk, but the sound archive is in the home folder.
        // The speech files can therefore be written while the store cannot.
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs is not allowed here");
        startEditorWorkingOn(disk);
        typeWords({"ett", "två"});
        prompts.shown.clear();
        // Kept so that it can be taken away before the second run, which would otherwise fill the
        // disk again at its last word.
        const QMetaObject::Connection filling =
            connect(window->speechForAllWords(), &SpeechForAllWords::wordDone, this,
                    [&](int done, int total) {
                        // The last word is done, so every file exists, and the sounds have not yet
                        // been written into the store. This is the moment the message is about.
                        if (done == total)
                            QVERIFY(disk.fillLeaving(0));
                    });
        window->speechForAllWordsAction->trigger();
        disconnect(filling);
        const QStringList told = prompts.shownStarting("error: ");
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith("error: Uttal skapades för 2 ord, och filerna finns i "
                                         "ljudarkivet\r"
                                         + QDir::toNativeSeparators(archiveDir + "Ljud") + "\r")
                     && told.first().contains("men de är inte kopplade till orden än")
                     && told.first().contains("”Skapa uttal för alla ord utan ljud” igen"),
                 qPrintable(told.first()));
        QVERIFY(prompts.shownStarting("inform: ").isEmpty());
        QCOMPARE(storedSoundNames(), (QStringList{"", ""}));
        QVERIFY(QFileInfo::exists(soundArchive() + QStringLiteral("ett.wav")));

        disk.release();
        prompts.shown.clear();
        // "Nej" here means that the files already there are to be used as they are, which is why
        // the second run makes 0 and hands out 2.
        prompts.answers = {EditorPrompts::Answer::No};
        window->speechForAllWordsAction->trigger();
        QCOMPARE(storedSoundNames(), (QStringList{"ett.wav", "två.wav"}));
        QCOMPARE(prompts.shownStarting("inform: "),
                 QStringList{"inform: Uttal skapades för 0 av 2 ord.\r2 ord fick ljudfilen som "
                             "redan fanns."});
        cleanup();
    }

    // Closed while the progress dialog waits: the run stops and writes nothing more.
    void closedDuringSpeechForAllWords()
    {
        typeWords({"ett", "två", "tre"});
        prompts.answers = {EditorPrompts::Answer::No};
        // Closes the window from inside the run, while the command is still on the call stack. The
        // window object must live until the command has returned, so it is reset only at the end.
        connect(window->speechForAllWords(), &SpeechForAllWords::wordDone, this, [&](int done) {
            if (done == 1)
                QVERIFY(window->close());
        });
        window->speechForAllWordsAction->trigger();
        // The store was removed by closing, and a write after that would have made it again. The
        // run must also not go on to the second word's file.
        QVERIFY(!QFileInfo::exists(workDir + editorStoreFileName));
        QVERIFY(QFileInfo::exists(soundArchive() + QStringLiteral("ett.wav")));
        QVERIFY(!QFileInfo::exists(soundArchive() + QStringLiteral("två.wav")));
        window.reset();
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
        media()->addPictureButton->click();
        QVERIFY(media()->previewImage->isVisible());

        // The record still names the old place. When the word is shown again, the picture has to
        // be found by its name in the archive's folder for pictures.
        QVERIFY(QFile::rename(chosen, archiveDir + QStringLiteral("Bilder/gräs.png")));
        select(1);
        QVERIFY(!media()->previewImage->isVisible());
        select(0);
        // Finding the picture elsewhere does not rewrite the record: the path is still the one the
        // teacher chose.
        QCOMPARE(window->currentRecord().pictureFile, chosen);
        QVERIFY(media()->previewImage->isVisible());
    }

    void transparentPictureIsPreviewedOnWhite()
    {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        const QString chosen = home.path() + QStringLiteral("/glas.png");
        QVERIFY(picture.save(chosen));
        typeInto(form()->wordBox, QStringLiteral("glas"));
        prompts.files = {chosen};
        media()->addPictureButton->click();
        QVERIFY(media()->previewImage->isVisible());
        // A point in the middle of the picture. It has no colour of its own, so what is seen there
        // is the ground the preview was painted on.
        QCOMPARE(media()->previewImage->pixmap().toImage().pixelColor(20, 15), QColor(Qt::white));
    }

    // A German list from Parley is spoken in German: the import sets the exercise's speech
    // language, which the settings show and a save keeps beside the exercise.
    void importedKvtmlSetsTheSpeechLanguage()
    {
        const QString path = home.path() + QStringLiteral("/tyska.kvtml");
        // Language 0 is German and gives the words; language 1 is Swedish and gives the clues,
        // through clueColumn 1 below. The speech language follows the words, so it becomes "de".
        writeAll(path,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\"><identifiers>"
                 "<identifier id=\"0\"><name>Deutsch</name><locale>de</locale></identifier>"
                 "<identifier id=\"1\"><name>Svenska</name><locale>sv</locale></identifier>"
                 "</identifiers><entries><entry id=\"0\">"
                 "<translation id=\"0\"><text>zwei</text></translation>"
                 "<translation id=\"1\"><text>två</text></translation></entry></entries>"
                 "</kvtml>\n");
        prompts.files = {path};
        prompts.importChoice = ImportChoice{.clueColumn = 1};
        window->importWordListAction->trigger();
        QCOMPARE(prompts.shown.filter(QStringLiteral("left out:")),
                 QStringList{"left out: Uttal skapas nu på tyska, ordens språk. Det kan ändras i "
                             "övningens inställningar."});
        window->settingsAction->trigger();
        QCOMPARE(prompts.lastSpeechLanguage, QStringLiteral("de"));

        const QString saved = home.path() + QStringLiteral("/tyska.mvx");
        prompts.files = {saved};
        window->saveAsAction->trigger();
        QVERIFY(QFileInfo::exists(saved));
        // The language is kept in a small file of its own beside the exercise, named after it with
        // ".uttal" added.
        QCOMPARE(readAll(saved + QStringLiteral(".uttal")), QByteArray("Talspråk=de\r\n"));

        // A new exercise goes back to Swedish, so the German found after opening the file again
        // must have been read from disk and not left over.
        window->newExerciseAction->trigger();
        window->settingsAction->trigger();
        QCOMPARE(prompts.lastSpeechLanguage, QStringLiteral("sv"));
        prompts.files = {saved};
        window->openExerciseAction->trigger();
        window->settingsAction->trigger();
        QCOMPARE(prompts.lastSpeechLanguage, QStringLiteral("de"));
    }

    void settingsFromTheMenuFollowTheWords()
    {
        window->settingsAction->trigger(); // "Ok" without a change
        QVERIFY(!window->exerciseChanged());
        // Stands for the teacher's clicks in the settings dialog: the function gets the settings
        // and changes them before the dialog is accepted.
        prompts.setSettings = [](ExerciseSettings &s) { s.locked = true; };
        window->settingsAction->trigger();
        QVERIFY(window->exerciseChanged()); // closing will ask before the change is lost

        for (const char *w : {"a", "b", "c"})
            typeRecord(QString::fromUtf8(w), QString(), QString(), QString());
        prompts.setSettings = [](ExerciseSettings &s) { s.attemptsPerWord = 2; };
        window->settingsAction->trigger();
        QCOMPARE(prompts.lastSettingsView.wordCount, 3);
        // None of the three words has a clue or a tip, so the view says so and the settings that
        // show clues and allow tips are off, whatever they were before.
        QVERIFY(!prompts.lastSettingsView.hasClue);
        QVERIFY(!window->settings().showClues);
        QCOMPARE(window->settings().attemptsPerWord, 2);
        QVERIFY(!window->settings().allowTips);

        select(1);
        QTest::keyClick(form()->wordBox, Qt::Key_Return);
        typeKeys(form()->clueBox, QStringLiteral("ledtråd"));
        // One clue on one word is enough to turn clues on again, and it counts while it is still
        // in its box.
        window->settingsAction->trigger();
        QVERIFY(prompts.lastSettingsView.hasClue);
        QVERIFY(window->settings().showClues);
    }

    void fontAndIntroductionDialogs()
    {
        // "Ok" without a change leaves the exercise unchanged.
        QTimer::singleShot(0, window.get(), [this] { window->fontDialog()->okButton->click(); });
        window->fontAction->trigger();
        QVERIFY(!window->exerciseChanged());
        QCOMPARE(window->settings().fontPlaces, QStringLiteral("O"));

        // Help from the dialog can be used while the dialog waits.
        bool helpUsable = false;
        QTimer::singleShot(0, window.get(), [this, &helpUsable] {
            // Relies on "Hjälp" being the last push button the dialog made. The help window has to
            // become the active modal one; otherwise the waiting dialog would keep all clicks from
            // it.
            window->fontDialog()->findChildren<QPushButton *>().last()->click(); // "Hjälp"
            helpUsable = QApplication::activeModalWidget() == window->help()
                && window->help()->browser()->source().toString().endsWith(
                    QStringLiteral("/25.html"));
            // The help window is closed first, then the dialog below it, in the reverse of the
            // order in which they came up.
            window->help()->close();
            window->fontDialog()->cancelButton->click();
        });
        window->fontAction->trigger();
        QVERIFY(helpUsable);

        QTimer::singleShot(0, window.get(), [this] {
            ExerciseFontDialog *dialog = window->fontDialog();
            for (int i = 0; i < 5; ++i)
                dialog->placeBoxes[i]->setChecked(i == 1 || i == 4);
            dialog->okButton->click();
        });
        window->fontAction->trigger();
        QCOMPARE(window->settings().fontPlaces, QStringLiteral("LI"));
        QVERIFY(window->exerciseChanged());

        QTimer::singleShot(0, window.get(), [this] {
            IntroductionTextDialog *dialog = window->introductionDialog();
            typeKeys(dialog->textBox, QStringLiteral("Öva på orden!"));
            dialog->okButton->click();
        });
        window->introductionAction->trigger();
        QCOMPARE(window->settings().intro, QStringLiteral("Öva på orden!"));
    }

    void closedWhileADialogWaits()
    {
        typeRecord(QStringLiteral("ett"));
        prompts.answers = {EditorPrompts::Answer::No};
        QTimer::singleShot(0, window.get(), [this] {
            // The window closes while the dialog's event loop is still running, and the dialog is
            // then accepted. The font command goes on after that in an editor whose files are
            // gone.
            QVERIFY(window->close()); // for example when the session ends
            window->fontDialog()->okButton->click();
        });
        window->fontAction->trigger();
        QVERIFY(!QFileInfo::exists(workDir + editorStoreFileName));
        // These buttons normally write the record back. After closing they must do nothing, or the
        // store would appear again and be offered at the next start.
        form()->nextWordButton->click(); // a late click writes nothing either
        form()->insertWordButton->click();
        QVERIFY(!QFileInfo::exists(workDir + editorStoreFileName));
        window.reset();
    }

    void closedWhileTheImportDialogWaits()
    {
        typeRecord(QStringLiteral("ett"));
        const QString path = home.path() + QStringLiteral("/lista.csv");
        writeAll(path, "tv\xC3\xA5;two\ntre;three\n");
        prompts.files = {path};
        prompts.answers = {EditorPrompts::Answer::No};
        // Called by the script while the import dialog would be up. The dialog then still answers
        // with a choice, which the closed editor must not act on.
        prompts.whileImportDialogWaits = [this] { QVERIFY(window->close()); };
        window->importWordListAction->trigger();
        // The words that were chosen come nowhere: the working files are gone.
        QVERIFY(!QFileInfo::exists(workDir + editorStoreFileName));
        QVERIFY(prompts.shownStarting("import summary").isEmpty());
        window.reset();
    }

    // Picks the character of a grid cell in the picker once it waits, or cancels it (row -1).
    void pickCellWhenAsked(int row, int column)
    {
        QTimer::singleShot(0, window.get(), [this, row, column] {
            CharacterPickerDialog *picker = window->characterPicker();
            QVERIFY(picker->isVisible());
            if (row < 0) {
                picker->cancelButton->click();
                return;
            }
            // Return in the grid picks the current cell, so the cell is made current first.
            picker->grid->setCurrentIndex(picker->grid->model()->index(row, column));
            QTest::keyClick(picker->grid, Qt::Key_Return);
        });
    }

    void pickedCharacterGoesToTheLastFieldBox_data()
    {
        QTest::addColumn<int>("box"); // 1 word, 2 clue, 3 extra information, 4 tip
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom");
        // With a selection the picked character replaces it, as typing would; with 0 it goes in at
        // the caret.
        QTest::addColumn<int>("selectLength"); // 0: the caret at selectFrom
        QTest::addColumn<int>("row"); // of the picked cell; -1 for "Avbryt"
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("hint");
        QTest::addRow("word box at the caret") << 1 << "hej" << 1 << 0 << 6 << 5 << "håej"
                                               << "";
        QTest::addRow("clue: selection replaced") << 2 << "god dag" << 0 << 3 << 5 << 4 << "Ä dag"
                                                  << "";
        QTest::addRow("extra information at the end") << 3 << "sm" << 2 << 0 << 6 << 22 << "smö"
                                                      << "";
        QTest::addRow("tip at the start") << 4 << "tips" << 0 << 0 << 1 << 1 << "Atips"
                                          << "";
        // The picker offers characters that an exercise cannot hold. They are refused by the same
        // rule as typed ones, with the character named in the status bar.
        QTest::addRow("separator refused in the clue")
            << 2 << "ab" << 1 << 0 << 2 << 28 << "ab"
            << "Tecknet ”|” (U+007C) kan inte sparas i en övning.";
        QTest::addRow("letter outside the code page refused")
            << 3 << "ab" << 1 << 0 << 7 << 0 << "ab"
            << "Tecknet ”Ā” (U+0100) kan inte sparas i en övning.";
        QTest::addRow("at sign refused in the word")
            << 1 << "ab" << 1 << 0 << 1 << 0 << "ab"
            << "Tecknet ”@” (U+0040) kan inte sparas i en övning.";
        // The box holds 23 letters already. The character is not taken and nothing is pushed out
        // to make room for it.
        QTest::addRow("full word box takes nothing")
            << 1 << QString(23, u'a') << 5 << 0 << 6 << 5 << QString(23, u'a') << "";
        QTest::addRow("cancelled") << 2 << "god dag" << 0 << 3 << -1 << 0 << "god dag"
                                   << "";
    }

    void pickedCharacterGoesToTheLastFieldBox()
    {
        QFETCH(int, box);
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, after);
        QFETCH(QString, hint);
        const std::array<QLineEdit *, 4> boxes = {form()->wordBox, form()->clueBox,
                                                  form()->extraInfoBox, form()->tipBox};
        // The boxes are numbered from 1 in the data and from 0 in the array.
        QLineEdit *edit = boxes[box - 1];
        // The other boxes take nothing while there is no word. In the rows for the word box
        // itself, setText() below replaces "ord".
        typeInto(form()->wordBox, QStringLiteral("ord"));
        edit->setFocus();
        edit->setText(before);
        if (selectLength > 0)
            edit->setSelection(selectFrom, selectLength);
        else
            edit->setCursorPosition(selectFrom);
        // Hints from filling the boxes must not be mistaken for one from the picker.
        window->statusBar()->clearMessage();
        pickCellWhenAsked(row, column);
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(edit->text(), after);
        QCOMPARE(window->statusBar()->currentMessage(), hint);
        // The character may land in one box only: the others must be empty still, apart from the
        // word box with its "ord".
        for (QLineEdit *other : boxes) {
            if (other != edit)
                QCOMPARE(other->text(), other == form()->wordBox ? QStringLiteral("ord") : "");
        }
    }

    void pickedCharacterReachesTheStore()
    {
        // The teacher leaves the clue box for the word list; the tool button picks for the clue.
        typeRecord(QStringLiteral("ett"));
        typeInto(form()->wordBox, QStringLiteral("hej"));
        QTest::keyClick(form()->wordBox, Qt::Key_Return);
        typeKeys(form()->clueBox, QStringLiteral("god"));
        form()->wordList->setFocus();
        QCOMPARE(window->focusWidget(), form()->wordList);
        pickCellWhenAsked(6, 5);
        // The list has the focus when the button is clicked, so the editor has to remember which
        // field box was used last. The focus then goes back to that box, ready for more typing.
        window->characterPickerButton->click();
        QCOMPARE(form()->clueBox->text(), QStringLiteral("godå"));
        QCOMPARE(window->focusWidget(), form()->clueBox);
        form()->nextWordButton->click();
        // value(1) gives an empty record when there is no second one, so a missing record fails
        // the comparison instead of stopping the program.
        QCOMPARE(window->store().records().value(1).clue, QStringLiteral("godå"));
        QVERIFY(window->exerciseChanged());
    }

    void nothingIsInsertedBeforeAFieldBoxWasTypedIn()
    {
        // The word box has the focus as the window comes up; the teacher moves it on before
        // entering any box.
        form()->nextWordButton->setFocus();
        QCOMPARE(window->focusWidget(), form()->nextWordButton);
        pickCellWhenAsked(6, 5);
        window->characterPickerAction->trigger();
        for (QLineEdit *box :
             {form()->wordBox, form()->clueBox, form()->extraInfoBox, form()->tipBox})
            QVERIFY(box->text().isEmpty());
        QVERIFY(!window->exerciseChanged());
    }

    // The counterpart of the test above: here too nothing has been typed, but the word box still
    // has the focus when the picker is opened, and that is enough.
    void wordBoxFocusedAtStartTakesTheCharacter()
    {
        QCOMPARE(window->focusWidget(), form()->wordBox);
        pickCellWhenAsked(6, 5);
        QTest::keyClick(form()->wordBox, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(form()->wordBox->text(), QStringLiteral("å"));
    }

    void introductionGetsThePickedCharacter_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("row"); // -1 for "Avbryt"
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("hint");
        QTest::addRow("at the caret") << "Öva nu" << 3 << 6 << 5 << "Övaå nu"
                                      << "";
        // The introduction is not part of a record, so the sign that separates a record's fields
        // is allowed here, though the clue box refuses it.
        QTest::addRow("separator allowed") << "Öva" << 0 << 2 << 28 << "|Öva"
                                           << "";
        QTest::addRow("cancelled") << "Öva" << 0 << -1 << 0 << "Öva"
                                   << "";
        QTest::addRow("outside the code page")
            << "Öva" << 0 << 7 << 0 << "Öva"
            << "Tecknet ”Ā” (U+0100) kan inte sparas i en övning.";
        // At 248 characters the text is full. The dialog says so in its own hint instead of
        // cutting off the end.
        QTest::addRow("full") << QString(248, u'a') << 4 << 6 << 5 << QString(248, u'a')
                              << "Introduktionstexten får vara högst 248 tecken.";
    }

    void introductionGetsThePickedCharacter()
    {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, after);
        QFETCH(QString, hint);
        // The exercise font is another face than the introduction's, which keeps the standard
        // face: the grid must show the introduction's face and leave the setting as it was.
        QString exerciseFace;
        // Chooses the first font in the list that is not the standard face and ticks only the
        // first place. The test needs at least one such font to be installed; the check after the
        // command fails if there is none.
        QTimer::singleShot(0, window.get(), [this, &exerciseFace] {
            ExerciseFontDialog *dialog = window->fontDialog();
            for (int i = 0; i < dialog->fontList->count() && exerciseFace.isEmpty(); ++i) {
                if (dialog->fontList->item(i)->text() != window->folders().basefont) {
                    dialog->fontList->setCurrentRow(i);
                    exerciseFace = dialog->chosenFont();
                }
            }
            for (int i = 0; i < 5; ++i)
                dialog->placeBoxes[i]->setChecked(i == 0);
            dialog->okButton->click();
        });
        window->fontAction->trigger();
        QVERIFY(!exerciseFace.isEmpty());
        QCOMPARE(window->settings().fontName, exerciseFace);

        QString gridFace;
        QString text;
        QString shownHint;
        // Two levels of waiting: this runs while the introduction dialog is open, and charButton
        // opens the picker on top of it. What the picker needs must be set up before that click,
        // which returns only when the picker has closed.
        QTimer::singleShot(0, window.get(), [&, this] {
            IntroductionTextDialog *dialog = window->introductionDialog();
            dialog->textBox->setPlainText(before);
            QTextCursor cursor = dialog->textBox->textCursor();
            cursor.setPosition(caret);
            dialog->textBox->setTextCursor(cursor);
            // Set up before pickCellWhenAsked(), so it fires first and reads the grid's face while
            // the picker is still there; the other timer closes it.
            QTimer::singleShot(0, window.get(), [&, this] {
                gridFace = window->characterPicker()->grid->font().family();
            });
            pickCellWhenAsked(row, column);
            dialog->charButton->click();
            // Read between the closing of the picker and "Ok", while the dialog still shows the
            // text and the hint.
            text = dialog->textBox->toPlainText();
            shownHint = dialog->hint->text();
            dialog->okButton->click();
        });
        window->introductionAction->setEnabled(true);
        window->introductionAction->trigger();
        QCOMPARE(gridFace, window->folders().basefont);
        QCOMPARE(text, after);
        QCOMPARE(shownHint, hint);
        // Pressing "Ok" takes over the text as it stands, also in the rows where the character was
        // refused or the picker cancelled.
        QCOMPARE(window->settings().intro, after);
        QCOMPARE(window->settings().fontName, exerciseFace);
        if (row >= 0)
            QVERIFY(window->exerciseChanged());
    }

    void opensWithinTheScreen()
    {
        // The frame is measured too, since a window whose title bar lies outside the screen cannot
        // be moved back.
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1 outside %2")
                                .arg(QDebug::toString(window->frameGeometry()),
                                     QDebug::toString(available))));
        QVERIFY(window->width() <= 1024 && window->height() <= 768);
        QVERIFY(window->width() >= window->minimumWidth());
        QVERIFY(window->height() >= window->minimumHeight());
        // A screen of 800 x 600 has room for the smallest window and a frame around it.
        const QSize least = window->minimumSize();
        // Leaves 784 by 536 points for the window itself: 8 on either side and 64 in height are
        // set aside for the frame.
        QVERIFY2(least.width() <= 800 - 2 * 8 && least.height() <= 600 - 64,
                 qPrintable(QDebug::toString(least)));
    }

    // At every size, from the smallest the window allows up, the controls show whole, apart
    // from each other and from the menu and status bars, none squeezed below its least size.
    void controlsFitTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        // An invalid size stands for the smallest one, which only the window knows; it is filled
        // in when the row runs.
        QTest::newRow("smallest") << QSize();
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    void controlsFitTheWindow()
    {
        QFETCH(QSize, size);
        if (!size.isValid())
            size = window->minimumSize();
        QVERIFY2(resizeWindow(size), qPrintable(QDebug::toString(window->size())));
        const QRect client(QPoint(), size);
        const QList<QWidget *> controls = workingControls();
        // The two bars are things to keep clear of, but they are not checked themselves, so they
        // are added to this list only.
        QList<QWidget *> occupied = controls;
        occupied << window->menuBar() << window->statusBar();
        for (QWidget *w : controls) {
            // A name for the failure message: the class, and then the accessible name or, without
            // one, the caption.
            const QString name = w->metaObject()->className() + QStringLiteral(" ")
                + (w->accessibleName().isEmpty() ? w->property("text").toString()
                                                 : w->accessibleName());
            QVERIFY2(w->isVisible(), qPrintable(name));
            const QRect place = placeOf(w);
            QVERIFY2(client.contains(place),
                     qPrintable(name + QStringLiteral(" at ") + QDebug::toString(place)));
            // The larger of the layout's hint and the minimum that was set, taken for width and
            // height separately. A layout without enough room may press a widget below its hint,
            // and its text would then be cut.
            const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
            QVERIFY2(
                w->width() >= least.width() && w->height() >= least.height(),
                qPrintable(name + QStringLiteral(" squeezed to ") + QDebug::toString(w->size())));
            for (QWidget *other : occupied) {
                // Compares every control with every other. Edges that touch are allowed, as
                // intersects() asks for a shared area.
                QVERIFY2(other == w || !place.intersects(placeOf(other)),
                         qPrintable(name + QStringLiteral(" overlaps ")
                                    + other->metaObject()->className() + QStringLiteral(" ")
                                    + other->accessibleName()));
            }
        }
    }

    // More room goes to the boxes and the word list; buttons and the preview keep their size.
    void boxesAndListTakeTheRoom()
    {
        const QList<QWidget *> growing = {
            form()->wordBox,       form()->clueBox,         form()->extraInfoBox, form()->tipBox,
            media()->soundNameBox, media()->pictureNameBox, form()->wordList};
        const QList<QWidget *> steady = {form()->nextWordButton,    window->searchButton,
                                         form()->insertWordButton,  form()->deleteWordButton,
                                         media()->addSoundButton,   media()->playSoundButton,
                                         media()->makeSpeechButton, media()->previewPanel};
        QVERIFY(resizeWindow(QSize(800, 600)));
        // The sizes at 800 by 600, the growing ones first and then the steady ones. The steady
        // widget i is therefore found at growing.size() + i, which is 7 + i.
        QList<QSize> small;
        for (QWidget *w : growing + steady)
            small << w->size();
        QVERIFY(resizeWindow(QSize(1920, 1080)));
        // The word box stops at the width of its longest word, which it may have at 800 already.
        for (qsizetype i = 0; i < growing.size(); ++i) {
            // Growing means wider than before, or already as wide as the widget allows itself to
            // be.
            QVERIFY2(growing[i]->width() > small[i].width()
                         || growing[i]->width() == growing[i]->maximumWidth(),
                     qPrintable(QString::number(i)));
        }
        QVERIFY(form()->wordList->height() > small[growing.indexOf(form()->wordList)].height());
        for (qsizetype i = 0; i < steady.size(); ++i)
            QCOMPARE(steady[i]->size(), small[growing.size() + i]);
    }

    // The button opens the topic for the place where the teacher is, one for the word box and
    // another after Tab has moved on; the menu's command opens the same general topic wherever the
    // focus is.
    void helpTopics()
    {
        window->helpButton->click();
        QVERIFY(window->help()->isVisible());
        QVERIFY(window->help()->browser()->source().toString().endsWith(QStringLiteral("/3.html")));
        typeInto(form()->wordBox, QStringLiteral("x"));
        QTest::keyClick(form()->wordBox, Qt::Key_Tab);
        window->helpButton->click();
        QVERIFY(
            window->help()->browser()->source().toString().endsWith(QStringLiteral("/31.html")));
        window->helpAction->trigger();
        QVERIFY(
            window->help()->browser()->source().toString().endsWith(QStringLiteral("/29.html")));
    }

    // Without a printer the printout goes into a PDF in the documents folder; read back, it has
    // the title, the words with their clues beside them, and the maker's name at the foot.
    void printsTheExerciseWithoutAPrinter()
    {
        typeRecord(QStringLiteral("älg"), QStringLiteral("Ett stort djur i skogen"));
        typeRecord(QStringLiteral("björn"), QStringLiteral("Sover på vintern"));
        // Sends the printout to a file whatever printers the machine has, so the result is the
        // same everywhere and can be read back.
        window->setPrintDestination(Printout::Destination::PdfFile);
        window->printAction->trigger();

        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QStringList pdfs = QDir(documents).entryList({QStringLiteral("*.pdf")});
        // Exactly one, which holds because init() emptied the home folder.
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(pdfs.first().startsWith(QStringLiteral("Mirvalden övning ")));
        QVERIFY(prompts.shown.contains(QStringLiteral("print choice")));
        QVERIFY(prompts.shown.last().startsWith(QStringLiteral("inform: ")));
        // The teacher is told the full path, since the program has chosen the place and the name
        // by itself.
        QVERIFY(prompts.shown.last().endsWith(QDir(documents).filePath(pdfs.first())));

        const QList<PdfWord> words = readPdfWords(QDir(documents).filePath(pdfs.first()));
        QStringList texts;
        for (const PdfWord &word : words)
            texts << word.text;
        for (const char *expected :
             {"MIRVALDEN:", "NAMNLÖS", "älg", "skogen", "björn", "vintern", "TORVANmedia"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        const PdfWord &elk = words.at(texts.indexOf(QStringLiteral("älg")));
        const PdfWord &clue = words.at(texts.indexOf(QStringLiteral("Ett")));
        // Positions in a PDF are in points, 72 to the inch, so half an inch is 36. Two points of
        // play allow for the shape of the first letter.
        QVERIFY(qAbs(elk.box.left() - 36) < 2); // half an inch from the sheet's edge
        // The same height and further to the right: the clue stands on the line of its word.
        QVERIFY(qAbs(clue.box.top() - elk.box.top()) < 2);
        QVERIFY(clue.box.left() > elk.box.right());
        const PdfWord &bear = words.at(texts.indexOf(QStringLiteral("björn")));
        QVERIFY(bear.box.top() > elk.box.top() + 10); // a fifth of an inch is 14.4 points
        QVERIFY(qAbs(bear.box.left() - elk.box.left()) < 2);
    }

    // "Sök..." asks for the string and the field and shows the first match; F3 the next; after
    // the last match a beep and "ej funnet!", and the step after that starts from the top.
    void searchesTheWords()
    {
        typeRecord(QStringLiteral("katt"), QStringLiteral("Ett husdjur"));
        typeRecord(QStringLiteral("älg"), QStringLiteral("Skogens konung"));
        typeRecord(QStringLiteral("kattuggla"), QStringLiteral("En fågel"));
        // A fourth word that is only in its box. The search moves away from it and must store it
        // first.
        typeInto(form()->wordBox, QStringLiteral("ko"));

        // Matches "katt" in row 0 and "kattuggla" in row 2: capitals make no difference, and a
        // part of the word is enough.
        prompts.searches = {{QStringLiteral("KATT"), SearchField::Word}};
        QTest::mouseClick(window->searchButton, Qt::LeftButton);
        QCOMPARE(prompts.shownStarting("search dialog: "), QStringList{"search dialog: "});
        QCOMPARE(form()->wordBox->text(), QStringLiteral("katt"));
        QCOMPARE(form()->clueBox->text(), QStringLiteral("Ett husdjur"));
        QCOMPARE(form()->wordList->currentRow(), 0);
        // The word typed before the search was kept.
        QCOMPARE(form()->wordList->item(3)->text(), QStringLiteral("ko"));

        window->searchAction->trigger();
        QCOMPARE(form()->wordBox->text(), QStringLiteral("kattuggla"));
        QCOMPARE(form()->wordList->currentRow(), 2);

        prompts.shown.clear();
        const int beeps = prompts.beeps;
        // After row 2 there is no further match. The word shown stays, and only the next step
        // starts again at the top and comes back to row 0.
        window->searchAction->trigger();
        QCOMPARE(prompts.shown, QStringList{"inform: \"KATT\" ej funnet!"});
        QCOMPARE(prompts.beeps, beeps + 1);
        QCOMPARE(form()->wordBox->text(), QStringLiteral("kattuggla"));

        window->searchAction->trigger();
        QCOMPARE(form()->wordBox->text(), QStringLiteral("katt"));

        // A new string in another field, shown in the dialog as searched last.
        prompts.searches = {{QStringLiteral("KONUNG"), SearchField::Clue}};
        QTest::mouseClick(window->searchButton, Qt::LeftButton);
        QCOMPARE(prompts.shown.last(), QStringLiteral("search dialog: KATT"));
        // The match is in the clue of "älg", but the editor shows the whole word it belongs to.
        QCOMPARE(form()->wordBox->text(), QStringLiteral("älg"));

        // Cancelling the dialog searches nothing and keeps the string for F3.
        QTest::mouseClick(window->searchButton, Qt::LeftButton);
        QCOMPARE(form()->wordBox->text(), QStringLiteral("älg"));
        window->searchAction->trigger();
        QCOMPARE(prompts.shown.last(), QStringLiteral("inform: \"KONUNG\" ej funnet!"));
    }

    void searchNextBeforeAnySearchDoesNothing()
    {
        // Leaves the editor at the new-word position with empty boxes. A step that searched for an
        // empty string would match "katt" and fill them.
        typeRecord(QStringLiteral("katt"));
        prompts.shown.clear();
        window->searchAction->trigger();
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(form()->wordBox->text(), QString());
    }

    void cancelledPrintoutPrintsNothing()
    {
        typeRecord(QStringLiteral("älg"));
        // No value means that the teacher cancelled the choice of what to print.
        prompts.printChoice = std::nullopt;
        window->setPrintDestination(Printout::Destination::PdfFile);
        window->printAction->trigger();
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(QDir(documents).entryList({QStringLiteral("*.pdf")}), QStringList());
        // The choice is the last thing shown, so no message about a finished printout followed.
        QCOMPARE(prompts.shown.last(), QStringLiteral("print choice"));
    }
};

// Makes the QApplication and runs the tests. No variable has to be set before that, unlike HOME
// and TEMP, which init() sets for each editor.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
