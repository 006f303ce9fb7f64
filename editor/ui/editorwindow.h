// The editor's main window: a frame with the menus and tool bar that composes the word form, the
// sound and picture rows and the file commands, enables the commands as the exercise comes to
// life, and starts up and closes down the editor's files.
#pragma once

#include "editordocument.h"
#include "helpwindow.h"
#include "printout.h"
#include "programfont.h"

#include <QMainWindow>
#include <QRandomGenerator>

#include <memory>
#include <optional>

class CharacterPickerDialog;
class DialogPrompts;
class ExerciseFileCommands;
class ExerciseFontDialog;
class IntroductionTextDialog;
class AboutBox;
class QAction;
class QLabel;
class QMargins;
class SoundOutputWatch;
class QPushButton;
class QTimer;
class QToolButton;
class SoundPort;
class SpeechForAllWords;
class WordForm;
class WordMediaRows;
class WordSearchCommands;

class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    const ProgramFolders &folders() const { return document.folders; }
    HelpWindow *help() const { return helpWindow; }

    // Tests answer the questions themselves and listen to the sound.
    void setPrompts(EditorPrompts *replacement) { document.prompts = replacement; }
    // Prints to this destination rather than the one the system offers (the tests use a PDF).
    void setPrintDestination(Printout::Destination destination) { printDestination = destination; }
    void setSoundPort(SoundPort *port);
    // Whether start-up shows the start-up box (unless the settings file switches it off). The
    // program turns it on; tests leave it off unless they test the box.
    void setStartUpBoxShown(bool shown) { startUpBoxShown = shown; }
    // An exercise named when the program was started (a double-click on an exercise file),
    // opened once the window is up and any question of a crashed session is answered.
    void openAtStartUp(const QString &path) { exerciseAtStartUp = path; }
    AboutBox *about() const { return aboutBox; }

    // What the teacher is editing.
    int currentIndex() const { return document.currentIndex; }
    int wordCount() const { return document.wordCount; }
    bool exerciseChanged() const { return document.changed; }
    const ExerciseSettings &settings() const { return document.settings; }
    const QString &exerciseFileName() const { return document.fileName; }
    const WordStore &store() const { return document.store; }
    const SaveOptions &saveOptions() const { return document.saveOptions; }
    const WordRecord &currentRecord() const { return document.currentRecord; }

    // The parts the frame is made of.
    WordForm *wordForm() const { return wordFormPart.get(); }
    WordMediaRows *mediaRows() const { return mediaRowsPart.get(); }
    ExerciseFileCommands *fileCommands() const { return fileCommandsPart.get(); }
    SpeechForAllWords *speechForAllWords() const { return speechPart.get(); }

    QWidget *editingArea;
    QWidget *toolBar;
    QPushButton *searchButton; // "Sök..."
    // In the status bar: that no sound can be played, empty while the computer has an output.
    QLabel *soundOutputNotice;

    QAction *newExerciseAction;
    QAction *openExerciseAction;
    QAction *importWordListAction;
    QAction *saveExerciseAction;
    QAction *saveAsAction;
    QAction *printAction;
    QAction *speechForAllWordsAction; // "Skapa uttal för alla ord utan ljud"
    QAction *quitAction;
    QAction *undoAction; // "Ångra": the last change of the word list
    QAction *redoAction; // "Gör om": the change the last "Ångra" took back
    QAction *settingsAction;
    QAction *introductionAction;
    QAction *fontAction;
    QAction *characterPickerAction;
    QAction *searchAction;
    QAction *helpAction;
    QAction *aboutAction;

    QToolButton *closeButton;
    QToolButton *newButton;
    QToolButton *openButton;
    QToolButton *saveButton;
    QToolButton *printButton;
    QToolButton *characterPickerButton;
    QToolButton *settingsButton;
    QToolButton *introductionButton;
    QToolButton *fontButton;
    QToolButton *helpButton;

    ExerciseFontDialog *fontDialog() const { return exerciseFontDialog; }
    IntroductionTextDialog *introductionDialog() const { return introductionTextDialog; }
    // Made when first asked for, which keeps its 3,200 cells out of the start-up.
    CharacterPickerDialog *characterPicker();

public slots:
    // A file opened on the desktop while the editor runs: the window comes to the front and
    // opens it as "Öppna" would, asking first about unsaved work. While a dialog is open the
    // file waits for it to close; before start-up is done it takes the place of one named at
    // start.
    void openHandedFile(const QString &path);
    void editSettings();
    void editIntroduction();
    void editFont();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::optional<Printout::Destination> printDestination;
    void buildMenus();
    void buildToolBar();
    void buildEditingArea();
    void connectCommands();
    // Opens at the drawn size or as large as the screen's free area allows, with frame.
    void fitToScreen(const QMargins &frame);
    void finishStartUp();
    void offerLeftoverWords();
    void openHandedFileWhenFree();

    // Enabling: the commands that need an exercise with words in it.
    void disableExerciseCommands();
    void enableExerciseCommands();
    void enableOpenedExerciseCommands();

    // Commands that open a dialog of their own, each behind one call.
    void printExercise();
    void showAbout();

    // The character picker for the field box that last had the focus, and for the introduction.
    void pickCharacterForField();
    void pickCharacterForIntroduction();

    void showHelp(int topic);
    void closeDown();
    // Tells in the status bar whether sounds can be played, and watches for an output while not.
    void updateSoundOutputNotice();
    // "Ångra" is offered while there is a change of the word list to undo, "Gör om" while there
    // is one undone to make again.
    void updateUndoAction();

    std::unique_ptr<DialogPrompts> dialogPrompts;
    ProgramFont programFont;
    HelpWindow *helpWindow = nullptr;
    ExerciseFontDialog *exerciseFontDialog = nullptr;
    IntroductionTextDialog *introductionTextDialog = nullptr;
    CharacterPickerDialog *characterPickerDialog = nullptr;
    EditorDocument document;
    // Declared after the document, so that they go before it, and before the controls they
    // watch: no focus change of a dying control reaches a part whose document is gone.
    std::unique_ptr<WordForm> wordFormPart;
    std::unique_ptr<WordMediaRows> mediaRowsPart;
    std::unique_ptr<ExerciseFileCommands> fileCommandsPart;
    std::unique_ptr<WordSearchCommands> searchPart;
    std::unique_ptr<SpeechForAllWords> speechPart;
    bool leftoverWordsPending = false;
    QRandomGenerator random; // the program's one generator, seeded from the clock
    AboutBox *aboutBox = nullptr;
    bool startUpBoxShown = false;
    QString exerciseAtStartUp;
    QString handedFile; // handed over while a dialog was open; "" when none waits
    bool startedUp = false;
    SoundOutputWatch *outputWatch = nullptr;
};
