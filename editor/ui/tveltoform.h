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

class TVeltoform : public QMainWindow
{
    Q_OBJECT

public:
    explicit TVeltoform(QWidget *parent = nullptr);
    ~TVeltoform() override;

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

    // The form's controls.
    QWidget *Panel1; // the editing area
    QWidget *Panel2; // the tool bar
    QLineEdit *Edit1; // word
    QLineEdit *Edit2; // clue
    QLineEdit *Edit3; // extra information
    QLineEdit *Edit6; // tip text
    QLineEdit *Edit4; // sound file name
    QLineEdit *Edit5; // picture file name
    QListWidget *ListBox1;
    QLabel *Label5; // "Antal ord: "
    QPushButton *Button1; // "Nästa ord"
    QPushButton *BitBtn3; // "Sök..."
    QPushButton *BitBtn2; // "Skjut in ord"
    QPushButton *BitBtn1; // "Radera ord"
    QPushButton *BitBtn4; // add sound
    QPushButton *BitBtn6; // remove sound
    QPushButton *BitBtn9; // "Spela" / "Stop"
    QPushButton *BitBtn5; // add picture
    QPushButton *BitBtn7; // remove picture
    QLabel *previewPanel; // "Ingen bild vald"
    QLabel *previewImage;

    QAction *Nyvning1;
    QAction *Hmtavning1;
    QAction *Sparavning1;
    QAction *Sparasom1;
    QAction *Skrivut1;
    QAction *Avsluta1;
    QAction *Instllningar2;
    QAction *Introduktionstext1;
    QAction *Font1;
    QAction *Vljbokstav1;
    QAction *Sknsta1;
    QAction *Hjlp1;
    QAction *Om1;

    QToolButton *closeButton;
    QToolButton *newButton;
    QToolButton *openButton;
    QToolButton *saveButton;
    QToolButton *printButton;
    QToolButton *SpeedButton17; // character picker
    QToolButton *settingsButton;
    QToolButton *introButton;
    QToolButton *fontButton;
    QToolButton *helpButton;

    ExerciseFontDialog *fontDialog() const { return fontbox; }
    IntroductionTextDialog *introDialog() const { return introbox; }

public slots:
    void Button1Click();
    void BitBtn2Click();
    void BitBtn1Click();
    void ListBox1KeyUp(int key);
    void Sparavning1Click();
    void Sparasom1Click();
    void Nyvning1Click();
    void Hmtavning1Click();
    void Instllningar2Click();
    void Introduktionstext1Click();
    void Font1Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn9Click();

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
    bool setorddata(int gox);
    void loadRecord(int index);
    void showorddata();
    void CountWords();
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
    void Edit1Exit();
    bool fieldKeyPress(int field, QKeyEvent *key);
    void refuseCharacter(QChar c);

    bool goahead();
    bool focusedFieldChanged() const;
    bool saveAs(const QString &path);
    void newExerciseDefaults();
    // *refusal is set to why a file that was read is refused (empty when it could not be read).
    bool readChosenFile(const QString &path, QString *refusal);
    void setTitle();
    void setfonts();
    void deadovn();
    void liveovn();
    void updatebutts();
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
    ExerciseFontDialog *fontbox = nullptr;
    IntroductionTextDialog *introbox = nullptr;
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
