// The editor's main window: the word boxes and list over the working store, the menus and tool
// bar, the sound and picture of the current word, and the commands that save, open and import.
#pragma once

#include "editorprompts.h"
#include "exercise.h"
#include "exercisesave.h"
#include "globvar.h"
#include "helpwindow.h"
#include "programfiles.h"
#include "programfont.h"
#include "soundport.h"
#include "wordstore.h"

#include <QMainWindow>

#include <memory>

class DialogPrompts;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class ExerciseFontDialog;
class IntroductionTextDialog;

class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(QWidget *parent = nullptr);
    ~EditorWindow() override;

    const Globvar &folders() const { return globvar; }
    HelpWindow *help() const { return helpWindow; }

    // Tests answer the questions themselves and listen to the sound.
    void setPrompts(EditorPrompts *replacement) { prompts = replacement; }
    void setSoundPort(SoundPort *port) { sound = port; }

    // What the teacher is editing.
    int currentIndex() const { return current; }
    int wordCount() const { return words; }
    bool exerciseChanged() const { return changed; }
    const ExerciseSettings &settings() const { return exercise; }
    const QString &exerciseFileName() const { return fileName; }
    const WordStore &store() const { return wordStore; }
    const SaveOptions &saveOptions() const { return options; }
    const WordRecord &currentRecord() const { return record; }

    // The window's controls.
    QWidget *editingArea;
    QWidget *toolBar;
    QLineEdit *wordBox;
    QLineEdit *clueBox;
    QLineEdit *extraInfoBox;
    QLineEdit *tipBox;
    QLineEdit *soundNameBox;
    QLineEdit *pictureNameBox;
    QListWidget *wordList;
    QLabel *wordCountLabel; // "Antal ord: "
    QPushButton *nextWordButton;
    QPushButton *searchButton;
    QPushButton *insertWordButton;
    QPushButton *deleteWordButton;
    QPushButton *addSoundButton;
    QPushButton *removeSoundButton;
    QPushButton *playSoundButton; // "Spela" / "Stop"
    QPushButton *addPictureButton;
    QPushButton *removePictureButton;
    QLabel *previewPanel; // "Ingen bild vald"
    QLabel *previewImage;

    QAction *newExerciseAction;
    QAction *openExerciseAction;
    QAction *saveExerciseAction;
    QAction *saveAsAction;
    QAction *printAction;
    QAction *quitAction;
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

public slots:
    void nextWord();
    void insertWord();
    void deleteWord();
    void goToSelectedWord(int key);
    void saveExercise();
    void saveExerciseAs();
    void newExercise();
    void openExercise();
    void editSettings();
    void editIntroduction();
    void editFont();
    void addSound();
    void addPicture();
    void removeSound();
    void removePicture();
    void playOrStopSound();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildEditingArea();
    QLineEdit *fieldBox(int maxLength);

    // The store operations of the window.
    // Writes the boxes' record to the store at gox; false (and the teacher told) when it could
    // not be written, so that the command stops and the boxes keep what was typed.
    bool writeBoxesToStore(int gox);
    void loadRecord(int index);
    void showRecord();
    void countListedWords();
    void showWordCount();
    void clearRecordBoxes();
    void fillListFromStore();
    void storeFailed();
    void offerLeftoverWords();
    // The store's records with the current record as the boxes hold it: what saving writes,
    // also when the store could not take the latest change.
    QList<WordRecord> recordsAsShown() const;

    // Events of the field boxes.
    void fieldEnter(int field);
    void fieldExit(int field);
    void leaveWordBox();
    bool fieldKeyPress(int field, QKeyEvent *key);
    void refuseCharacter(QChar c);

    bool askToSaveUnsavedWork();
    bool focusedFieldChanged() const;
    bool saveTo(const QString &path);
    void newExerciseDefaults();
    // *refusal is set to why a file that was read is refused (empty when it could not be read).
    bool readChosenFile(const QString &path, QString *refusal);
    void setTitle();
    void applyExerciseFonts();
    void disableExerciseCommands();
    void enableExerciseCommands();
    void updateMediaButtons();
    void stopPlayback();
    void addMedia(MediaKind kind);
    void removeMedia(MediaKind kind);
    void showHelp(int topic);
    void comesLater(const QString &what);
    void finishStartUp();
    void closeDown();

    std::unique_ptr<DialogPrompts> dialogPrompts;
    EditorPrompts *prompts = nullptr;
    SoundPort *sound = nullptr;
    Globvar globvar;
    ProgramFont programFont;
    HelpWindow *helpWindow = nullptr;
    ExerciseFontDialog *exerciseFontDialog = nullptr;
    IntroductionTextDialog *introductionTextDialog = nullptr;
    QTimer *soundWatch = nullptr;

    WordStore wordStore{QString()};
    ExerciseSettings exercise;
    WordRecord record; // the current record as last loaded or written
    PresenceFlags flags;
    SaveOptions options;
    QString fileName = unnamedExercise;
    QString proposedSaveName;
    QString lastShownPicture;
    QString textAtEnter;
    int activeField = 0;
    int current = 0;
    int words = 0;
    bool changed = false;
    bool skipExistingCheck = false;
    bool leftoverWordsPending = false;
    bool closedDown = false;
};
